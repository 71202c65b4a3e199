// Any text as analysis_data.json: parsed, resolved against a library root, applied to a
// track analysis and run through the local onset picking and the hit merge.
#include "FuzzSupport.h"
#include "core/AnalysisJson.h"
#include "engine/LocalOnsets.h"
#include "engine/TrackFolder.h"
#include <cstdlib>

namespace
{
class SilentEngine : public TrackEngine
{
public:
    SilentEngine()
        : audio (1, 4800)
    {
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (0, i, (i % 480) < 40 ? 0.5f : 0.0f);
    }
    void setBpm (double) override {}
    bool loadStems (const juce::String&, const juce::String&, const juce::String&, const juce::String&) override
    {
        return true;
    }
    void loadDrumChannels (const juce::StringArray&) override {}
    bool loadChannelAudio (int, const juce::String&) override { return true; }
    const juce::AudioBuffer<float>& getChannelAudio (int channel) const override
    {
        return channel == 0 ? audio : empty;
    }
    double getStemLengthSeconds (int) const override { return 0.1; }
    double getChannelLengthSeconds (int) const override { return 0.1; }

    juce::AudioBuffer<float> audio, empty;
};
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::installOnce();
    // The logger is a static: take it out again before static destruction at exit.
    static const bool uninstallAtExit = []
    { return std::atexit ([] { juce::Logger::setCurrentLogger (nullptr); }) == 0; }();
    (void) uninstallAtExit;
    static const auto root =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zorvel-fuzz-library");
    const auto text = jsonTextFromBytes (data, size);

    const auto read = TrackFolder::parse (text, root.getChildFile ("Full_Mixes/Song/track"), root);
    if (! read.ok)
        return 0;

    TrackAnalysis analysis;
    SilentEngine engine;
    TrackFolder::apply (read.contents, analysis, engine);
    TrackFolder::applyGridStart (read.contents, analysis, engine);
    deriveLocalOnsets (analysis, engine);
    return 0;
}
