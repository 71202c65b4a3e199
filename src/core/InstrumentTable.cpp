/*
 * Keeps the facts about the drum instruments in constant tables and translates between channels,
 * pattern rows, lanes, names, labels and combo ids. Each table is indexed directly by its own
 * enum, and conversions between rows and lanes go through the channel. The row and lane pairings
 * are stored in both directions, so channelTable must agree with rowTable and laneTable. Searches
 * return a channel index or -1, which canonicalDrumName uses to choose between a display name and
 * the unchanged label.
 */
#include "core/InstrumentTable.h"
#include "core/ColourArgb.h"

namespace InstrumentTable
{
namespace
{
    using C = DrumChannel;
    using R = PatternRow;
    using L = LaneOrder;

    // One row per instrument in DrumChannel order; every per-instrument fact of the program
    // is a column here.
    const std::array<DrumChannelInfo, kNumDrumChannels> channelTable{ {
        // channel     display     json        file       files        lane        row         lane order
        //             pad name    combo pad note lane colour  pad colour   threshold snap  cut window   extraction window
        //             silence floor, extraction sensitivity, hit decay and guard (s), mining weight
        { C::Kick,     "Kick",
          "kick",      "kick",
          "kicks",     "KICK",
          R::Kick,     L::Kick,
          "Kick",      1,
          12,          36,
          0x00E91E63,  ColourArgb::padPink,
          0.05f,       6,
          { 40, 200 }, { 40, 200 },
          0.015f,      0.85f,
          0.20,        0.04,
          2,           { "Kick", "KICK" } },
        { C::Snare,    "Snare",
          "snare",     "snare",
          "snares",    "SNARE",
          R::Snare,    L::Snare,
          "Snare",     2,
          14,          38,
          0x00FF9800,  ColourArgb::padOrange,
          0.05f,       6,
          { 40, 230 }, { 40, 230 },
          0.015f,      0.85f,
          0.23,        0.04,
          2,           { "Snare", "SNARE" } },
        { C::HiHats,   "Hi-Hats",
          "hihats",    "hihat",
          "hi-hats",   "HI-HATS",
          R::HiHat,    L::HiHats,
          "Hats",      3,
          9,           42,
          0x0000bcd4,  ColourArgb::padYellow,
          0.04f,       3,
          { 30, 100 }, { 30, 100 },
          0.015f,      0.4f,
          0.10,        0.03,
          1,           { "Hi-Hats", "Hats", "Hi-Hat", "HI HAT", "HI-HAT", "HI-HATS", "HATS", "C HAT 1", "C HAT 2" } },
        { C::Toms,     "Toms",
          "toms",      "tom",
          "toms",      "TOMS",
          R::Tom,      L::Toms,
          "Toms",      4,
          4,           45,
          0x009C27B0,  ColourArgb::padPurple,
          0.05f,       6,
          { 40, 300 }, { 40, 300 },
          0.0316f,     0.85f,
          0.30,        0.04,
          1,           { "Toms", "Tom", "TOM", "TOMS" } },
        { C::OpenHat,  "Open Hat",
          "openhats",  "openhat",
          "open-hats", "OPEN HAT",
          R::OpenHat,  L::OpenHat,
          "Open Hat",  5,
          11,          46,
          0x00FFD600,  ColourArgb::padYellow,
          0.05f,       6,
          { 30, 600 }, { 30, 600 },
          0.0316f,     0.4f,
          0.60,        0.03,
          1,           { "Open Hat", "Open_Hat", "OpenHat", "O. HAT", "O HAT", "OPEN HAT", "OPEN_HAT" } },
        { C::Ride,     "Ride",
          "ride",      "ride",
          "rides",     "RIDE",
          R::Ride,     L::Ride,
          "Ride",      6,
          1,           51,
          0x002979FF,  ColourArgb::padCyan,
          0.05f,       6,
          { 30, 600 }, { 30, 600 },
          0.0316f,     0.85f,
          0.60,        0.03,
          1,           { "Ride", "RIDE" } },
        { C::Clap,     "Clap",
          "claps",     "clap",
          "claps",     "CLAP",
          R::Clap,     L::Clap,
          "Clap",      7,
          8,           39,
          0x00B8E986,  ColourArgb::padOrange,
          0.05f,       6,
          { 40, 200 }, { 40, 230 },
          0.0316f,     0.85f,
          0.23,        0.04,
          2,           { "Clap", "CLAP", "Claps", "CLAPS" } },
        { C::Crash,    "Crash",
          "crash",     "crash",
          "crashes",   "CRASH",
          R::Crash,    L::Crash,
          "Crash",     8,
          0,           49,
          0x00E83E8C,  ColourArgb::padCyan,
          0.05f,       6,
          { 40, 600 }, { 40, 600 },
          0.0316f,     0.85f,
          0.60,        0.04,
          1,           { "Crash", "CRASH" } },
        { C::Shaker,   "Shaker",
          "shaker",    "shaker",
          "shakers",   "SHAKER",
          R::Shaker,   L::Shaker,
          "Shaker",    9,
          7,           70,
          0x0020C997,  ColourArgb::padYellow,
          0.05f,       6,
          { 30, 120 }, { 30, 120 },
          0.0316f,     0.85f,
          0.12,        0.03,
          0,           { "Shaker", "SHAKER", "Shakers", "SHAKERS" } },
    } };

