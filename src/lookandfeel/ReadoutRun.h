#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// The digital read-out shows a beat fraction ("Bar 12.3") in smaller digits: a "." that
// follows a digit and is followed by a single digit 1 to 4 (not followed by another digit),
// outside parentheses, forms a small run with that digit. Everything else collects into
// normal runs between the small ones.
struct ReadoutRun
{
    juce::String text;
    bool small = false;

    bool operator== (const ReadoutRun& other) const { return text == other.text && small == other.small; }

    static std::vector<ReadoutRun> split (const juce::String& text);

    // True when the text is drawn with runs ("Bar " in any letter case).
    static bool usesRuns (const juce::String& text) { return text.containsIgnoreCase ("Bar "); }

    // The factor by which a read-out font shrinks to fit: avail / width x 0.98 within 0.45..1.
    static float shrinkFactor (float avail, float width);
};
