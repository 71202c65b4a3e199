#pragma once

#include "core/InstrumentTable.h"
#include "core/SampleEditParams.h"
#include <array>

// The sixteen one-shot pads: their fixed labels, the pattern rows they feed and their
// default edit settings. Pad indices are 0..15; anything else means "no pad".
namespace PadTable
{
constexpr int numPads = 16;
constexpr int numVersions = 4;

inline bool isValidPad (int pad) noexcept
{
    return pad >= 0 && pad < numPads;
}
inline bool isValidVersion (int version) noexcept
{
    return version >= 0 && version < numVersions;
}

// The pad button caption ("CRASH", "C HAT 1", "KICK 1" ...); empty for an invalid pad.
juce::String label (int pad);

// The pattern row a pad feeds, or -1 (pads 2 and 3, invalid pads).
int rowIndexForPad (int pad);

// The pad that feeds a row unless the selected pad feeds it too; -1 for an invalid row.
int defaultPadForRow (PatternRow row);

// True when `pad` is one of the pads that feed `row`.
bool padFeedsRow (int pad, PatternRow row);

// The instrument name rendered for a row: "Kick", "Snare", "Clap", "Hi-Hats" ...
juce::String rowInstrumentName (PatternRow row);
}

// The edit settings a pad starts with (also after a reset); record defaults for a pad
// index outside 0..15.
SampleEditParams defaultPadSettings (int pad);

// The whole pad store: pad-major, pad p and version v.
using PadSettingsGrid = std::array<std::array<SampleEditParams, PadTable::numVersions>, PadTable::numPads>;

// Every pad and version set to its pad's defaults.
PadSettingsGrid defaultPadSettingsGrid();

// The saved `pads` list: 16 lists of 4 records.
juce::var padSettingsToVar (const PadSettingsGrid& grid);

// Reads a saved `pads` list. Entries that are missing or not lists or objects keep their
// pad's defaults, as do missing keys inside a record.
PadSettingsGrid padSettingsFromVar (const juce::var& value);
