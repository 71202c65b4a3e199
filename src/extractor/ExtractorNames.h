#pragma once

#include <juce_core/juce_core.h>

// The naming rules of the sample extractor panel: which pad and instrument id belong to a
// name, the short names used in file names, the channel capture windows and the keyboard
// table. Pure functions; pad indices are 0..15 and noPad (-1) everywhere means "none".
namespace ExtractorNames
{
constexpr int noPad = -1;
constexpr int numTreeInstruments = 8;

// Default pad of an instrument name ("Kick" 12, "Snare" 14, "Open Hat" 11 ...), or noPad.
int padIndexForInstrument (const juce::String& name);

// The instrument a pad selects ("Crash", "Toms", "Hats" ...); pads 2 and 3 take it from
// their label ("SPLASH", "PERC"); empty for an invalid pad.
juce::String padInstrument (int pad);

// The instrument name used in exported file names: "KICK", "SNARE", "HATS", "TOMS", or
// the upper-case name up to its first space. With no sample name, the selected tree
// leaf's first word ("V2"), else "KICK".
juce::String shortInstrumentName (const juce::String& currentSampleName, const juce::String& selectedLeafName);

// Capture window and instrument id (1..9, 10 for anything else) of a channel name.
struct ChannelProfile
{
    double preMs = 40.0;
    double postMs = 200.0;
    int instrumentId = 10;
};
ChannelProfile channelProfile (const juce::String& name);

// The instrument combo id of a name (1 "Kick" ... 9 "Shaker"), 0 when it names none.
int comboIdForInstrument (const juce::String& name);

// The channel the extractor shows for a combo id 1..9 ("Kick", "Snare", "Hats" ...);
// empty for any other id.
juce::String channelNameForId (int instrumentId);

// Index into the nine per-channel thresholds for an instrument id 1..9, else -1.
int thresholdIndexForId (int instrumentId);

// The pad an instrument combo text selects ("KICK" 12 ... "SHAKER" 7), else noPad.
int padForComboText (const juce::String& text);

// The eight instrument folders of the sample tree, in order.
const juce::StringArray& treeInstruments();

// "V1 - RAW", "V2 - Reconstruct A", "V3 - Reconstruct B", "V4 - Reconstruct C".
const juce::StringArray& versionLeafNames();

// True for a version leaf name ("V2 - Reconstruct A"): it starts with "V" and has a "-".
bool isVersionLeaf (const juce::String& itemName);

// A version leaf's index 0..3 from the digit after its "V"; -1 for other names or digits.
int versionOfLeaf (const juce::String& itemName);

// The tree's root names that stand for "no instrument".
bool isRootName (const juce::String& name);

// A name with " - Variation n" or " (Raw Hit @ t)" cut off and trimmed.
juce::String baseSampleName (const juce::String& name);

// What a key press does to the pad edits.
enum class KeyAction
{
    none,
    undo,
    redo
};
KeyAction keyActionFor (juce::juce_wchar character, bool ctrl, bool shift, bool alt);
}
