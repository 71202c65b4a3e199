#pragma once

#include "SiliconeToggleLF.h"

// The editor's tab row: drawn as the silicone toggles.
class TabButtonStyleLF : public SiliconeToggleLF
{
};
