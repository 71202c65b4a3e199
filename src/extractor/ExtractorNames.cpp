/*
 * Answers naming questions by lookups in the instrument, pad and sample name tables and by plain
 * string cutting. Most functions turn a name, label, id or pad into another of these, and a failed
 * lookup comes back as a neutral value (noPad, -1, 0 or an empty string) that callers must test.
 * The two name lists are function-local statics, built on first use and then shared by reference.
 * Nothing else is kept between calls, so the functions can be called in any order.
 */
#include "extractor/ExtractorNames.h"
#include "core/InstrumentTable.h"
#include "core/SampleNames.h"
#include "extractor/PadTable.h"

namespace ExtractorNames
{
int padIndexForInstrument (const juce::String& name)
{
    const int c = InstrumentTable::channelIndexForLabel (name);
    return c >= 0 ? InstrumentTable::info (InstrumentTable::channelAt (c)).defaultPad : noPad;
}

juce::String padInstrument (int pad)
{
    if (! PadTable::isValidPad (pad))
        return {};
    // Pads that own a table row take their name from that row's channel. Only the other valid pads
    // go on to the label lookup, and the label's first word is the last resort.
    if (const int row = PadTable::rowIndexForPad (pad); row >= 0)
        return InstrumentTable::info (InstrumentTable::channelForRow (InstrumentTable::rowAt (row))).padName;

    const auto label = PadTable::label (pad);
    if (const auto name = SampleNames::instrumentForLabel (label); name.isNotEmpty())
        return name;
    return label.upToFirstOccurrenceOf (" ", false, false);
}

juce::String shortInstrumentName (const juce::String& currentSampleName, const juce::String& selectedLeafName)
{
    if (currentSampleName.isNotEmpty())
    {
        // The tests run on the upper-case name and the first match wins, so "Snare Hat" gives
        // "SNARE", not "HATS". A name without a match keeps only its first word: "Crash Long"
        // becomes "CRASH".
        const auto u = currentSampleName.toUpperCase();
        if (u.contains ("KICK"))
            return "KICK";
        if (u.contains ("SNARE"))
            return "SNARE";
        if (u.contains ("HAT"))
            return "HATS";
        if (u.contains ("TOM"))
            return "TOMS";
        return u.upToFirstOccurrenceOf (" ", false, false);
    }
    if (selectedLeafName.isNotEmpty())
        return selectedLeafName.toUpperCase().upToFirstOccurrenceOf (" ", false, false);
    return "KICK";
}

ChannelProfile channelProfile (const juce::String& name)
{
    const int c = InstrumentTable::channelIndexForLabel (name);
    // An unknown name returns the defaults of ChannelProfile: 40 ms before, 200 ms after, id 10.
    if (c < 0)
        return {};
    const auto& info = InstrumentTable::info (InstrumentTable::channelAt (c));
    return { info.cutWindow.preMs, info.cutWindow.postMs, info.comboId };
}

int comboIdForInstrument (const juce::String& name)
{
    // The comparison is exact and case-sensitive, so "kick" does not match "Kick". Either the
    // display name or the pad name will do.
    for (const auto& info : InstrumentTable::channels())
        if (name == info.displayName || name == info.padName)
            return info.comboId;
    return 0;
}

juce::String channelNameForId (int id)
{
    const int c = InstrumentTable::channelIndexForComboId (id);
    return c >= 0 ? juce::String (InstrumentTable::info (InstrumentTable::channelAt (c)).padName) : juce::String();
}

int thresholdIndexForId (int id)
{
    // Ids count from 1 and thresholds from 0, so id 1 maps to index 0.
    return (id >= 1 && id <= kNumDrumChannels) ? id - 1 : -1;
}

int padForComboText (const juce::String& text)
{
    for (const auto& info : InstrumentTable::channels())
        if (text == info.laneName)
            return info.defaultPad;
    return noPad;
}

const juce::StringArray& treeInstruments()
{
    // Every instrument in analysis order but the shaker, which has no samples.
    static const auto names = []
    {
        juce::StringArray list;
        for (const auto& info : InstrumentTable::channels())
            if (info.channel != DrumChannel::Shaker)
                list.add (info.displayName);
        return list;
    }();
    return names;
}

const juce::StringArray& versionLeafNames()
{
    static const juce::StringArray names{ "V1 - RAW", "V2 - Reconstruct A", "V3 - Reconstruct B",
                                          "V4 - Reconstruct C" };
    return names;
}

bool isVersionLeaf (const juce::String& itemName)
{
    const auto u = itemName.toUpperCase();
    return u.startsWith ("V") && u.contains ("-");
}

int versionOfLeaf (const juce::String& itemName)
{
    if (! isVersionLeaf (itemName))
        return -1;
    const auto u = itemName.toUpperCase();
    // Only the one character after the "V" is read: "V3 - x" gives 2, while "V12 - x" reads just
    // the 1 and gives 0. A non-digit reads as 0 and ends as -1.
    const int number = u.substring (1, 2).getIntValue();
    return (number >= 1 && number <= 4) ? number - 1 : -1;
}

bool isRootName (const juce::String& name)
{
    return name.isEmpty() || name == "My_Awesome_Beat" || name == "ZORVEL_Analysis" || name == "Tessik_Analysis";
}

juce::String baseSampleName (const juce::String& name)
{
    // Both cuts are tried in turn, so a name carrying both suffixes loses both: "Kick (Raw Hit @
    // 1.20s) - Variation 3" becomes "Kick".
    auto n = name;
    if (n.contains (" - Variation "))
        n = n.upToFirstOccurrenceOf (" - Variation ", false, false).trim();
    if (n.contains (" (Raw Hit @"))
        n = n.upToFirstOccurrenceOf (" (Raw Hit @", false, false).trim();
    return n.trim();
}

KeyAction keyActionFor (juce::juce_wchar character, bool ctrl, bool shift, bool alt)
{
    // Ctrl together with Alt is refused, because AltGr arrives as that pair on Windows and would
    // otherwise trigger an edit while typing.
    if (! ctrl || alt)
        return KeyAction::none;
    if (character == 'z' || character == 'Z')
        return shift ? KeyAction::redo : KeyAction::undo;
    if (character == 'y' || character == 'Y')
        return KeyAction::redo;
    return KeyAction::none;
}
}
