/*
 * Sets up the shared tinted button in red, moving while held.
 */
#include "ResetGridButtonLF.h"
#include "Palette.h"

ResetGridButtonLF::ResetGridButtonLF()
    : TintedActionButtonLF (Palette::resetRed, true)
{
}
