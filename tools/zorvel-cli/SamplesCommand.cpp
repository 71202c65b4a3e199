// zorvel-cli samples <trackFolder> <outFolder> [--library <root>]: loads a track folder
// through the program's own loader, runs the best-sample extraction on its drum channels and
// writes every instrument's versions as WAV files ("Kick V1.wav" ... "Crash V4.wav") into
// outFolder. Prints one JSON object describing what was built.
#include "core/AudioFileHelpers.h"
#include "core/AtomicFile.h"
#include "engine/DecodedTrackEngine.h"
#include "engine/LocalOnsets.h"
#include "engine/TrackFolder.h"
#include "engine/TrackInspection.h"
#include "extractor/SampleExtraction.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <iostream>

namespace
{
// The rate of the first drum-channel file that opens (the channels are decoded at their own rate).
double channelFileRate (const TrackAnalysis& analysis)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    for (const auto& path : analysis.drumPaths)
    {
        if (path.isEmpty())
            continue;
        std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formats, juce::File (path)));
        // A reader that reports no usable rate is passed over like a file that doesn't open, and
        // the search goes on to the next channel.
        if (reader != nullptr && reader->sampleRate > 0.0)
            return reader->sampleRate;
    }
    // Zero stands for "no rate found". The caller doesn't treat it as an error but passes it on to
    // effectiveSampleRate and the extraction.
    return 0.0;
}

// Encodes to memory and then hands the finished bytes to AtomicFile, so an encoding failure
// returns false without touching the file. The writer must be destroyed before data is used, since
// its destructor completes the WAV header; the inner block ensures that.
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double rate)
{
    juce::MemoryBlock data;
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (
            new juce::MemoryOutputStream (data, false), rate, (unsigned int) buffer.getNumChannels(), 24, {}, 0));
        if (writer == nullptr || ! writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()))
            return false;
    }
    return AtomicFile::write (file, data);
}
}

int runSamplesCommand (const juce::StringArray& args)
{
    if (args.size() < 3)
    {
        std::cerr << "usage: zorvel-cli samples <trackFolder> <outFolder> [--library <root>]\n";
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto folder = cwd.getChildFile (args[1]);
    const auto outFolder = cwd.getChildFile (args[2]);
    auto libraryRoot = TrackInspection::defaultLibraryRoot (folder);
    const int libraryIndex = args.indexOf ("--library");
    // indexOf gives -1 when the option is absent, and index 0 is the command name. For "samples t
    // out --library lib" the index is 3 of 5 arguments, so args[4] is taken; with nothing after
    // --library the default root stays.
    if (libraryIndex > 0 && libraryIndex + 1 < args.size())
        libraryRoot = cwd.getChildFile (args[libraryIndex + 1]);

    TrackAnalysis analysis;
    // Must outlive input, which keeps pointers to this engine's channel buffers.
    DecodedTrackEngine engine;
    const auto result = TrackFolder::load (folder, libraryRoot, analysis, engine);
    if (! result.ok)
    {
        std::cerr << "zorvel-cli: " << result.errorTitle << ": " << result.errorMessage << "\n";
        return 1;
    }
    // Comes after the load, so a track that fails to load leaves no new output folder behind. A
    // folder that already exists is accepted.
    if (outFolder.existsAsFile() || ! outFolder.createDirectory())
    {
        std::cerr << "zorvel-cli: cannot create the output folder " << outFolder.getFullPathName() << "\n";
        return 1;
    }

    // Has to run before the loop below copies channelPeaks and channelOnsets, so that any change
    // it makes to analysis reaches the extraction.
    deriveLocalOnsets (analysis, engine);

    TrackSampleInput input;
    input.sampleRate = channelFileRate (analysis);
    for (size_t c = 0; c < (size_t) kNumDrumChannels; ++c)
    {
        auto& channel = input.channels[c];
        // The audio is shared by pointer, while the hit times and onset envelope are copied.
        channel.audio = &engine.getChannelAudio ((int) c);
        channel.hitTimes.assign (analysis.channelPeaks[c].begin(), analysis.channelPeaks[c].end());
        channel.onsetEnvelope.assign (analysis.channelOnsets[c].begin(), analysis.channelOnsets[c].end());
    }
    // The WAV headers and the reported sample_rate use this value, not the raw file rate, which
    // may be 0.0.
    const double rate = SampleExtraction::effectiveSampleRate (input.sampleRate);

    // Times the extraction alone, without loading or writing.
    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto samples = SampleExtraction::extractAllSamples (input);
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - started;

    auto* out = new juce::DynamicObject();
    // root takes shared ownership of the object, so out stays valid as a plain pointer for as long
    // as root lives.
    juce::var root (out);
    out->setProperty ("folder", folder.getFullPathName());
    out->setProperty ("output", outFolder.getFullPathName());
    out->setProperty ("sample_rate", rate);
    out->setProperty ("extraction_ms", elapsed);

    // One failed write doesn't stop the rest; it only turns the final exit code into 1.
    bool allWritten = true;
    juce::Array<juce::var> instruments;
    for (const auto& info : InstrumentTable::channels())
    {
        const juce::String name (info.displayName);
        // The output follows the order of the instrument table, and an instrument with no entry in
        // the result is left out of the JSON.
        const auto it = samples.versionSamples.find (name);
        if (it == samples.versionSamples.end())
            continue;

        auto* entry = new juce::DynamicObject();
        entry->setProperty ("name", name);
        // v1_time appears only for instruments that have an entry in customV1Times, so a reader of
        // the JSON must treat it as optional.
        if (const auto t = samples.customV1Times.find (name); t != samples.customV1Times.end())
            entry->setProperty ("v1_time", t->second);
        juce::Array<juce::var> files;
        for (size_t v = 0; v < it->second.size(); ++v)
        {
            const auto& buffer = it->second[v];
            if (buffer.getNumSamples() <= 0)
            {
                // A null keeps the positions aligned, so index v always means version v + 1. If
                // the second of three versions is empty, the list reads "Kick V1.wav", null, "Kick
                // V3.wav". An empty version is not counted as a failure.
                files.add (juce::var());
                continue;
            }
            const auto file = outFolder.getChildFile (name + " V" + juce::String ((int) v + 1) + ".wav");
            if (writeWav (file, buffer, rate))
                files.add (file.getFileName());
            else
            {
                std::cerr << "zorvel-cli: cannot write " << file.getFullPathName() << "\n";
                // Also null in the JSON; the message on stderr and the exit code tell a failed
                // write from an empty version.
                files.add (juce::var());
                allWritten = false;
            }
        }
        entry->setProperty ("versions", files);
        instruments.add (juce::var (entry));
    }
    out->setProperty ("instruments", instruments);

    // Printed even when some writes failed, so the caller can still see which files exist.
    std::cout << juce::JSON::toString (root, true).toStdString() << "\n";
    return allWritten ? 0 : 1;
}
