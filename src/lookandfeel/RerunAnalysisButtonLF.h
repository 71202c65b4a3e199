#pragma once

#include "TintedActionButtonLF.h"

// The yellow "Re-run sample analysis" button.
class RerunAnalysisButtonLF : public TintedActionButtonLF
{
public:
    RerunAnalysisButtonLF();
};
