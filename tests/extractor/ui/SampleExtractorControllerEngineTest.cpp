// The sample extractor's controller on a small engine of the test's own, not the processor:
// what it plays, cuts and restores goes through the sample engine's calls alone.
#include "extractor/ui/SampleExtractorController.h"
#include "engine/SampleEngine.h"
#include "extractor/ui/SampleExtractorComponent.h"
#include "support/FakeEditorServices.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
constexpr double rate = 44100.0;

// An engine holding audio the test made, recording what reaches its voices.
struct RecordingSampleEngine : SampleEngine
{
    SampleStore store;
    std::array<juce::AudioBuffer<float>, kNumDrumChannels> channels;
    juce::AudioBuffer<float> reference;
    juce::AudioBuffer<float> lastPreview;
    int previews = 0, previewStops = 0;
    bool lastFeedsAnalyser = false;
    std::array<juce::AudioBuffer<float>, kNumDrumChannels> rows;

    SampleStore& getSampleStore() noexcept override { return store; }
    const SampleStore& getSampleStore() const noexcept override { return store; }
    double getEngineSampleRate() const noexcept override { return rate; }
    const juce::AudioBuffer<float>& getChannelAudio (int channel) const override
    {
        static const juce::AudioBuffer<float> none;
        return juce::isPositiveAndBelow (channel, kNumDrumChannels) ? channels[(size_t) channel] : none;
    }
    const juce::AudioBuffer<float>& getReferenceAudio() const noexcept override { return reference; }
    void setPatternRowSample (int row, const juce::AudioBuffer<float>& buffer) override
    {
        if (juce::isPositiveAndBelow (row, kNumDrumChannels))
            rows[(size_t) row].makeCopyOf (buffer);
    }
    void setPatternRowSamples (const std::array<juce::AudioBuffer<float>, kNumDrumChannels>& buffers) override
    {
        for (size_t r = 0; r < rows.size(); ++r)
            rows[r].makeCopyOf (buffers[r]);
    }
    void playPreviewBuffer (const juce::AudioBuffer<float>& buffer, bool feedsAnalyser) override
    {
        ++previews;
        lastPreview.makeCopyOf (buffer);
        lastFeedsAnalyser = feedsAnalyser;
    }
    void stopPreviewBuffer() override { ++previewStops; }
};

// A decaying 70 Hz tone, a quarter of a second long.
juce::AudioBuffer<float> kickSound()
{
    juce::AudioBuffer<float> b (1, (int) (0.25 * rate));
    for (int i = 0; i < b.getNumSamples(); ++i)
    {
        const double t = i / rate;
        b.setSample (
            0, i, (float) (0.8 * std::exp (-t / 0.05) * std::sin (2.0 * juce::MathConstants<double>::pi * 70.0 * t)));
    }
    return b;
}

struct Bench
{
    RecordingSampleEngine engine;
    TrackAnalysis analysis;
    FakeEditorServices fakes;
    SampleExtractorComponent panel{ &fakes.dialogs, &fakes.drag };
    SampleExtractorController controller{ engine, analysis, panel, fakes.dialogs };

    Bench()
    {
        // Four seconds: the kick channel holds a ramp (so a cut shows where it came from),
        // the reference stem is silent; the store holds an analysed kick.
        auto& kick = engine.channels[(size_t) DrumChannel::Kick];
        kick.setSize (1, (int) (4.0 * rate));
        for (int i = 0; i < kick.getNumSamples(); ++i)
            kick.setSample (0, i, (float) i / (float) kick.getNumSamples());
        engine.reference.setSize (1, (int) (4.0 * rate));
        engine.reference.clear();
        engine.store.storeBestSample ("Kick", kickSound());
        engine.store.storeVersionSamples ("Kick", { kickSound() });
        engine.store.keepWorkingAsOriginal();

        panel.setBounds (0, 0, 1400, 900);
        controller.bindPanel();
    }
};
}

TEST (SampleExtractorControllerEngine, APreviewPlaysOnTheEnginesVoiceAndAMissingSampleStopsIt)
{
    Bench b;
    ASSERT_TRUE (b.controller.isSampleAvailable ("Kick"));
    EXPECT_FALSE (b.controller.isSampleAvailable ("Snare"));

    b.controller.previewExtractedSample ("Kick", true);
    EXPECT_EQ (b.engine.previews, 1);
    EXPECT_TRUE (b.engine.lastFeedsAnalyser);
    EXPECT_GT (b.engine.lastPreview.getNumSamples(), 0);
    EXPECT_GT (b.engine.lastPreview.getMagnitude (0, b.engine.lastPreview.getNumSamples()), 0.1f);
    EXPECT_EQ (b.panel.currentSampleName, "Kick");
    EXPECT_FALSE (b.panel.sampleMissing);

    b.controller.previewExtractedSample ("Snare", true);
    EXPECT_EQ (b.engine.previews, 1);
    EXPECT_EQ (b.engine.previewStops, 1);
    EXPECT_TRUE (b.panel.sampleMissing);

    // The panel's own one-shots go to the same voice; an empty one does not.
    b.panel.onPlayBuffer (kickSound(), false);
    EXPECT_EQ (b.engine.previews, 2);
    EXPECT_FALSE (b.engine.lastFeedsAnalyser);
    b.panel.onPlayBuffer (juce::AudioBuffer<float>(), true);
    EXPECT_EQ (b.engine.previews, 2);
}

TEST (SampleExtractorControllerEngine, TheInspectedHitIsCutFromTheEnginesChannelAudio)
{
    Bench b;
    b.panel.instrumentCombo.setSelectedId (1, juce::dontSendNotification);   // Kick
    b.controller.loadInspectedHit (2.0);

    const auto& kick = b.engine.channels[(size_t) DrumChannel::Kick];
    const int first = (int) std::trunc ((2.0 - b.panel.capturePreMs / 1000.0) * rate);
    const int last = (int) std::trunc ((2.0 + b.panel.capturePostMs / 1000.0) * rate);
    ASSERT_EQ (b.panel.hitAudio.getNumSamples(), last - first);
    EXPECT_FLOAT_EQ (b.panel.hitAudio.getSample (0, 0), kick.getSample (0, first));
    EXPECT_FLOAT_EQ (b.panel.hitAudio.getSample (0, last - first - 1), kick.getSample (0, last - 1));
    EXPECT_DOUBLE_EQ (b.panel.inspectedHitTime, 2.0);

    // A channel without audio of its own is cut from the reference stem (silent here).
    b.panel.instrumentCombo.setSelectedId (2, juce::dontSendNotification);   // Snare
    b.controller.loadInspectedHit (1.0);
    EXPECT_EQ (b.panel.hitAudio.getMagnitude (0, b.panel.hitAudio.getNumSamples()), 0.0f);
}

TEST (SampleExtractorControllerEngine, ResetOfThePadsRestoresTheEnginesAnalysedSamples)
{
    Bench b;
    b.engine.store.remove ("Kick");
    ASSERT_FALSE (b.controller.isSampleAvailable ("Kick"));

    b.panel.onPadsReset();
    EXPECT_TRUE (b.controller.isSampleAvailable ("Kick"));
    ASSERT_EQ (b.engine.store.working().bestSamples.count ("Kick"), 1u);
    EXPECT_EQ (b.engine.store.working().bestSamples.at ("Kick").getNumSamples(), kickSound().getNumSamples());
    // The pattern rows get the restored samples.
    EXPECT_GT (b.engine.rows[(size_t) InstrumentTable::index (PatternRow::Kick)].getNumSamples(), 0);
}
