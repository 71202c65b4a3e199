/*
 * Exports a song's frequent drum patterns as MIDI files, or drags the current grid. The download
 * goes from the folder chooser through an overwrite prompt to writeAll, which stores the grid,
 * reads the state, mines patterns of one and two bars and writes them to the chosen target and the
 * song's own folder. The drag skips mining and stages files from the grid alone. The chooser and
 * prompt callbacks hold weak references, so nothing is written once the exporter is gone.
 */
#include "library/ui/FrequentPatternExporter.h"
#include "engine/PatternMiner.h"
#include "library/export/ExportFolders.h"

FrequentPatternExporter::FrequentPatternExporter (EditorServices& s, std::function<State()> state,
                                                  std::function<void()> store)
    : services (s)
    , readState (std::move (state))
    , storeGrid (std::move (store))
{
}

// Returns an empty File when there is no song folder, without appending "MIDIs" to it, so callers
// can test for that case by comparing with File().
juce::File FrequentPatternExporter::songMidiFolder() const
{
    const auto ctx = readState ? readState().song : DrumMidiExporter::SongContext{};
    const auto song = ExportFolders::songFolder (ctx.trackFolder, ctx.libraryRoot, ctx.drumsOnly,
                                                 ExportFolders::safeSongName (ctx.activeSongName, "Unknown_Song"));
    return song == juce::File() ? juce::File() : song.getChildFile ("MIDIs");
}

void FrequentPatternExporter::exportFrequentPatterns()
{
    const auto ctx = readState ? readState().song : DrumMidiExporter::SongContext{};
    juce::WeakReference<FrequentPatternExporter> weak (this);
    services.choosers.chooseFolder (
        "Select Folder to Save MIDI Patterns...", ExportFolders::chooserStart (songMidiFolder(), ctx.trackFolder),
        [weak] (const juce::File& chosen)
        {
            auto* self = weak.get();
            if (self == nullptr || ! chosen.isDirectory())
                return;
            const auto target = chosen.getChildFile ("AI_Frequent_Patterns");
            // A target that does not exist yet needs no question. Otherwise the write waits for
            // answer 0, the "Yes" button.
            if (! target.exists())
            {
                self->writeAll (target);
                return;
            }
            self->services.dialogs.show (
                { MessageBoxRequest::Icon::warning,
                  "Overwrite?",
                  "An AI_Frequent_Patterns folder already exists here. Do you want to overwrite its contents?",
                  { "Yes", "No" } },
                [weak, target] (int answer)
                {
                    if (auto* s = weak.get(); s != nullptr && answer == 0)
                        s->writeAll (target);
                });
        });
}

// Reads everything at the moment of writing, so changes made while the chooser or the prompt was
// open are exported too.
void FrequentPatternExporter::writeAll (juce::File target)
{
    // This must run before readState: the grid's latest edits have to reach the stored patterns
    // before the snapshot below copies them, or the files would hold the older pattern.
    if (storeGrid)
        storeGrid();
    const auto state = readState ? readState() : State{};
    // Without a song folder the chosen target is the only copy.
    const auto songMidi = songMidiFolder();
    const auto songPatterns = songMidi != juce::File() ? songMidi.getChildFile ("AI_Frequent_Patterns") : target;

    DrumMidiExport::WriteResult all;
    // One pass for each pattern length: 1 bar is written with the label "4_4" and 2 bars with
    // "8_4".
    for (int bars = 1; bars <= 2; ++bars)
    {
        auto mined = mineArchetypePatterns (state.beatGrid, state.wholeTrackNotes, 3, bars);
        // The state is const, so the lookup uses find. A length with no stored patterns passes a
        // null pointer, and the mined patterns are then all there is to work from.
        const auto stored = state.storedPatterns.find (bars);
        const auto patterns = FrequentPatternExport::patternsToWrite (
            std::move (mined), stored != state.storedPatterns.end() ? &stored->second : nullptr, bars,
            state.timeSigBars, state.patternIndex, state.grid);
        const auto r = FrequentPatternExport::writeFrequentPatternFiles (patterns, songPatterns, target,
                                                                         bars == 1 ? "4_4" : "8_4");
        // Both passes are gathered into one result, so the user gets a single box and its counts
        // cover both lengths.
        all.written.addArray (r.written);
        all.failed.addArray (r.failed);
    }

    if (all.failed.isEmpty())
    {
        services.dialogs.show ({ MessageBoxRequest::Icon::information,
                                 "Export Complete",
                                 "MIDI patterns successfully exported to:\n" + target.getFullPathName(),
                                 { "OK" } },
                               {});
        return;
    }
    juce::String text;
    text << "Could not write " << all.failed.size() << " of " << (all.failed.size() + all.written.size())
         << " MIDI files:";
    for (auto& f : all.failed)
        text << "\n" << f.getFullPathName();
    services.dialogs.show ({ MessageBoxRequest::Icon::warning, "Export Failed", text, { "OK" } }, {});
}

// Works on the grid in the state as it stands and does not call storeGrid, so dragging leaves the
// stored patterns alone.
bool FrequentPatternExporter::dragFrequentPattern (bool oneFile, juce::Component* dragSource)
{
    const auto staging = ExportFolders::privateTempChild (services.tempRoot, "AI_Frequent_Patterns");
    // The staging folder is prepared anew for each drag, and a failure here ends the drag before
    // any file is written.
    if (! ExportFolders::recreateFolder (staging))
        return false;
    const auto state = readState ? readState() : State{};
    // The pattern index counts from 0 while the number passed on counts from 1: index 0 becomes 1.
    const auto result = FrequentPatternExport::writeGridDragFiles (state.grid, state.comboTwoBars,
                                                                   state.patternIndex + 1, oneFile, staging);
    if (result.written.isEmpty())
        return false;
    juce::StringArray files;
    for (auto& f : result.written)
        files.add (f.getFullPathName());
    return services.drag.dragFiles (files, dragSource, {});
}
