#pragma once

#include <juce_core/juce_core.h>
#include <array>

// The three instrument orders of the program. Each order is its own enum so that an
// index of one can never be used as an index of another without going through the table.

// Analysis order: engine channels, analysis_data.json arrays, saved lane arrays, exports.
enum class DrumChannel : int
{
    Kick = 0,
    Snare,
    HiHats,
    Toms,
    OpenHat,
    Ride,
    Clap,
    Crash,
    Shaker
};

// Pattern order: the summary page, the 9 x 32 pattern grid, the engine's pattern rows
// and the lanes' top-to-bottom order on screen.
enum class PatternRow : int
{
    Kick = 0,
    Snare,
    Clap,
    HiHat,
    OpenHat,
    Crash,
    Ride,
    Tom,
    Shaker
};

// Drum-editor member order: the lanes as members, lane snapshots, archetype tick lists.
enum class LaneOrder : int
{
    Kick = 0,
    Snare,
    HiHats,
    OpenHat,
    Ride,
    Toms,
    Clap,
    Crash,
    Shaker
};

constexpr int kNumDrumChannels = 9;
constexpr int kNumStems = 4;

// Milliseconds kept before and after a hit when a sample is cut around it.
struct HitWindow
{
    double preMs;
    double postMs;
};

constexpr int kMaxStoreKeys = 10;

struct DrumChannelInfo
{
    DrumChannel channel;
    const char* displayName;    // "Kick", "Hi-Hats" ... (sample store keys, messages)
    const char* jsonPrefix;     // "kick", "hihats" ... (analysis_data.json keys)
    const char* fileSingular;   // "kick", "hihat" ... (separated_drums file names)
    const char* filePlural;     // "kicks", "hi-hats" ...
    const char* laneName;       // "KICK", "HI-HATS" ... (drum-editor lanes, the extractor's combo texts)
    PatternRow patternRow;
    LaneOrder laneOrder;
    const char* padName;           // "Kick", "Hats" ... (pads, the extractor's channels; "Hats" is
                                   // the second store name of the closed hats)
    int comboId;                   // 1..9: the sample extractor's instrument combo
    int defaultPad;                // 0..15: the pad that feeds the instrument's pattern row
    int generalMidiNote;           // the General-MIDI drum note of the MIDI exports
    juce::uint32 laneColour;       // 0x00RRGGBB: the lane's colour (alpha byte 0)
    juce::uint32 padColour;        // 0xAARRGGBB: the pads' accent
    float laneThreshold;           // the lane's default threshold
    int laneSnapId;                // the lane's default snap item
    HitWindow cutWindow;           // the hit inspector's window and the re-cut of a chosen V1
    HitWindow extractionWindow;    // the best-sample extraction's capture window
    float silenceFloor;            // below this share of its peak the channel, a sample or a hit counts as silent
    float extractionSensitivity;   // the hit classification's rejection share in the best-sample extraction
    double hitDecaySeconds;        // how long a hit rings, for the hit classification's overlap test
    double hitGuardSeconds;        // the gap kept before the next hit in that test
    int miningWeight;              // weight of the instrument in the pattern miner's bar similarity (0: not mined)
    // The keys the instrument's samples may be stored under, in lookup order (nullptr ends).
    std::array<const char*, kMaxStoreKeys> storeKeys;
};

struct PatternRowInfo
{
    PatternRow row;
    const char* label;   // "KICK", "HI HAT", "O. HAT" ...
    DrumChannel channel;
};

namespace InstrumentTable
{
const std::array<DrumChannelInfo, kNumDrumChannels>& channels();
const std::array<PatternRowInfo, kNumDrumChannels>& patternRows();

const DrumChannelInfo& info (DrumChannel c);
const PatternRowInfo& info (PatternRow r);
const DrumChannelInfo& info (LaneOrder l);

DrumChannel channelForRow (PatternRow r);
DrumChannel channelForLane (LaneOrder l);
PatternRow rowForChannel (DrumChannel c);
LaneOrder laneForChannel (DrumChannel c);
PatternRow rowForLane (LaneOrder l);
LaneOrder laneForRow (PatternRow r);

// Index helpers; valid inputs are 0..8.
inline int index (DrumChannel c) noexcept
{
    return static_cast<int> (c);
}
inline int index (PatternRow r) noexcept
{
    return static_cast<int> (r);
}
inline int index (LaneOrder l) noexcept
{
    return static_cast<int> (l);
}
inline DrumChannel channelAt (int i) noexcept
{
    return static_cast<DrumChannel> (i);
}
inline PatternRow rowAt (int i) noexcept
{
    return static_cast<PatternRow> (i);
}
inline LaneOrder laneAt (int i) noexcept
{
    return static_cast<LaneOrder> (i);
}

// Look-ups by name; -1 when unknown.
int channelIndexForDisplayName (const juce::String& name);
int channelIndexForLaneName (const juce::String& laneName);
int channelIndexForJsonPrefix (const juce::String& prefix);

// The one rule that names the instrument of any label the program meets: pad captions
// ("C HAT 1", "O HAT", "TOM 3"), folder and file names ("open_hat", "kicks"), combo
// items ("HI-HATS"), store keys ("Hats", "O. HAT") and the service's names ("hihats").
// The first word the label contains, ignoring case, decides: "KICK", "SNARE", "OPEN",
// "O HAT" or "O. HAT" (all before "HAT"), "HAT", "TOM", "CLAP", "CRASH", "RIDE", "SHAKER".
// -1 when it names none.
int channelIndexForLabel (const juce::String& label);

// The instrument of a combo id 1..9; -1 for any other id.
int channelIndexForComboId (int comboId);

// The store keys of a channel, in lookup order.
juce::StringArray storeKeys (DrumChannel c);

// Stem index: 0 drums, 1 bass, 2 other, 3 vocals.
const char* stemKey (int stemIndex);
}

// The canonical drum name of any label ("OPEN HAT 2" -> "Open Hat", "hihat" -> "Hi-Hats",
// "C HAT 1" -> "Hi-Hats"), by InstrumentTable::channelIndexForLabel; for display, a label
// that names no drum is returned unchanged.
juce::String canonicalDrumName (const juce::String& label);
