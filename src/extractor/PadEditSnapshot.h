#pragma once

#include "extractor/PadTable.h"

// One undo or redo step: the whole pad store and the pad that was selected.
struct PadEditSnapshot
{
    PadSettingsGrid pads = defaultPadSettingsGrid();
    int selectedPad = -1;
};
