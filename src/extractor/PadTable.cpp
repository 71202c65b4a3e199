/*
 * Maps pads to captions and pattern rows through two fixed arrays indexed by pad, and builds,
 * saves and loads the grid of edit settings. Lookups by pad check the index before touching the
 * arrays, and lookups by row check the row index before asking InstrumentTable for its channel.
 * Default settings are derived mainly from the caption, so renaming a pad can change the envelope
 * it starts with. Loading begins with a full default grid and overwrites the records it can read,
 * so a short or partly unreadable list still gives a complete grid.
 */
#include "extractor/PadTable.h"
#include "extractor/EqViewMath.h"

namespace
{
constexpr const char* padLabels[PadTable::numPads] = {
    "CRASH", "RIDE",    "SPLASH",  "PERC",  "TOM 1",  "TOM 2",  "TOM 3",   "SHAKER",
    "CLAP",  "C HAT 1", "C HAT 2", "O HAT", "KICK 1", "KICK 2", "SNARE 1", "SNARE 2",
};

// Pattern row of each pad (-1: feeds no row).
constexpr int padRows[PadTable::numPads] = {
    (int) PatternRow::Crash,
    (int) PatternRow::Ride,
    -1,
    -1,
    (int) PatternRow::Tom,
    (int) PatternRow::Tom,
    (int) PatternRow::Tom,
    (int) PatternRow::Shaker,
    (int) PatternRow::Clap,
    (int) PatternRow::HiHat,
    (int) PatternRow::HiHat,
    (int) PatternRow::OpenHat,
    (int) PatternRow::Kick,
    (int) PatternRow::Kick,
    (int) PatternRow::Snare,
    (int) PatternRow::Snare,
};
}

juce::String PadTable::label (int pad)
{
    return isValidPad (pad) ? juce::String (padLabels[pad]) : juce::String();
}

int PadTable::rowIndexForPad (int pad)
{
    return isValidPad (pad) ? padRows[pad] : -1;
}

int PadTable::defaultPadForRow (PatternRow row)
{
    const int r = InstrumentTable::index (row);
    return (r >= 0 && r < kNumDrumChannels) ? InstrumentTable::info (InstrumentTable::channelForRow (row)).defaultPad
                                            : -1;
}

bool PadTable::padFeedsRow (int pad, PatternRow row)
{
    return isValidPad (pad) && padRows[pad] == InstrumentTable::index (row);
}

juce::String PadTable::rowInstrumentName (PatternRow row)
{
    const int r = InstrumentTable::index (row);
    if (r < 0 || r >= kNumDrumChannels)
        return {};
    return InstrumentTable::info (InstrumentTable::channelForRow (row)).displayName;
}

SampleEditParams defaultPadSettings (int pad)
{
    SampleEditParams p;
    if (! PadTable::isValidPad (pad))
        return p;

    const auto name = PadTable::label (pad).toUpperCase();

    // Crash, ride and open hat share this envelope and differ in the hold alone.
    auto cymbal = [&p] (double hold)
    {
        p.attack = 0.5;
        p.hold = hold;
        p.decay = 5.0;
        p.sustain = 85.0;
        p.release = 50.0;
    };

    // The first match decides. "KICK 1" and "SNARE 2" get a hold of 180 and "TOM 3" gets 250,
    // while captions that match no branch, such as "CLAP" or "C HAT 1", keep the record defaults.
    if (name.contains ("KICK") || name.contains ("SNARE"))
        p.hold = 180.0;
    else if (name.contains ("TOM"))
        p.hold = 250.0;
    else if (name.contains ("CRASH") || pad == 0)
        cymbal (584.5);
    else if (name.contains ("RIDE") || name.contains ("O HAT") || name.contains ("OPEN") || pad == 1 || pad == 11)
        cymbal (574.5);

    return p;
}

PadSettingsGrid defaultPadSettingsGrid()
{
    PadSettingsGrid grid;
    for (int p = 0; p < PadTable::numPads; ++p)
        grid[(size_t) p].fill (defaultPadSettings (p));
    return grid;
}

juce::var padSettingsToVar (const PadSettingsGrid& grid)
{
    juce::Array<juce::var> pads;
    for (auto& versions : grid)
    {
        // No pad or version number is saved: the position in the outer list is the pad and the
        // position in the inner list the version, and the loader relies on both.
        juce::Array<juce::var> list;
        for (auto& record : versions)
            list.add (record.toVar());
        pads.add (juce::var (list));
    }
    return juce::var (pads);
}

PadSettingsGrid padSettingsFromVar (const juce::var& value)
{
    auto grid = defaultPadSettingsGrid();
    auto* pads = value.getArray();
    if (pads == nullptr)
        return grid;

    // Pads past the sixteenth and versions past the fourth are ignored. A pad saved with two
    // versions keeps its defaults in versions 2 and 3.
    for (int p = 0; p < PadTable::numPads && p < pads->size(); ++p)
    {
        auto* versions = pads->getReference (p).getArray();
        if (versions == nullptr)
            continue;
        // The fallback is per pad, so a KICK 1 record saved without "hold" reads as 180 and not as
        // the general record default.
        const auto fallback = defaultPadSettings (p);
        for (int v = 0; v < PadTable::numVersions && v < versions->size(); ++v)
        {
            auto record = SampleEditParams::fromVar (versions->getReference (v), fallback);
            // A hand-edited or older session may hold crossed or out-of-range bands; the EQ
            // view's handles assume them in order with gaps, so put them in order here.
            const auto bands = EqViewMath::orderedBands ({ EqBand{ record.eqLowFreq, record.eqLowGain },
                                                           EqBand{ record.eqMidFreq, record.eqMidGain },
                                                           EqBand{ record.eqHighFreq, record.eqHighGain } });
            record.eqLowFreq = bands[0].frequency;
            record.eqLowGain = bands[0].gainDb;
            record.eqMidFreq = bands[1].frequency;
            record.eqMidGain = bands[1].gainDb;
            record.eqHighFreq = bands[2].frequency;
            record.eqHighGain = bands[2].gainDb;
            grid[(size_t) p][(size_t) v] = record;
        }
    }
    return grid;
}
