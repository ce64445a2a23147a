#pragma once

// Gives every test a fresh temporary working directory and program folder, so
// no test sees another's files. Both test mains install it.
void installFreshFolders();
