#include "core/InstrumentTable.h"

namespace InstrumentTable
{
namespace
{
    const std::array<DrumChannelInfo, kNumDrumChannels> channelTable { {
        { DrumChannel::Kick,    "Kick",     "kick",     "kick",    "kicks",     "KICK",     PatternRow::Kick,    LaneOrder::Kick },
        { DrumChannel::Snare,   "Snare",    "snare",    "snare",   "snares",    "SNARE",    PatternRow::Snare,   LaneOrder::Snare },
        { DrumChannel::HiHats,  "Hi-Hats",  "hihats",   "hihat",   "hi-hats",   "HI-HATS",  PatternRow::HiHat,   LaneOrder::HiHats },
        { DrumChannel::Toms,    "Toms",     "toms",     "tom",     "toms",      "TOMS",     PatternRow::Tom,     LaneOrder::Toms },
        { DrumChannel::OpenHat, "Open Hat", "openhats", "openhat", "open-hats", "OPEN HAT", PatternRow::OpenHat, LaneOrder::OpenHat },
        { DrumChannel::Ride,    "Ride",     "ride",     "ride",    "rides",     "RIDE",     PatternRow::Ride,    LaneOrder::Ride },
        { DrumChannel::Clap,    "Clap",     "claps",    "clap",    "claps",     "CLAP",     PatternRow::Clap,    LaneOrder::Clap },
        { DrumChannel::Crash,   "Crash",    "crash",    "crash",   "crashes",   "CRASH",    PatternRow::Crash,   LaneOrder::Crash },
        { DrumChannel::Shaker,  "Shaker",   "shaker",   "shaker",  "shakers",   "SHAKER",   PatternRow::Shaker,  LaneOrder::Shaker },
    } };

    const std::array<PatternRowInfo, kNumDrumChannels> rowTable { {
        { PatternRow::Kick,    "KICK",   DrumChannel::Kick },
        { PatternRow::Snare,   "SNARE",  DrumChannel::Snare },
        { PatternRow::Clap,    "CLAP",   DrumChannel::Clap },
        { PatternRow::HiHat,   "HI HAT", DrumChannel::HiHats },
        { PatternRow::OpenHat, "O. HAT", DrumChannel::OpenHat },
        { PatternRow::Crash,   "CRASH",  DrumChannel::Crash },
        { PatternRow::Ride,    "RIDE",   DrumChannel::Ride },
        { PatternRow::Tom,     "TOM",    DrumChannel::Toms },
        { PatternRow::Shaker,  "SHAKER", DrumChannel::Shaker },
    } };

    const std::array<DrumChannel, kNumDrumChannels> laneTable {
        DrumChannel::Kick, DrumChannel::Snare, DrumChannel::HiHats, DrumChannel::OpenHat, DrumChannel::Ride,
        DrumChannel::Toms, DrumChannel::Clap, DrumChannel::Crash, DrumChannel::Shaker
    };
}

const std::array<DrumChannelInfo, kNumDrumChannels>& channels() { return channelTable; }
const std::array<PatternRowInfo, kNumDrumChannels>& patternRows() { return rowTable; }

const DrumChannelInfo& info (DrumChannel c) { return channelTable[(size_t) index (c)]; }
const PatternRowInfo& info (PatternRow r)   { return rowTable[(size_t) index (r)]; }
const DrumChannelInfo& info (LaneOrder l)   { return info (channelForLane (l)); }

DrumChannel channelForRow (PatternRow r)  { return info (r).channel; }
DrumChannel channelForLane (LaneOrder l)  { return laneTable[(size_t) index (l)]; }
PatternRow rowForChannel (DrumChannel c)  { return info (c).patternRow; }
LaneOrder laneForChannel (DrumChannel c)  { return info (c).laneOrder; }
PatternRow rowForLane (LaneOrder l)       { return rowForChannel (channelForLane (l)); }
LaneOrder laneForRow (PatternRow r)       { return laneForChannel (channelForRow (r)); }

template <typename Field>
static int findChannel (const juce::String& name, Field field)
{
    for (const auto& c : channelTable)
        if (name.equalsIgnoreCase (field (c)))
            return index (c.channel);
    return -1;
}

int channelIndexForDisplayName (const juce::String& name) { return findChannel (name, [] (const DrumChannelInfo& c) { return c.displayName; }); }
int channelIndexForLaneName (const juce::String& name)    { return findChannel (name, [] (const DrumChannelInfo& c) { return c.laneName; }); }
int channelIndexForJsonPrefix (const juce::String& name)  { return findChannel (name, [] (const DrumChannelInfo& c) { return c.jsonPrefix; }); }

const char* stemKey (int stemIndex)
{
    static const char* keys[] = { "drums", "bass", "other", "vocals" };
    return (stemIndex >= 0 && stemIndex < kNumStems) ? keys[stemIndex] : "";
}
}

juce::String canonicalDrumName (const juce::String& label)
{
    const auto upper = label.toUpperCase();
    if (upper.contains ("KICK"))                             return "Kick";
    if (upper.contains ("SNARE"))                            return "Snare";
    if (upper.contains ("OPEN") || upper.contains ("O HAT")) return "Open Hat";
    if (upper.contains ("HAT"))                              return "Hi-Hats";
    if (upper.contains ("TOM"))                              return "Toms";
    if (upper.contains ("CLAP"))                             return "Clap";
    if (upper.contains ("CRASH"))                            return "Crash";
    if (upper.contains ("RIDE"))                             return "Ride";
    if (upper.contains ("SHAKER"))                           return "Shaker";
    return label;
}
