/*
 * Turns drum lanes into MIDI files, one lane or all of them, saved to a folder the user picks or
 * staged under the temporary root and handed to a drag. A drag does its whole work inside the
 * call. A download only opens the chooser there and goes on in callbacks: an overwrite prompt if
 * the name is taken, then the write, then the result box. The callbacks hold weak references, so
 * an exporter destroyed meanwhile ends the export quietly. A single-lane download writes the notes
 * as they were at the click, while a download of all lanes reads them again just before writing.
 */
#include "library/ui/DrumMidiExporter.h"
#include "library/export/ExportFolders.h"

namespace
{
MessageBoxRequest box (MessageBoxRequest::Icon icon, const juce::String& title, const juce::String& message,
                       juce::StringArray buttons = { "OK" })
{
    return { icon, title, message, buttons };
}
}

// The services are kept by reference and must outlive the exporter. Both readers are called at
// each export, not here, and either may be empty: a default-constructed value then stands in.
DrumMidiExporter::DrumMidiExporter (EditorServices& s, std::function<DrumMidiExport::Input()> input,
                                    std::function<SongContext()> context)
    : services (s)
    , readInput (std::move (input))
    , readContext (std::move (context))
{
}

juce::File DrumMidiExporter::defaultStartFolder() const
{
    const auto ctx = readContext ? readContext() : SongContext{};
    const auto song = ExportFolders::songFolder (ctx.trackFolder, ctx.libraryRoot, ctx.drumsOnly,
                                                 ExportFolders::safeSongName (ctx.activeSongName, "Unknown_Song"));
    // An empty song folder is passed on as an empty File. Appending the child names to it would
    // give a path that no longer compares equal to File().
    return ExportFolders::chooserStart (
        song != juce::File() ? song.getChildFile ("MIDIs").getChildFile ("Editor_Exports") : juce::File(),
        ctx.trackFolder);
}

// The checks run before any chooser or file is touched. A download explains an unavailable or
// empty lane in a box, whereas a drag just returns false, so no dialog opens in the middle of a
// mouse gesture.
bool DrumMidiExporter::exportChannelMidi (int laneIndex, bool drag, juce::Component* dragSource)
{
    auto input = readInput ? readInput() : DrumMidiExport::Input{};
    // The index is tested against the lanes just read, because it comes from the caller and the
    // reader may return fewer lanes, or none when it is empty.
    if (laneIndex < 0 || laneIndex >= (int) input.lanes.size())
        return false;
    const auto& lane = input.lanes[(size_t) laneIndex];

    if (DrumMidiExport::isShaker (lane.laneName))
    {
        if (! drag)
            services.dialogs.show (box (MessageBoxRequest::Icon::warning, "SHAKER", "Currently Unavailable"), {});
        return false;
    }
    if (lane.notes.empty())
    {
        if (! drag)
            services.dialogs.show (box (MessageBoxRequest::Icon::information, lane.laneName,
                                        "No MIDI notes found for " + lane.laneName + " in the current range."),
                                   {});
        return false;
    }

    // The base names the download's folder but is part of the drag's file name. With a stem "Kick"
    // and a base "Song", the download writes Song/Kick.mid and the drag stages Kick_Song.mid.
    const auto base = DrumMidiExport::baseName (input);
    const auto stem = DrumMidiExport::laneFileStem (lane.laneName);

    if (drag)
    {
        if (services.tempRoot == juce::File())
            return false;
        const auto file = services.tempRoot.getChildFile (stem + "_" + base + ".mid");
        // The write comes first and the drag starts only if it succeeded, so the drop target is
        // not offered a file that could not be written.
        return DrumMidiExport::writeLaneFile (input, lane, file).ok()
            && services.drag.dragFiles ({ file.getFullPathName() }, dragSource, {});
    }

    juce::WeakReference<DrumMidiExporter> weak (this);
    // The callback copies the input and keeps the lane's index, not the reference above, which
    // dies with this call. The index therefore stays valid for that copy even if the editor's
    // lanes change while the chooser is open.
    services.choosers.chooseFolder (
        "Select Folder to Save " + base + "...", defaultStartFolder(),
        [weak, input, laneIndex, base, stem] (const juce::File& chosen)
        {
            auto* self = weak.get();
            // A cancelled chooser ends here too, as long as it hands back a File that is not an
            // existing folder.
            if (self == nullptr || ! chosen.isDirectory())
                return;
            const auto target = chosen.getChildFile (base);
            const auto fileName = stem + ".mid";
            // Only this lane's own file counts as a conflict. An existing folder that holds other
            // lanes is added to without a question.
            if (! target.getChildFile (fileName).exists())
            {
                self->writeChannel (target, input, laneIndex);
                return;
            }
            self->services.dialogs.show (
                box (MessageBoxRequest::Icon::warning, "Overwrite?",
                     "A file named " + fileName + " already exists in this folder. Do you want to overwrite it?",
                     { "Yes", "No" }),
                [weak, target, input, laneIndex] (int answer)
                {
                    // Answer 0 is the first button, "Yes"; any other answer leaves the file as it
                    // is. The weak reference is tested again because the exporter may have gone
                    // while the prompt was open.
                    if (auto* s = weak.get(); s != nullptr && answer == 0)
                        s->writeChannel (target, input, laneIndex);
                });
        });
    return true;
}

