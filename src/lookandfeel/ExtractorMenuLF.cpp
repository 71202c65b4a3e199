/*
 * Gives text buttons one regular size, whatever their height.
 */
#include "ExtractorMenuLF.h"
#include "ZorvelFonts.h"

juce::Font ExtractorMenuLF::getTextButtonFont (juce::TextButton&, int)
{
    return ZorvelFonts::arial (14.0f);
}
