#pragma once

#include <juce_graphics/juce_graphics.h>

// The compiled-in pictograms: flat black on transparent, 512 x 512, drawn with the current
// colour through their alpha channel or as they are.
enum class EmbeddedIcon
{
    clap,
    crash,
    metronome,
    hihat,
    kick,
    maracas,
    openHat,
    perc,
    snap,
    snare,
    tom
};

// The icon of a pad from its caption: the first of KICK, SNARE, C HAT, O HAT, TOM, CLAP,
// SHAKER, CRASH/RIDE/SPLASH that the caption contains (case-sensitive); crossed sticks else.
EmbeddedIcon padIconFor (const juce::String& padName);

struct EmbeddedIcons
{
    // Decoded once through the framework's image cache; invalid when the data cannot be read
    // (callers then draw no icon).
    static juce::Image image (EmbeddedIcon icon);

    // The resource name of the icon's data ("kick_png" ...).
    static const char* resourceName (EmbeddedIcon icon);
};
