#include "extractor/ExtractorNames.h"
#include "core/InstrumentTable.h"
#include "core/SampleNames.h"
#include "extractor/PadTable.h"

namespace ExtractorNames
{
int padIndexForInstrument (const juce::String& name)
{
    const auto u = name.toUpperCase();
    if (u.contains ("KICK"))
        return 12;
    if (u.contains ("SNARE"))
        return 14;
    if (u.contains ("OPEN") || u.contains ("O HAT") || u == "OPEN HAT")
        return 11;
    if (u.contains ("HAT"))
        return 9;
    if (u.contains ("TOM"))
        return 4;
    if (u.contains ("CLAP"))
        return 8;
    if (u.contains ("CRASH"))
        return 0;
    if (u.contains ("RIDE"))
        return 1;
    if (u.contains ("SHAKER"))
        return 7;
    return noPad;
}

juce::String padInstrument (int pad)
{
    switch (pad)
    {
        case 0: return "Crash";
        case 1: return "Ride";
        case 4:
        case 5:
        case 6: return "Toms";
        case 7: return "Shaker";
        case 8: return "Clap";
        case 9:
        case 10: return "Hats";
        case 11: return "Open Hat";
        case 12:
        case 13: return "Kick";
        case 14:
        case 15: return "Snare";
        case 2:
        case 3: break;
        default: return {};
    }

    const auto label = PadTable::label (pad);
    if (const auto name = SampleNames::instrumentForLabel (label); name.isNotEmpty())
        return name;
    return label.upToFirstOccurrenceOf (" ", false, false);
}

juce::String shortInstrumentName (const juce::String& currentSampleName, const juce::String& selectedLeafName)
{
    if (currentSampleName.isNotEmpty())
    {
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
    const auto c = canonicalDrumName (name);
    if (c == "Kick")
        return { 40, 200, 1 };
    if (c == "Snare")
        return { 40, 230, 2 };
    if (c == "Open Hat")
        return { 30, 600, 5 };
    if (c == "Hi-Hats" || c == "Hats")
        return { 30, 100, 3 };
    if (c == "Toms")
        return { 40, 300, 4 };
    if (c == "Ride")
        return { 30, 600, 6 };
    if (c == "Clap")
        return { 40, 200, 7 };
    if (c == "Crash")
        return { 40, 600, 8 };
    if (c == "Shaker")
        return { 30, 120, 9 };
    return { 40, 200, 10 };
}

int comboIdForInstrument (const juce::String& name)
{
    if (name == "Kick")
        return 1;
    if (name == "Snare")
        return 2;
    if (name == "Hats" || name == "Hi-Hats")
        return 3;
    if (name == "Toms")
        return 4;
    if (name == "Open Hat")
        return 5;
    if (name == "Ride")
        return 6;
    if (name == "Clap")
        return 7;
    if (name == "Crash")
        return 8;
    if (name == "Shaker")
        return 9;
    return 0;
}

juce::String channelNameForId (int id)
{
    static const char* names[] = { "Kick", "Snare", "Hats", "Toms", "Open Hat", "Ride", "Clap", "Crash", "Shaker" };
    return (id >= 1 && id <= 9) ? juce::String (names[id - 1]) : juce::String();
}

int thresholdIndexForId (int id)
{
    return (id >= 1 && id <= kNumDrumChannels) ? id - 1 : -1;
}

int padForComboText (const juce::String& text)
{
    static const std::pair<const char*, int> table[] = { { "KICK", 12 }, { "SNARE", 14 },    { "HI-HATS", 9 },
                                                         { "TOMS", 4 },  { "OPEN HAT", 11 }, { "RIDE", 1 },
                                                         { "CLAP", 8 },  { "CRASH", 0 },     { "SHAKER", 7 } };
    for (const auto& [t, pad] : table)
        if (text == t)
            return pad;
    return noPad;
}

const juce::StringArray& treeInstruments()
{
    static const juce::StringArray names{ "Kick", "Snare", "Hi-Hats", "Toms", "Open Hat", "Ride", "Clap", "Crash" };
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
    const int number = u.substring (1, 2).getIntValue();
    return (number >= 1 && number <= 4) ? number - 1 : -1;
}

bool isRootName (const juce::String& name)
{
    return name.isEmpty() || name == "My_Awesome_Beat" || name == "ZORVEL_Analysis" || name == "Tessik_Analysis";
}

juce::String baseSampleName (const juce::String& name)
{
    auto n = name;
    if (n.contains (" - Variation "))
        n = n.upToFirstOccurrenceOf (" - Variation ", false, false).trim();
    if (n.contains (" (Raw Hit @"))
        n = n.upToFirstOccurrenceOf (" (Raw Hit @", false, false).trim();
    return n.trim();
}

KeyAction keyActionFor (juce::juce_wchar character, bool ctrl, bool shift, bool alt)
{
    if (! ctrl || alt)
        return KeyAction::none;
    if (character == 'z' || character == 'Z')
        return shift ? KeyAction::redo : KeyAction::undo;
    if (character == 'y' || character == 'Y')
        return KeyAction::redo;
    return KeyAction::none;
}
}