// Expects an index already checked against this same input, as exportChannelMidi does; it is not
// checked again here.
void DrumMidiExporter::writeChannel (juce::File target, DrumMidiExport::Input input, int laneIndex)
{
    const auto& lane = input.lanes[(size_t) laneIndex];
    const auto file = target.getChildFile (DrumMidiExport::laneFileStem (lane.laneName) + ".mid");
    DrumMidiExport::WriteResult result;
    // createDirectory also succeeds when the folder already exists, which is the normal case after
    // an overwrite prompt.
    if (target.createDirectory().wasOk())
        result = DrumMidiExport::writeLaneFile (input, lane, file);
    else
        result.failed.add (file);
    reportResult (result, lane.laneName + " MIDI successfully exported to:\n" + target.getFullPathName());
}

// oneFile matters only to a drag; a download writes separate lane files whatever its value.
bool DrumMidiExporter::exportAllChannelsMidi (bool drag, bool oneFile, juce::Component* dragSource)
{
    const auto input = readInput ? readInput() : DrumMidiExport::Input{};
    const auto base = DrumMidiExport::baseName (input);

    if (drag)
    {
        if (services.tempRoot == juce::File())
            return false;
        // The drag passes "_" and the base along for its lane files, while the download passes an
        // empty string there because its folder already carries the base.
        const auto result = oneFile
            ? DrumMidiExport::writeOneFile (input, services.tempRoot.getChildFile ("ZORVEL_Drums_" + base + ".mid"))
            : DrumMidiExport::writeLaneFiles (input, services.tempRoot, {}, "_" + base);
        // A drag goes ahead with whatever was written, even if some lanes failed, and gives up
        // only when there is no file at all.
        if (result.written.isEmpty())
            return false;
        juce::StringArray files;
        for (auto& f : result.written)
            files.add (f.getFullPathName());
        return services.drag.dragFiles (files, dragSource, {});
    }

    if (! DrumMidiExport::anyLaneHasNotes (input))
    {
        services.dialogs.show (
            box (MessageBoxRequest::Icon::information, "No MIDI Notes", "No MIDI notes found in the current range."),
            {});
        return false;
    }

    juce::WeakReference<DrumMidiExporter> weak (this);
    services.choosers.chooseFolder (
        "Select Folder to Save All Tracks for " + base + "...", defaultStartFolder(),
        [weak, base] (const juce::File& chosen)
        {
            auto* self = weak.get();
            if (self == nullptr || ! chosen.isDirectory())
                return;
            const auto target = chosen.getChildFile (base);
            // Here the folder itself is the conflict, unlike the single-lane download, which looks
            // for one file. Its name was fixed at the click, although the notes are read again
            // later.
            if (! target.exists())
            {
                self->writeAllChannels (target);
                return;
            }
            self->services.dialogs.show (
                box (
                    MessageBoxRequest::Icon::warning, "Overwrite?",
                    "A folder named " + base
                        + " already exists here. This will merge or overwrite existing MIDI files inside it. Continue?",
                    { "Yes", "No" }),
                [weak, target] (int answer)
                {
                    if (auto* s = weak.get(); s != nullptr && answer == 0)
                        s->writeAllChannels (target);
                });
        });
    return true;
}

void DrumMidiExporter::writeAllChannels (juce::File target)
{
    // Collected again now, so edits made while the chooser or the prompt was open are in.
    const auto input = readInput ? readInput() : DrumMidiExport::Input{};
    DrumMidiExport::WriteResult result;
    if (target.createDirectory().wasOk() && target.isDirectory())
        result = DrumMidiExport::writeLaneFiles (input, target, {}, {});
    else
        result.failed.add (target);
    reportResult (result, "All tracks successfully exported to:\n" + target.getFullPathName());
}

void DrumMidiExporter::reportResult (const DrumMidiExport::WriteResult& result, const juce::String& successText)
{
    if (result.ok())
    {
        services.dialogs.show (box (MessageBoxRequest::Icon::information, "Export Complete", successText), {});
        return;
    }
    juce::String text;
    // The total is the sum of both lists: 2 failed and 7 written files read as "2 of 9".
    text << "Could not write " << result.failed.size() << " of " << (result.failed.size() + result.written.size())
         << " MIDI files:";
    for (auto& f : result.failed)
        text << "\n" << f.getFullPathName();
    services.dialogs.show (box (MessageBoxRequest::Icon::warning, "Export Failed", text), {});
}
