// The drum editor's lanes and the summary page bound to small engines of the test's own,
// not the processor: everything they do reaches the engine through the narrow interfaces.
#include "drumeditor/ui/DrumEditorEngineBinding.h"
#include "drumeditor/PatternSummaryModel.h"
#include "EngineOnlySummaryHost.h"
#include <gtest/gtest.h>

namespace
{
// A mixer that keeps the last value of every drum channel's setting.
struct RecordingMixer : MixerEngine
{
    struct Channel
    {
        bool mute = false, solo = false;
        float gain = -1.0f, pan = -2.0f, threshold = -1.0f, attackMs = -1.0f, releaseMs = -1.0f;
        int envelopeSize = -1;
    };
    std::array<Channel, kNumDrumChannels> channels;
    int muteSoloCalls = 0, stemCalls = 0;

    Channel& at (int ch) { return channels.at ((size_t) ch); }

    void setStemMix (int, bool, float, float) override { ++stemCalls; }
    void setChannelMuteSolo (int ch, bool mute, bool solo) override
    {
        at (ch).mute = mute;
        at (ch).solo = solo;
        ++muteSoloCalls;
    }
    void setChannelGain (int ch, float g) override { at (ch).gain = g; }
    void setChannelPan (int ch, float p) override { at (ch).pan = p; }
    void setGateThreshold (int ch, float t) override { at (ch).threshold = t; }
    void setGateAttackRelease (int ch, float a, float r) override
    {
        at (ch).attackMs = a;
        at (ch).releaseMs = r;
    }
    void setChannelEnvelope (int ch, const juce::Array<double>& values) override
    {
        at (ch).envelopeSize = values.size();
    }
};

struct RecordingPlayer : PatternPlayerEngine
{
    PatternGrid grid;
    int length = 32, grids = 0;
    bool playing = false;
    double position = 0.0;

    void setPattern (const PatternGrid& g) override
    {
        grid = g;
        ++grids;
    }
    void setPatternLength (int steps) override { length = steps; }
    int getPatternLength() const noexcept override { return length; }
    void setPatternPlaying (bool on) override { playing = on; }
    bool isPatternPlaying() const noexcept override { return playing; }
    double getPatternPosition() const noexcept override { return position; }
};

struct RecordingTransport : TransportEngine
{
    bool playing = false, loop = false, drumMode = false, metronome = false;
    double position = 0.0, loopStart = 0.0, loopEnd = 0.0, bpm = 0.0;

    void setPlaying (bool play) override { playing = play; }
    bool isTransportPlaying() const noexcept override { return playing; }
    void stopAll() override { playing = false; }
    void seek (double seconds) override { position = seconds; }
    double getPosition() const override { return position; }
    bool isSeekFadePending() const noexcept override { return false; }
    void setLoopRegion (bool enabled, double start, double end) override
    {
        loop = enabled;
        loopStart = start;
        loopEnd = end;
    }
    void setDrumMode (bool on) override { drumMode = on; }
    bool isDrumMode() const noexcept override { return drumMode; }
    void setBpm (double b) override { bpm = b; }
    void setMetronome (bool on, const juce::Array<double>&, double) override { metronome = on; }
    void setMetronomeVolume (float) override {}
    bool isMetronomeOn() const noexcept override { return metronome; }
    float getMetronomeVolume() const noexcept override { return 1.0f; }
    void triggerAuditionClick() override {}
};

void click (juce::Button& b)
{
    b.setToggleState (! b.getToggleState(), juce::dontSendNotification);
    b.onClick();
}
}