    // The words that name an instrument in a label, in the order they are tried: the open
    // hat's words come before "HAT", which every hat label contains.
    struct LabelWord
    {
        // Several words may lead to the same channel, as the three spellings for OpenHat do.
        DrumChannel channel;
        // Found anywhere in the label and in either case, so a short word also catches longer
        // names: "HAT" matches "Hi-Hats" and "C HAT 1".
        const char* word;
    };
    // The first word found decides, whatever its place in the label: "Snare + Kick" gives Kick. A
    // new word that contains an older one, or appears in the same labels, must go before it to
    // have any effect.
    const LabelWord labelWords[] = {
        { C::Kick, "KICK" },      { C::Snare, "SNARE" }, { C::OpenHat, "OPEN" },  { C::OpenHat, "O HAT" },
        { C::OpenHat, "O. HAT" }, { C::HiHats, "HAT" },  { C::Toms, "TOM" },      { C::Clap, "CLAP" },
        { C::Crash, "CRASH" },    { C::Ride, "RIDE" },   { C::Shaker, "SHAKER" },
    };

    // An entry's position must equal the index of its row, as info looks it up by position. The
    // order differs from channelTable: Clap is third here and seventh there. Each channel must
    // also match that instrument's patternRow in channelTable, or going from row to channel and
    // back would end on another row.
    const std::array<PatternRowInfo, kNumDrumChannels> rowTable{ {
        { PatternRow::Kick, "KICK", DrumChannel::Kick },
        { PatternRow::Snare, "SNARE", DrumChannel::Snare },
        { PatternRow::Clap, "CLAP", DrumChannel::Clap },
        { PatternRow::HiHat, "HI HAT", DrumChannel::HiHats },
        { PatternRow::OpenHat, "O. HAT", DrumChannel::OpenHat },
        { PatternRow::Crash, "CRASH", DrumChannel::Crash },
        { PatternRow::Ride, "RIDE", DrumChannel::Ride },
        { PatternRow::Tom, "TOM", DrumChannel::Toms },
        { PatternRow::Shaker, "SHAKER", DrumChannel::Shaker },
    } };

