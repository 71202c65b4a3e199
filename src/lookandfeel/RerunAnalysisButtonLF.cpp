/*
 * Sets up the shared tinted button in yellow, without movement while held.
 */
#include "RerunAnalysisButtonLF.h"
#include "Palette.h"

RerunAnalysisButtonLF::RerunAnalysisButtonLF()
    : TintedActionButtonLF (Palette::rerunYellow, false)
{
}
