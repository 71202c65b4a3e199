#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <array>
#include <vector>

// A generated track folder inside a library root, as the analysis download leaves it:
// <root>/Full_Mixes/<song>/<track>/ with analysis_data.json, four short stems and a
// separated_drums folder of nine drum-channel files with drum-like hits at known times.
// Build it step by step, or call writeAll() for the default folder.
class FixtureTrackFolder
{
public:
    static constexpr double defaultSeconds = 4.0;
    static constexpr double defaultSampleRate = 44100.0;

    FixtureTrackFolder (const juce::File& libraryRoot, const juce::String& songName = "Fixture Song",
                        const juce::String& trackName = "track_01", const juce::String& typeFolder = "Full_Mixes");

    // Known hit times of each channel, DrumChannel order.
    static const std::array<std::vector<double>, 9>& defaultHitTimes();
    // The file name each channel is written under by default ("kick.wav" ...).
    static juce::String defaultChannelFileName (int channel);

    const juce::File& libraryRoot() const noexcept { return root; }
    const juce::File& folder() const noexcept { return trackFolder; }
    juce::File drumFolder() const { return trackFolder.getChildFile ("separated_drums"); }
    juce::File analysisFile() const { return trackFolder.getChildFile ("analysis_data.json"); }
    // A path of the track folder relative to the library root ("Full_Mixes/Song/track/drums.wav").
    juce::String relativePath (const juce::String& fileName) const;

    // Stems: drums is the sum of all channels; bass, other and vocals are quiet sines.
    FixtureTrackFolder& writeStems (bool fullMix = true);
    // One channel file (name relative to the drum folder; default name when empty).
    FixtureTrackFolder& writeChannel (int channel, const std::vector<double>& hitTimes, float amplitude,
                                      const juce::String& fileName = {});
    FixtureTrackFolder& writeChannels();
    // The analysis object written by writeAnalysis; edit it freely before writing.
    juce::DynamicObject& analysis() { return *json; }
    FixtureTrackFolder& writeAnalysis();
    // Stems, channels and the analysis with the defaults.
    FixtureTrackFolder& writeAll();

    double seconds() const noexcept { return length; }
    double sampleRate() const noexcept { return rate; }
    // Channel amplitude and hit decay used by writeChannels, by class of channel.
    static float defaultAmplitude (int channel);
    static double defaultDecay (int channel);

private:
    juce::AudioBuffer<float> channelBuffer (int channel) const;

    juce::File root, trackFolder;
    juce::DynamicObject::Ptr json;
    double length = defaultSeconds, rate = defaultSampleRate;
};
