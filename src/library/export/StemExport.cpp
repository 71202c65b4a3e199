/*
 * Re-encodes a list of audio files as WAV files in one folder and words the outcome for the user.
 * Paths and names are matched by index; each source is opened through a reader and handed to
 * WavFileWriter. The outcome is collected in a WriteResult, which completionText turns into a
 * message.
 */
#include "library/export/StemExport.h"
#include "core/AudioFileHelpers.h"
#include "library/SongNames.h"
#include "library/export/ExportFolders.h"
#include "library/export/WavFileWriter.h"

namespace StemExport
{
const juce::StringArray& stemNames()
{
    static const juce::StringArray names{ "Drums", "Bass", "Instrumental", "Vocals" };
    return names;
}

const juce::StringArray& drumStemNames()
{
    static const juce::StringArray names{ "01_Kick", "02_Snare", "03_HiHats", "04_Toms",  "05_OpenHat",
                                          "06_Ride", "07_Clap",  "08_Crash",  "09_Shaker" };
    return names;
}

juce::String folderName (const juce::String& activeSongName, bool drumStems)
{
    // The name is cleaned before its characters are filtered. If nothing remains, the four-stem
    // folder is ZORVEL_Track_4_Stems.
    const auto base = ExportFolders::safeSongName (cleanSongName (activeSongName), "ZORVEL_Track");
    return base + (drumStems ? "_Drum_Stems" : "_4_Stems");
}

DrumMidiExport::WriteResult exportStemsToFolder (const juce::StringArray& paths, const juce::StringArray& names,
                                                 const juce::File& folder, int bits, juce::AudioFormatManager& formats)
{
    DrumMidiExport::WriteResult result;
    if (! folder.createDirectory().wasOk() || ! folder.isDirectory())
    {
        // The folder itself is the one failed entry here, and no stem is attempted.
        result.failed.add (folder);
        return result;
    }
    for (int i = 0; i < juce::jmin (paths.size(), names.size()); ++i)
    {
        // A skipped entry goes into neither result list and does not shift the others: with an
        // empty second path, the third still gets the third name. The path is tested first because
        // juce::File expects an absolute one.
        if (paths[i].isEmpty() || ! juce::File::isAbsolutePath (paths[i]))
            continue;
        const juce::File source (paths[i]);
        if (! source.existsAsFile())
            continue;
        std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formats, source));
        if (reader == nullptr)
            continue;
        const auto target = folder.getChildFile (names[i] + ".wav");
        (WavFileWriter::copyFromReader (*reader, target, bits) ? result.written : result.failed).add (target);
    }
    return result;
}

juce::String completionText (const DrumMidiExport::WriteResult& result, const juce::File& folder)
{
    juce::String text;
    text << result.written.size() << " stem WAV files exported to:\n" << folder.getFullPathName();
    if (! result.failed.isEmpty())
    {
        text << "\n\nCould not write:";
        for (auto& f : result.failed)
            text << "\n" << f.getFileName();
    }
    return text;
}
}
