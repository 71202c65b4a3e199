/*
 * Gives text buttons one bold size, whatever their height.
 */
#include "ExportBtnLF.h"
#include "ZorvelFonts.h"

juce::Font ExportBtnLF::getTextButtonFont (juce::TextButton&, int)
{
    return ZorvelFonts::arial (16.0f, true);
}