TEST (DrumEditorFakeEngine, EachLanesControlsReachItsOwnChannelOfTheMixer)
{
    DrumEditorComponent editor;
    RecordingMixer mixer;
    DrumEditorEngineBinding::bindLanes (editor, mixer);

    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        auto& lane = editor.laneForChannel (InstrumentTable::channelAt (ch));
        SCOPED_TRACE (lane.name().toStdString());
        if (lane.volFader.isEnabled())
        {
            lane.volFader.setValue (0.05 * (ch + 1), juce::sendNotificationSync);
            EXPECT_FLOAT_EQ (mixer.at (ch).gain, (float) (0.05 * (ch + 1)));
            lane.panFader.setValue (0.1 * ch - 0.45, juce::sendNotificationSync);
            EXPECT_FLOAT_EQ (mixer.at (ch).pan, (float) (0.1 * ch - 0.45));
        }
        lane.setOnsetEnvelope ({ 0.1, 0.5, 0.2, 0.9 });
        EXPECT_EQ (mixer.at (ch).envelopeSize, 4);

        // "M" and "S": every press pushes all nine pairs, this lane's at its own channel.
        const int before = mixer.muteSoloCalls;
        const bool wasMuted = lane.muteButton.getToggleState();
        click (lane.muteButton);
        EXPECT_EQ (mixer.muteSoloCalls - before, kNumDrumChannels);
        EXPECT_EQ (mixer.at (ch).mute, ! wasMuted);
        click (lane.muteButton);
        EXPECT_EQ (mixer.at (ch).mute, wasMuted);
        click (lane.soloButton);
        for (int other = 0; other < kNumDrumChannels; ++other)
            EXPECT_EQ (mixer.at (other).solo, other == ch) << other;
        click (lane.soloButton);
        EXPECT_FALSE (mixer.at (ch).solo);
    }
    EXPECT_EQ (mixer.stemCalls, 0) << "the lanes leave the stems alone";
}

TEST (DrumEditorFakeEngine, TheLanesMixIsRestoredOnTheMixer)
{
    DrumEditorComponent editor;
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        auto& lane = editor.laneForChannel (InstrumentTable::channelAt (ch));
        lane.model.threshold = 0.1f + 0.05f * (float) ch;
        lane.muteButton.setToggleState (ch == 5, juce::dontSendNotification);
        lane.soloButton.setToggleState (ch == 2, juce::dontSendNotification);
    }
    // Something else (an audition) left every gate open and every channel but one muted.
    RecordingMixer mixer;
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        mixer.setGateThreshold (ch, 0.0f);
        mixer.setChannelMuteSolo (ch, ch != 7, ch == 7);
    }

    DrumEditorEngineBinding::restoreLaneMix (editor, mixer);
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        EXPECT_FLOAT_EQ (mixer.at (ch).threshold, 0.1f + 0.05f * (float) ch) << ch;
        EXPECT_EQ (mixer.at (ch).mute, ch == 5) << ch;
        EXPECT_EQ (mixer.at (ch).solo, ch == 2) << ch;
    }
}

TEST (DrumEditorFakeEngine, ThePatternPreviewDrivesThePlayerAndTheAudioLoopTheTransport)
{
    RecordingPlayer player;
    RecordingTransport transport;
    EngineOnlySummaryHost host (player, transport);
    PatternSummaryModel model (host);

    ArchetypePattern p;
    p.kick = { 0 };
    p.snare = { 1920 };
    p.timeSigBars = 1;
    p.firstBarStart = 1.0;
    p.firstBarEnd = 3.0;
    model.receiveArchetypePatterns ({ p });

    // MIDI: the grid goes to the pattern player, which starts; the song stays stopped.
    transport.playing = true;
    model.togglePatternPlayback();
    EXPECT_TRUE (player.playing);
    EXPECT_FALSE (transport.playing);
    EXPECT_GT (player.grids, 0);
    EXPECT_GT (player.grid.get (InstrumentTable::index (PatternRow::Kick), 0), 0);
    EXPECT_EQ (player.grid.get (InstrumentTable::index (PatternRow::Kick), 1), 0);
    player.position = 5.75;
    EXPECT_EQ (host.currentPatternStep(), 5);
    model.togglePatternPlayback();
    EXPECT_FALSE (player.playing);

    // AUDIO: the song loops over the pattern's first bar, from its start.
    model.setMidiMode (false);
    model.togglePatternPlayback();
    EXPECT_TRUE (transport.playing);
    EXPECT_TRUE (transport.loop);
    EXPECT_DOUBLE_EQ (transport.loopStart, 1.0);
    EXPECT_DOUBLE_EQ (transport.loopEnd, 3.0);
    EXPECT_DOUBLE_EQ (transport.position, 1.0);
    model.togglePatternPlayback();
    EXPECT_FALSE (transport.playing);
}
