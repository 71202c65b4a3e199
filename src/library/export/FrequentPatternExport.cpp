/*
 * Turns drum patterns and the step grid into MIDI files. instruments() is the shared table that
 * ties each grid row to a file name, a note and a tick list, so patterns and grid line up row by
 * row. Ticks flow from a pattern or from gridRowTicks through addPatternNotes into a sequence,
 * which MidiFileWriter writes. For a download, patternsToWrite prepares the list that
 * writeFrequentPatternFiles takes; the drag files come straight from the grid.
 */
#include "library/export/FrequentPatternExport.h"
#include "core/InstrumentTable.h"
#include "core/AtomicFile.h"
#include "library/export/ExportFolders.h"
#include "library/export/MidiFileWriter.h"
#include <algorithm>

namespace FrequentPatternExport
{
// The table is built once, on the first call, and the reference stays valid for the rest of the
// program. rowTicks is matched to the instrument table by index alone, so its order must stay that
// of the grid rows.
const std::array<Instrument, 8>& instruments()
{
    // The pattern's tick list of each grid row 0..7; names and notes come from the instrument
    // table ("Hi-Hats" -> "Hi_Hats").
    static const std::array<std::vector<int> ArchetypePattern::*, 8> rowTicks{
        &ArchetypePattern::kick,    &ArchetypePattern::snare, &ArchetypePattern::clap, &ArchetypePattern::hats,
        &ArchetypePattern::openHat, &ArchetypePattern::crash, &ArchetypePattern::ride, &ArchetypePattern::toms,
    };
    static const auto list = []
    {
        std::array<Instrument, 8> rows;
        for (size_t r = 0; r < rows.size(); ++r)
        {
            const auto& info =
                InstrumentTable::info (InstrumentTable::channelForRow (InstrumentTable::rowAt ((int) r)));
            rows[r] = { juce::String (info.displayName).replaceCharacters ("- ", "__"), info.generalMidiNote,
                        rowTicks[r] };
        }
        return rows;
    }();
    return list;
}

std::vector<int> gridRowTicks (const PatternGrid& grid, int row, int steps)
{
    std::vector<int> ticks;
    const auto step = ArchetypePattern::ticksPerStep;
    for (int s = 0; s < juce::jmin (steps, PatternGrid::numSteps); ++s)
    {
        const auto n = grid.get (row, s);
        // A count of 0 skips the loop, so the division never sees it. With 240 ticks per step, a
        // count of 3 in step 2 gives 480, 560 and 640.
        for (int j = 0; j < n; ++j)
            ticks.push_back (s * step + j * (step / n));
    }
    return ticks;
}

void addPatternNotes (juce::MidiMessageSequence& seq, std::vector<int> ticks, int note)
{
    // The search for the next start relies on ascending order. ticks is a copy, so the caller's
    // list keeps its own order.
    std::sort (ticks.begin(), ticks.end());
    for (size_t i = 0; i < ticks.size(); ++i)
    {
        const auto t = ticks[i];
        auto off = t + 240;
        // Starts at most 1 tick later are passed over when looking for the end. Ticks 0 and 100
        // end the first note at 98 instead of 240; ticks 0 and 2 would end it at 0, so the
        // fallback below makes it 10.
        for (size_t k = i + 1; k < ticks.size(); ++k)
            if (ticks[k] > t + 1)
            {
                off = juce::jmin (off, ticks[k] - 2);
                break;
            }
        if (off <= t)
            off = t + 10;
        seq.addEvent (juce::MidiMessage::noteOn (1, note, MidiFileWriter::noteVelocity), (double) t);
        seq.addEvent (juce::MidiMessage::noteOff (1, note, (juce::uint8) 0), (double) off);
    }
}

bool writePatternMidiFile (const ArchetypePattern& pattern, const juce::File& file)
{
    juce::MidiMessageSequence seq;
    for (auto& inst : instruments())
        addPatternNotes (seq, pattern.*(inst.ticks), inst.note);
    if (seq.getNumEvents() == 0)
        return false;
    return MidiFileWriter::writeFile (seq, "ZORVEL Drums", file);
}

std::vector<ArchetypePattern> patternsToWrite (std::vector<ArchetypePattern> mined,
                                               const std::vector<ArchetypePattern>* stored, int bars,
                                               int currentTimeSigBars, int currentPatternIndex, const PatternGrid& grid)
{
    auto patterns = (stored != nullptr && stored->size() == mined.size()) ? *stored : std::move (mined);
    for (auto& p : patterns)
        p.shaker.clear();
    // The index is checked against the list chosen above. With bars = 2 the grid rows are read
    // over 32 steps, which gridRowTicks caps at the grid's size.
    if (bars == currentTimeSigBars && currentPatternIndex >= 0 && currentPatternIndex < (int) patterns.size())
    {
        auto& current = patterns[(size_t) currentPatternIndex];
        for (int row = 0; row < 8; ++row)
            current.*(instruments()[(size_t) row].ticks) = gridRowTicks (grid, row, 16 * bars);
    }
    return patterns;
}

DrumMidiExport::WriteResult writeFrequentPatternFiles (const std::vector<ArchetypePattern>& patterns,
                                                       const juce::File& songPatterns, const juce::File& target,
                                                       const juce::String& sub)
{
    DrumMidiExport::WriteResult result;
    const auto songSub = songPatterns.getChildFile (sub);
    const auto targetSub = target.getChildFile (sub);
    songSub.createDirectory();
    targetSub.createDirectory();
    // Both folders are created first because isSameLocation can compare them by device and inode
    // only once they exist.
    const bool sameFolder = ExportFolders::isSameLocation (songSub, targetSub);

    for (size_t i = 0; i < patterns.size(); ++i)
    {
        const auto name = "Rank_" + juce::String ((int) i + 1) + ".mid";
        const auto songFile = songSub.getChildFile (name);
        const auto& p = patterns[i];
        bool hasNotes = false;
        // Checked up front so that a false from writePatternMidiFile below means a failed write
        // and not an empty pattern.
        for (auto& inst : instruments())
            hasNotes = hasNotes || ! (p.*(inst.ticks)).empty();
        if (! hasNotes)
            continue;   // a rank without notes is left out; later ranks keep their numbers

        if (! writePatternMidiFile (p, songFile))
        {
            result.failed.add (songFile);
            continue;
        }
        // With one shared folder the song file is already the result. Otherwise the target copy is
        // the one listed, and a file that failed in the song folder is not tried in the target.
        if (sameFolder)
        {
            result.written.add (songFile);
            continue;
        }
        const auto targetFile = targetSub.getChildFile (name);
        (AtomicFile::copy (songFile, targetFile) ? result.written : result.failed).add (targetFile);
    }
    return result;
}

DrumMidiExport::WriteResult writeGridDragFiles (const PatternGrid& grid, bool twoBars, int rank, bool oneFile,
                                                const juce::File& folder)
{
    DrumMidiExport::WriteResult result;
    const int steps = twoBars ? 32 : 16;
    const juce::String suffix = twoBars ? "8_4" : "4_4";
    const auto rankText = "_Rank_" + juce::String (rank) + "_" + suffix + ".mid";

    juce::MidiMessageSequence kit;
    for (int row = 0; row < 8; ++row)
    {
        const auto& inst = instruments()[(size_t) row];
        const auto ticks = gridRowTicks (grid, row, steps);
        if (oneFile)
        {
            // All rows go into one sequence, which addEvent keeps in time order, with the table's
            // drum note for each row.
            addPatternNotes (kit, ticks, inst.note);
            continue;
        }
        if (ticks.empty())
            continue;
        juce::MidiMessageSequence seq;
        addPatternNotes (seq, ticks, 60);
        // For rank 3 and two bars the hi-hats become Hi_Hats_Rank_3_8_4.mid with the track name
        // "Hi Hats".
        const auto file = folder.getChildFile (juce::String (inst.fileName) + rankText);
        const auto trackName = juce::String (inst.fileName).replace ("_", " ");
        (MidiFileWriter::writeFile (seq, trackName, file) ? result.written : result.failed).add (file);
    }
    if (oneFile && kit.getNumEvents() > 0)
    {
        const auto file = folder.getChildFile ("ZORVEL_Drums" + rankText);
        (MidiFileWriter::writeFile (kit, "ZORVEL Drums", file) ? result.written : result.failed).add (file);
    }
    return result;
}
}