    // The position is the lane's index, and it must match the laneOrder given in channelTable.
    // OpenHat, for example, is fourth here but fifth among the channels, so a lane index cannot
    // stand in for a channel index.
    const std::array<DrumChannel, kNumDrumChannels> laneTable{
        DrumChannel::Kick, DrumChannel::Snare, DrumChannel::HiHats, DrumChannel::OpenHat, DrumChannel::Ride,
        DrumChannel::Toms, DrumChannel::Clap,  DrumChannel::Crash,  DrumChannel::Shaker
    };
}

const std::array<DrumChannelInfo, kNumDrumChannels>& channels()
{
    // The table lives as long as the program, so references into it stay valid.
    return channelTable;
}
const std::array<PatternRowInfo, kNumDrumChannels>& patternRows()
{
    return rowTable;
}

const DrumChannelInfo& info (DrumChannel c)
{
    // There is no range check: a -1 from one of the searches must be caught before it is turned
    // into a channel, or this reads outside the table.
    return channelTable[(size_t) index (c)];
}
const PatternRowInfo& info (PatternRow r)
{
    return rowTable[(size_t) index (r)];
}
const DrumChannelInfo& info (LaneOrder l)
{
    // Lanes have no table of facts, only an order, so the lane is first turned into its channel.
    return info (channelForLane (l));
}

DrumChannel channelForRow (PatternRow r)
{
    return info (r).channel;
}
DrumChannel channelForLane (LaneOrder l)
{
    return laneTable[(size_t) index (l)];
}
PatternRow rowForChannel (DrumChannel c)
{
    // Reads the pairing from the channel's side, while channelForRow reads it from rowTable; a
    // change to one needs the same change in the other.
    return info (c).patternRow;
}
LaneOrder laneForChannel (DrumChannel c)
{
    return info (c).laneOrder;
}
PatternRow rowForLane (LaneOrder l)
{
    // The lane at index 5 is Toms, whose entry in channelTable gives PatternRow::Tom.
    return rowForChannel (channelForLane (l));
}
LaneOrder laneForRow (PatternRow r)
{
    return laneForChannel (channelForRow (r));
}

// The caller's function picks the column to compare, so the name searches share one loop. The
// whole name must match, apart from case, and the first match wins; two instruments with the same
// text in a column would hide the later one.
template<typename Field>
static int findChannel (const juce::String& name, Field field)
{
    for (const auto& c : channelTable)
        if (name.equalsIgnoreCase (field (c)))
            return index (c.channel);
    return -1;
}

int channelIndexForDisplayName (const juce::String& name)
{
    // "hi-hats" is found, but "Hats" is not, because no display name is exactly that;
    // channelIndexForLabel accepts such looser names.
    return findChannel (name, [] (const DrumChannelInfo& c) { return c.displayName; });
}
int channelIndexForLaneName (const juce::String& name)
{
    return findChannel (name, [] (const DrumChannelInfo& c) { return c.laneName; });
}
int channelIndexForJsonPrefix (const juce::String& name)
{
    // The prefixes are spelled without spaces and some are plural, so "openhats" is found and
    // "Open Hat" gives -1.
    return findChannel (name, [] (const DrumChannelInfo& c) { return c.jsonPrefix; });
}

int channelIndexForLabel (const juce::String& label)
{
    // The outer loop runs over the words, not over positions in the label, which is what gives
    // earlier words their priority. An empty label contains none of them and gives -1.
    for (const auto& w : labelWords)
        if (label.containsIgnoreCase (w.word))
            return index (w.channel);
    return -1;
}

int channelIndexForComboId (int comboId)
{
    // The ids run from 1 to 9, so 0, which a JUCE combo box reports when nothing is selected,
    // finds no channel and gives -1.
    for (const auto& c : channelTable)
        if (c.comboId == comboId)
            return index (c.channel);
    return -1;
}

juce::StringArray storeKeys (DrumChannel c)
{
    juce::StringArray keys;
    // The instruments have different numbers of keys, nine for HiHats and two for Kick, so null
    // entries are skipped; the others keep their order in the table.
    for (const auto* key : info (c).storeKeys)
        if (key != nullptr)
            keys.add (key);
    return keys;
}

const char* stemKey (int stemIndex)
{
    // The position is the stem index, so the order is fixed and there must be at least kNumStems
    // entries for the range check to hold. An index outside the range gives an empty string, not
    // null, so the result can be used as text without a test.
    static const char* keys[] = { "drums", "bass", "other", "vocals" };
    return (stemIndex >= 0 && stemIndex < kNumStems) ? keys[stemIndex] : "";
}
}

juce::String canonicalDrumName (const juce::String& label)
{
    // "O. HAT" and "open_hat" both become "Open Hat", while "Cowbell" matches no word and comes
    // back as it is. The sign is tested before channelAt, since -1 names no channel.
    const int c = InstrumentTable::channelIndexForLabel (label);
    return c >= 0 ? juce::String (InstrumentTable::info (InstrumentTable::channelAt (c)).displayName) : label;
}
