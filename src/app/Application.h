#pragma once

// Application-wide settings shared by the executable, the tests and the
// benchmarks, so all of them show the same window: name, style and fonts.
void configureApplication();
