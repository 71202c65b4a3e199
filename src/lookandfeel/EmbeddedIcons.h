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
    static constexpr int count = (int) EmbeddedIcon::tom + 1;

    // Decoded once and kept by the installed look-and-feel (LookAndFeelHolder), so the images
    // go with the last editor; decoded afresh while none is installed. Invalid when the data
    // cannot be read (callers then draw no icon). Message thread.
    //
    // Not the framework's image cache: its release timer runs while it holds an image, and a
    // host that unloads the plug-in shuts the framework down, deleting that cache, on a
    // thread that is no longer the plug-in's message thread.
    static juce::Image image (EmbeddedIcon icon);

    // The icon's data decoded now, with no cache.
    static juce::Image decode (EmbeddedIcon icon);

    // The resource name of the icon's data ("kick_png" ...).
    static const char* resourceName (EmbeddedIcon icon);
};
