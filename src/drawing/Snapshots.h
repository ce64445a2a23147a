#pragma once

struct WorkbenchState;

// Deletes the undo snapshots 0.bmp .. 20.bmp in the program folder and sets the
// snapshot counter back to 0.
void DeleteSnapshots(WorkbenchState& state);
