/*
 * Writes the current song's audio to disk as a set of stems, the best samples of the pads, or one
 * inspected hit. Exports go to a chosen folder or the song's own Samples folder, while drags write
 * to private temporary folders, an empty File meaning there is nothing to drag. Song, pads and hit
 * are read through callbacks at the moment of use, and commitPads runs before the pads are read.
 * Outcomes are told in dialogs, except that the best-sample drags fail silently.
 */
#include "library/ui/SampleExporter.h"
#include "library/SongNames.h"
#include "library/export/ExportFolders.h"
#include "library/export/StemExport.h"
#include "library/export/WavFileWriter.h"

namespace
{
void info (EditorServices& s, const juce::String& title, const juce::String& text)
{
    s.dialogs.show ({ MessageBoxRequest::Icon::information, title, text, { "OK" } }, {});
}

void warn (EditorServices& s, const juce::String& title, const juce::String& text)
{
    s.dialogs.show ({ MessageBoxRequest::Icon::warning, title, text, { "OK" } }, {});
}
}

// Any of the three callbacks may be empty: a missing reader gives default values and a missing
// commit is skipped.
SampleExporter::SampleExporter (EditorServices& s, juce::AudioFormatManager& f, std::function<Sources()> sources,
                                std::function<void()> commit, std::function<InspectedHit()> hit)
    : services (s)
    , formats (f)
    , readSources (std::move (sources))
    , commitPads (std::move (commit))
    , readHit (std::move (hit))
{
}

juce::File SampleExporter::songSamplesFolder (const Sources& src) const
{
    // An empty song folder is passed on as an empty File rather than becoming a path that is just
    // "Samples", so callers can test for it.
    const auto song = ExportFolders::songFolder (src.song.trackFolder, src.song.libraryRoot, src.song.drumsOnly,
                                                 ExportFolders::safeSongName (src.song.activeSongName, "Unknown_Song"));
    return song == juce::File() ? juce::File() : song.getChildFile ("Samples");
}

void SampleExporter::reportFailure (const juce::String& title, const DrumMidiExport::WriteResult& result)
{
    juce::String text;
    // The total is failures plus successes: 2 failed and 10 written reads "Could not write 2 of 12
    // files:", then one path a line.
    text << "Could not write " << result.failed.size() << " of " << (result.failed.size() + result.written.size())
         << " files:";
    for (auto& f : result.failed)
        text << "\n" << f.getFullPathName();
    warn (services, title, text);
}

//==============================================================================
void SampleExporter::exportStems (bool drumStems)
{
    // The chooser may answer after the exporter is gone, so the callback holds a weak reference
    // and then does nothing.
    juce::WeakReference<SampleExporter> weak (this);
    services.choosers.chooseFolder ("Select Destination Folder for Stems Export...",
                                    juce::File::getSpecialLocation (juce::File::userDesktopDirectory),
                                    [weak, drumStems] (const juce::File& chosen)
                                    {
                                        if (auto* self = weak.get())
                                            self->exportStemsToFolder (chosen, drumStems);
                                    });
}

void SampleExporter::exportStemsToFolder (const juce::File& chosen, bool drumStems)
{
    if (chosen == juce::File() || ! chosen.isDirectory())
        return;
    // Read after the folder is picked, so the export follows the song current at that moment, not
    // the one when the chooser opened.
    const auto src = readSources ? readSources() : Sources{};
    const auto target = chosen.getChildFile (StemExport::folderName (src.song.activeSongName, drumStems));
    const auto result = StemExport::exportStemsToFolder (
        drumStems ? src.drumPaths : src.stemPaths, drumStems ? StemExport::drumStemNames() : StemExport::stemNames(),
        target, src.bitDepth, formats);
    if (result.failed.isEmpty())
        info (services, "Export Complete", StemExport::completionText (result, target));
    else
        warn (services, "Export Incomplete", StemExport::completionText (result, target));
}

//==============================================================================
void SampleExporter::exportBestSamples()
{
    if (commitPads)
        commitPads();
    // This snapshot only picks the chooser's starting folder; writeBestSamples reads a fresh one
    // when it writes.
    const auto src = readSources ? readSources() : Sources{};
    juce::WeakReference<SampleExporter> weak (this);
    services.choosers.chooseFolder ("Select Folder to Save Best Samples...",
                                    ExportFolders::chooserStart (songSamplesFolder (src), src.song.trackFolder),
                                    [weak] (const juce::File& chosen)
                                    {
                                        if (auto* self = weak.get())
                                            self->confirmBestSampleExport (chosen);
                                    });
}

void SampleExporter::confirmBestSampleExport (const juce::File& chosen)
{
    if (chosen == juce::File() || ! chosen.isDirectory())
        return;
    const auto target = chosen.getChildFile ("AI_Best_Samples");
    juce::WeakReference<SampleExporter> weak (this);
    // Shared by the direct path and the overwrite prompt. It captures by value because the prompt
    // may be answered after this method has returned.
    const auto write = [weak, target]
    {
        auto* self = weak.get();
        if (self == nullptr)
            return;
        const auto result = self->writeBestSamples (target);
        // Failures are checked first, so a partial export, say 3 written and 1 failed, reports the
        // failed file and not success.
        if (! result.failed.isEmpty())
            self->reportFailure ("Export Incomplete", result);
        else if (result.written.isEmpty())
            warn (self->services, "Nothing Exported", "No sample had audio to export.");
        else
            info (self->services, "Export Complete",
                  juce::String (result.written.size()) + " Best Samples have been exported to:\n"
                      + target.getFullPathName());
    };
    if (! target.exists())
    {
        write();
        return;
    }
    services.dialogs.show ({ MessageBoxRequest::Icon::warning,
                             "Overwrite?",
                             "An AI_Best_Samples folder already exists here. Do you want to overwrite its contents?",
                             { "Yes", "No" } },
                           [write] (int answer)
                           {
                               if (answer == 0)
                                   write();
                           });
}

