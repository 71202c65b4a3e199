/*
 * Builds a track folder on disk from synthesised audio and a JSON analysis object. The constructor
 * creates the folder and fills the JSON in memory; audio and JSON reach the disk only through the
 * write methods, which return the object so that calls can be chained. The drums stem and the
 * default channel files are made from the same per-channel buffers, so the two agree hit for hit.
 * writeStems may edit the JSON, so it has to run before writeAnalysis, which is the order writeAll
 * uses.
 */
#include "support/FixtureTrackFolder.h"
#include "support/TestAudio.h"

namespace
{
// Indexed by channel number, in the same order as the rows of defaultHitTimes. The lookup takes
// the number as it is, so it must lie between 0 and 8.
const char* const channelFileNames[] = {
    "kick", "snare", "hihat", "tom", "openhat", "ride", "clap", "crash", "shaker"
};
}

FixtureTrackFolder::FixtureTrackFolder (const juce::File& libraryRoot, const juce::String& songName,
                                        const juce::String& trackName, const juce::String& typeFolder)
    : root (libraryRoot)
    , trackFolder (libraryRoot.getChildFile (typeFolder).getChildFile (songName).getChildFile (trackName))
    , json (new juce::DynamicObject())
{
    trackFolder.createDirectory();

    json->setProperty ("bpm", 120.0);
    juce::Array<juce::var> grid;
    // A beat lasts 60 / 120 = 0.5 seconds. The end is excluded, so a length of 4.0 gives eight
    // beats, 0.0 to 3.5. Steps of 0.5 are exact in binary, so no rounding error builds up.
    for (double t = 0.0; t < length; t += 0.5)
        grid.add (t);
    json->setProperty ("grid", grid);
    json->setProperty ("anchor_time", 0.0);

    auto stems = new juce::DynamicObject();
    stems->setProperty ("drums", relativePath ("drums.wav"));
    stems->setProperty ("bass", relativePath ("bass.wav"));
    stems->setProperty ("other", relativePath ("other.wav"));
    stems->setProperty ("vocals", relativePath ("vocals.wav"));
    // The var holds a counted reference to the object, so the raw pointer needs no delete.
    json->setProperty ("stems", juce::var (stems));
}

const std::array<std::vector<double>, 9>& FixtureTrackFolder::defaultHitTimes()
{
    // Built once on the first call, so the returned reference stays valid. No two channels share a
    // time, so each hit has its own start in the drums stem. The last one, at 3.75, has died away
    // before the four seconds end.
    static const std::array<std::vector<double>, 9> times{ {
        { 0.25, 1.25, 2.25, 3.25 },         // kick
        { 0.75, 1.75, 2.75 },               // snare
        { 0.5, 1.0, 1.5, 2.0, 2.5, 3.0 },   // hi-hats
        { 3.5, 3.75 },                      // toms
        { 1.125, 2.625 },                   // open hat
        { 0.375, 1.375, 2.375 },            // ride
        { 1.0625, 3.0625 },                 // clap
        { 0.125, 2.125 },                   // crash
        { 0.625, 1.625, 2.875 },            // shaker
    } };
    return times;
}

juce::String FixtureTrackFolder::defaultChannelFileName (int channel)
{
    return juce::String (channelFileNames[channel]) + ".wav";
}

juce::String FixtureTrackFolder::relativePath (const juce::String& fileName) const
{
    return trackFolder.getChildFile (fileName).getRelativePathFrom (root);
}

float FixtureTrackFolder::defaultAmplitude (int channel)
{
    switch (channel)
    {
        case 0:
        case 1:
        case 2: return 0.8f;   // loud class
        case 3:
        case 6:
        case 8: return 0.3f;    // quiet class
        // Reached by channels 4, 5 and 7, the same ones that defaultDecay gives the longer decay.
        default: return 0.5f;   // cymbals
    }
}

double FixtureTrackFolder::defaultDecay (int channel)
{
    // TestAudio::hits makes a burst six decay times long, so these values give bursts of 0.3 and
    // 0.12 seconds.
    return (channel == 4 || channel == 5 || channel == 7) ? 0.05 : 0.02;
}

juce::AudioBuffer<float> FixtureTrackFolder::channelBuffer (int channel) const
{
    // The seed differs per channel (1 to 9), so channels don't share one noise pattern, yet each
    // run produces the same samples.
    return TestAudio::hits (defaultHitTimes()[(size_t) channel], length, rate, defaultAmplitude (channel),
                            defaultDecay (channel), 1, (juce::uint32) (channel + 1));
}

FixtureTrackFolder& FixtureTrackFolder::writeStems (bool fullMix)
{
    // Rounded just as TestAudio::hits does it (4.0 * 44100 = 176400 samples), so each channel
    // buffer is as long as the stem and addFrom stays within both.
    juce::AudioBuffer<float> drums (1, (int) std::lround (length * rate));
    drums.clear();
    for (int ch = 0; ch < 9; ++ch)
    {
        auto b = channelBuffer (ch);
        // Bursts of different channels overlap, so half gain leaves headroom in the sum. A hit is
        // therefore half as loud here as in its own channel file.
        drums.addFrom (0, 0, b, 0, 0, drums.getNumSamples(), 0.5f);
    }
    TestAudio::write (trackFolder.getChildFile ("drums.wav"), drums, rate);

    if (fullMix)
    {
        TestAudio::write (trackFolder.getChildFile ("bass.wav"), TestAudio::sine (60.0, length, rate, 1, 0.2f), rate);
        TestAudio::write (trackFolder.getChildFile ("other.wav"), TestAudio::sine (440.0, length, rate, 1, 0.1f), rate);
        TestAudio::write (trackFolder.getChildFile ("vocals.wav"), TestAudio::sine (880.0, length, rate, 1, 0.1f),
                          rate);
    }
    else if (auto* stems = json->getProperty ("stems").getDynamicObject())
    {
        // Only the JSON in memory changes: stem files already on disk stay, and a later call with
        // fullMix set does not put the entries back.
        stems->removeProperty ("bass");
        stems->removeProperty ("other");
        stems->removeProperty ("vocals");
    }
    return *this;
}

FixtureTrackFolder& FixtureTrackFolder::writeChannel (int channel, const std::vector<double>& hitTimes, float amplitude,
                                                      const juce::String& fileName)
{
    const auto name = fileName.isNotEmpty() ? fileName : defaultChannelFileName (channel);
    // Decay and seed follow the channel, not the file name, so the default times and amplitude
    // give the default audio under any name. TestAudio::write creates the drum folder if it is
    // missing.
    TestAudio::write (
        drumFolder().getChildFile (name),
        TestAudio::hits (hitTimes, length, rate, amplitude, defaultDecay (channel), 1, (juce::uint32) (channel + 1)),
        rate);
    return *this;
}

FixtureTrackFolder& FixtureTrackFolder::writeChannels()
{
    for (int ch = 0; ch < 9; ++ch)
        TestAudio::write (drumFolder().getChildFile (defaultChannelFileName (ch)), channelBuffer (ch), rate);
    return *this;
}

FixtureTrackFolder& FixtureTrackFolder::writeAnalysis()
{
    // Replaces the whole file with the object's present state. Edits made through analysis()
    // afterwards need another call.
    analysisFile().replaceWithText (juce::JSON::toString (juce::var (json.get())));
    return *this;
}

FixtureTrackFolder& FixtureTrackFolder::writeAll()
{
    return writeStems().writeChannels().writeAnalysis();
}
