#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_core/juce_core.h>
#include <cmath>
#include <memory>

// A three-minute library track written for the track-opening benchmarks: four stereo FLAC
// stems, nine stereo FLAC drum channels and the analysis_data.json that names the stems.
namespace BenchTrackFixture
{
constexpr double sampleRate = 44100.0;
constexpr double lengthSeconds = 180.0;

inline const char* const stemNames[] = { "drums", "bass", "other", "vocals" };
inline const char* const channelNames[] = { "kick", "snare", "hihats", "toms",  "openhats",
                                            "ride", "claps", "crash",  "shaker" };

// Noise bursts four times a second over a quiet tone, the same for the same seed; a file that
// is already there is replaced.
inline void writeFlac (const juce::File& file, int channels, juce::uint32 seed)
{
    juce::Random random ((juce::int64) seed);
    const int n = (int) (lengthSeconds * sampleRate);
    juce::AudioBuffer<float> audio (channels, n);
    for (int c = 0; c < channels; ++c)
    {
        auto* d = audio.getWritePointer (c);
        float env = 0.0f;
        for (int i = 0; i < n; ++i)
        {
            if (i % 11025 == (int) (seed * 97) % 11025)
                env = 0.8f;
            env *= 0.9995f;
            d[i] = env * (random.nextFloat() * 2.0f - 1.0f)
                + 0.05f * std::sin ((float) i * 0.01f * (float) (seed % 7 + 1));
        }
    }
    file.deleteFile();
    juce::FlacAudioFormat flac;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        flac.createWriterFor (new juce::FileOutputStream (file), sampleRate, (unsigned) channels, 16, {}, 5));
    writer->writeFromAudioSampleBuffer (audio, 0, n);
}

// Writes the track into `track` (a folder below the library folder `root`, which gets its
// Isolated_Drums and Metronome folders): the stems, then the drum channels in
// separated_drums, seeded 1 to 13 in that order; audio files already there are kept. Returns
// the full paths of the thirteen audio files in the order they were written.
inline juce::StringArray writeTrack (const juce::File& root, const juce::File& track)
{
    juce::StringArray files;
    const auto drums = track.getChildFile ("separated_drums");
    drums.createDirectory();
    root.getChildFile ("Isolated_Drums").createDirectory();
    root.getChildFile ("Metronome").createDirectory();

    auto* stems = new juce::DynamicObject();
    juce::uint32 seed = 1;
    for (const auto* name : stemNames)
    {
        const auto file = track.getChildFile (juce::String (name) + ".flac");
        if (! file.existsAsFile())
            writeFlac (file, 2, seed);
        ++seed;
        stems->setProperty (name, file.getRelativePathFrom (root));
        files.add (file.getFullPathName());
    }
    for (const auto* name : channelNames)
    {
        const auto file = drums.getChildFile (juce::String (name) + ".flac");
        if (! file.existsAsFile())
            writeFlac (file, 2, seed);
        ++seed;
        files.add (file.getFullPathName());
    }

    auto* analysis = new juce::DynamicObject();
    analysis->setProperty ("bpm", 120.0);
    analysis->setProperty ("stems", juce::var (stems));
    juce::Array<juce::var> grid;
    for (double t = 0.0; t < lengthSeconds; t += 0.5)
        grid.add (t);
    analysis->setProperty ("grid", grid);
    track.getChildFile ("analysis_data.json").replaceWithText (juce::JSON::toString (juce::var (analysis)));
    return files;
}
}   // namespace BenchTrackFixture