DrumMidiExport::WriteResult SampleExporter::writeBestSamples (const juce::File& target)
{
    const auto src = readSources ? readSources() : Sources{};
    return BestSampleExport::writeBestSamples (target, src.pads, src.versionCount, { src.sampleRate, src.bitDepth });
}

juce::File SampleExporter::dragBestSamples()
{
    if (commitPads)
        commitPads();
    const auto folder = ExportFolders::privateTempChild (services.tempRoot, "AI_Best_Samples");
    if (! ExportFolders::recreateFolder (folder))
        return {};
    // A partly failed write still gives a folder to drag; an empty File comes back here only when
    // nothing was written.
    return writeBestSamples (folder).written.isEmpty() ? juce::File() : folder;
}

bool SampleExporter::dragBestSamplesFolder (juce::Component* source)
{
    const auto folder = dragBestSamples();
    return folder != juce::File() && services.drag.dragFiles ({ folder.getFullPathName() }, source, {});
}

juce::File SampleExporter::dragBestSample()
{
    if (commitPads)
        commitPads();
    // A folder apart from the whole-set drag, so neither disturbs the other's files.
    // createDirectory also succeeds when the folder exists and does not clear it.
    const auto folder = ExportFolders::privateTempChild (services.tempRoot, "AI_Best_Samples_Drag");
    if (folder == juce::File() || ! folder.createDirectory().wasOk())
        return {};
    const auto src = readSources ? readSources() : Sources{};
    // A pad index of -1 or past the end stops the drag quietly; this test must come before the
    // cast and the lookup.
    if (src.selectedPad < 0 || src.selectedPad >= (int) src.pads.size())
        return {};
    const auto& pad = src.pads[(size_t) src.selectedPad];
    const auto version = src.activeVersion;
    // The version is clamped to 0 to 3 for rendering: 5 renders 3 and -1 renders 0. A pad without
    // a render function gives an empty buffer, caught by the next test.
    const auto audio = pad.render ? pad.render (juce::jlimit (0, 3, version)) : juce::AudioBuffer<float>();
    if (audio.getNumSamples() <= 0 || audio.getNumChannels() <= 0)
        return {};
    const auto file = folder.getChildFile (BestSampleExport::dragFileName (pad.label, version));
    // A rate of zero or below falls back to 44100 Hz.
    const auto rate = src.sampleRate > 0 ? src.sampleRate : 44100.0;
    return WavFileWriter::writeBuffer (file, audio, 0, audio.getNumSamples(), rate, src.bitDepth) ? file : juce::File();
}

//==============================================================================
juce::File SampleExporter::exportSelectedHit (bool forDrag)
{
    const auto hit = readHit ? readHit() : InspectedHit{};
    if (! hit.hasHit)
    {
        warn (services, "No Sample Selected", "Please select a sample first before exporting.");
        return {};
    }
    const auto n = hit.audio.getNumSamples();
    if (n <= 0 || hit.audio.getNumChannels() <= 0)
    {
        warn (services, "No Audio Data", "There is no audio data to export for this hit.");
        return {};
    }
    // hitRange turns the two handles and the length into the samples to write; an empty range ends
    // the export without a dialog.
    const auto range = BestSampleExport::hitRange (n, hit.inHandle, hit.outHandle);
    if (range.isEmpty())
        return {};

    const auto src = readSources ? readSources() : Sources{};
    const auto label = ExportFolders::safeSongName (hit.label, "Sample");
    const auto samples = songSamplesFolder (src);
    // A drag gets a temporary folder; a save goes under the song's Samples folder, and without one
    // the empty folder leads to the failure dialog below.
    const auto folder = forDrag
        ? ExportFolders::privateTempChild (services.tempRoot, "Hit_Inspector_Export")
        : (samples != juce::File() ? samples.getChildFile ("User_Selected_Samples") : juce::File());
    const auto file = folder.getChildFile (BestSampleExport::hitFileName (label, hit.seconds));
    const auto rate = src.sampleRate > 0 ? src.sampleRate : 44100.0;
    // Order matters: the empty path is refused before a folder is created, and writing starts only
    // once the folder exists.
    if (folder == juce::File() || ! folder.createDirectory().wasOk()
        || ! WavFileWriter::writeBuffer (file, hit.audio, range.getStart(), range.getLength(), rate, src.bitDepth))
    {
        warn (services, "Export Failed", "Could not write the sample to:\n" + file.getFullPathName());
        return {};
    }
    return file;
}

juce::File SampleExporter::saveSelectedHit()
{
    const auto file = exportSelectedHit (false);
    // exportSelectedHit shows its own warnings, so an empty result adds no message here.
    if (file != juce::File())
        info (services, "Sample Exported", "Sample saved to:\n" + file.getFullPathName());
    return file;
}
