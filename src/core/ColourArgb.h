#pragma once

#include <juce_core/juce_core.h>

// Colours that code below the user interface keeps as plain 0xAARRGGBB numbers: the stems'
// colours drawn into library waveform images, the level meters' peak colours and the pads'
// accents in the instrument table. The palette gives the drawing code the same values by name.
namespace ColourArgb
{
constexpr juce::uint32 stemDrums = 0xff00e5ff;    // the drums stem
constexpr juce::uint32 stemBass = 0xff1a5bff;     // the bass stem
constexpr juce::uint32 stemOther = 0xffff8c00;    // the other-instruments stem
constexpr juce::uint32 stemVocals = 0xffff1493;   // the vocals stem

constexpr juce::uint32 meterLow = 0xff4caf50;    // a level meter below 55 % of full scale
constexpr juce::uint32 meterMid = 0xfffbc02d;    // a level meter from 55 % up
constexpr juce::uint32 meterHigh = 0xffe53935;   // a level meter from 85 % up

constexpr juce::uint32 padPink = 0xffe91e63;     // kick pads
constexpr juce::uint32 padOrange = 0xffff9800;   // snare and clap pads
constexpr juce::uint32 padYellow = 0xffffeb3b;   // hi-hat, open-hat and shaker pads
constexpr juce::uint32 padPurple = 0xff9c27b0;   // tom pads
constexpr juce::uint32 padCyan = 0xff00bcd4;     // ride and crash pads; a pad of no known instrument
}   // namespace ColourArgb
