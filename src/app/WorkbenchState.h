#pragma once

#include <cstdint>

#include "common/Colors.h"

// The state several pages share: which tool page was shown last, and the
// drawing state of the pictures. The window owns one and hands it to the pages.
struct WorkbenchState {
    // Code of the tool page shown last, 11 to 17 in tab order; 0 before any.
    std::uint8_t activeToolPage = 0;
    // The current figure has been copied into its picture.
    bool figureFrozen = false;
    // Number of the undo snapshot that shows the picture as it is now.
    int snapshotCounter = 0;
    TColor penColour = colors::clBlack;
};
