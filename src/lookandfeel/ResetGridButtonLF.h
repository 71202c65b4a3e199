#pragma once

#include "TintedActionButtonLF.h"

// The red reset buttons ("Reset grid using detected tempo", "RESET EDITOR" ...).
class ResetGridButtonLF : public TintedActionButtonLF
{
public:
    ResetGridButtonLF();
};
