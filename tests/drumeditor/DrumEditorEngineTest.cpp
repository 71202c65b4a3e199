/*
 * Joins the drum editor to a real processor without a window and checks what comes out at the far
 * end. Lane faders, mutes and solos are followed into channel gains and rendered audio, the
 * summary grid into counted impulses, and edited hits into the saved analysis file. The audio
 * tests use signals that can be read back exactly: constant levels that identify the channels, and
 * one-sample clicks that can be counted. The processor must be prepared before it renders, and
 * lanes must be bound before their controls have any effect.
 */
#include "LaneTestSupport.h"
#include "drumeditor/LaneSessionCommit.h"
#include "drumeditor/ui/DrumEditorEngineBinding.h"
#include "drumeditor/PatternSummaryModel.h"
#include "EngineOnlySummaryHost.h"
#include "engine/TessikAudioProcessor.h"
#include "engine/UserEditsSave.h"
#include "support/FixtureTrackFolder.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"

using namespace LaneTest;

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 512;

void prepare (TessikAudioProcessor& p)
{
    p.setRateAndBufferSizeDetails (rate, block);
    p.prepareToPlay (rate, block);
}

// Renders 12 blocks, 6144 frames or 128 ms at this rate, so that a gain change has time to settle,
// then reads one left sample near the end of the last block.
float settledLeft (TessikAudioProcessor& p)
{
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    for (int i = 0; i < 12; ++i)
        p.processBlock (buffer, midi);
    return buffer.getSample (0, block - 10);
}

// Each channel plays a constant of its own power of two, so the output says which sound.
struct NineChannels
{
    // Declared before the processor, so the folder with the loaded files is destroyed after it.
    TestSandbox box;
    TessikAudioProcessor processor;
    float unit = 0.0f;

    NineChannels()
    {
        prepare (processor);
        // The main audio file is silent, so what is heard comes from the drum channels alone.
        juce::AudioBuffer<float> silence (1, (int) (20.0 * rate));
        silence.clear();
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE (TestAudio::write (box.file ("clock.wav"), silence, rate, 32));
        EXPECT_TRUE (processor.loadAudioFile (box.file ("clock.wav").getFullPathName()));
        std::array<juce::String, 9> paths;
        for (int ch = 0; ch < 9; ++ch)
        {
            juce::AudioBuffer<float> dc (1, (int) (20.0 * rate));
            // Channel 0 plays 1/1024 and channel 8 plays 256/1024. All nine together reach
            // 511/1024, about half of full scale.
            juce::FloatVectorOperations::fill (dc.getWritePointer (0), (float) (1 << ch) / 1024.0f, dc.getNumSamples());
            const auto f = box.file ("ch" + juce::String (ch) + ".wav");
            EXPECT_TRUE (TestAudio::write (f, dc, rate, 32));
            paths[(size_t) ch] = f.getFullPathName();
        }
        processor.loadDrumChannels (paths);
        processor.setDrumMode (true);
        processor.setPlaying (true);
        // The nine powers of two add up to 511, so this is the output level of channel 0.
        // Measuring it takes in any gain common to all channels.
        unit = settledLeft (processor) / 511.0f;   // all nine sound before any mute is pushed
    }

    // Turns the level into a bit mask: channels 0 and 2 alone give 1 + 4 = 5 units, which is mask
    // 5. Each call renders another 12 blocks, so changes made just before it are included.
    int soundingMask() { return juce::roundToInt (settledLeft (processor) / unit); }
};

// The summary page's engine half on the processor. What the editor's row-sample rendering
// does after every grid it sends: an impulse for the kick and the snare rows.
struct ProcessorHost : EngineOnlySummaryHost
{
    TessikAudioProcessor& processor;
    // Held by reference, so the buffer must outlive the host.
    const juce::AudioBuffer<float>& rowSample;

    ProcessorHost (TessikAudioProcessor& p, const juce::AudioBuffer<float>& sample)
        : EngineOnlySummaryHost (p, p)
        , processor (p)
        , rowSample (sample)
    {
    }

    void renderRowSamples() override
    {
        processor.setPatternRowSample (0, rowSample);   // KICK
        processor.setPatternRowSample (1, rowSample);   // SNARE
    }
};

void click (juce::Button& b)
{
    // Flips the state silently and then calls the handler directly, so it runs once and at once,
    // with no message loop. The button must already have an onClick handler.
    b.setToggleState (! b.getToggleState(), juce::dontSendNotification);
    b.onClick();
}
}

TEST (DrumEditorEngine, EachLaneDrivesItsOwnChannelWhateverItsPlaceOnScreen)
{
    TessikAudioProcessor processor;
    DrumEditorComponent editor;
    DrumEditorEngineBinding::bindLanes (editor, processor);
    for (int i = 0; i < 9; ++i)
    {
        auto& lane = editor.lane (i);
        // Lanes with a disabled fader are left out of the gain check.
        if (! lane.volFader.isEnabled())
            continue;
        // Each lane gets its own value, from 0.1 upwards, so a fader wired to another lane's
        // channel shows up. The synchronous notification lets the gain be read on the next lines.
        lane.volFader.setValue (0.1 + 0.1 * i, juce::sendNotificationSync);
        const int ch = InstrumentTable::channelIndexForLaneName (lane.name());
        EXPECT_FLOAT_EQ (processor.getChannelGain (ch), (float) (0.1 + 0.1 * i)) << lane.name();
    }
    EXPECT_EQ (DrumEditorEngineBinding::channelOfLane (editor.lane (LaneOrder::Toms)), 3);
    EXPECT_EQ (DrumEditorEngineBinding::channelOfLane (editor.lane (LaneOrder::Clap)), 6);
    EXPECT_EQ (DrumEditorEngineBinding::channelOfLane (editor.lane (LaneOrder::OpenHat)), 4);
}

TEST (DrumEditorEngine, MuteAndSoloOfAllNinePairsReachTheEngine)
{
    NineChannels n;
    // soundingMask() divides by unit, so a silent start has to stop the test here.
    ASSERT_GT (n.unit, 0.0f);
    DrumEditorComponent editor;
    DrumEditorEngineBinding::bindLanes (editor, n.processor);
    DrumEditorEngineBinding::pushLaneMuteSolo (editor, n.processor);
    // 511 without bit 8 is 255.
    const int allButShaker = 511 & ~(1 << 8);
    EXPECT_EQ (n.soundingMask(), allButShaker) << "the shaker lane starts muted";

    // Stops before channel 8, since the shaker's starting mute would turn the first click the
    // other way.
    for (int ch = 0; ch < 8; ++ch)
    {
        auto& lane = editor.laneForChannel (InstrumentTable::channelAt (ch));
        // Each button is clicked twice so that the next channel starts from the same state. For
        // channel 3, mute leaves 255 - 8 = 247 and solo leaves 8.
        click (lane.muteButton);
        EXPECT_EQ (n.soundingMask(), allButShaker & ~(1 << ch)) << "mute " << lane.name();
        click (lane.muteButton);
        click (lane.soloButton);
        EXPECT_EQ (n.soundingMask(), 1 << ch) << "solo " << lane.name();
        click (lane.soloButton);
        EXPECT_EQ (n.soundingMask(), allButShaker) << lane.name();
    }
    // Two solos at once.
    click (editor.laneForChannel (DrumChannel::Snare).soloButton);
    click (editor.laneForChannel (DrumChannel::Clap).soloButton);
    // Solos add up: snare and clap give 2 + 64 = 66.
    EXPECT_EQ (n.soundingMask(), (1 << 1) | (1 << 6));
}

TEST (DrumEditorEngine, PatternRowsArePushedWithMutedRowsSilent)
{
    TessikAudioProcessor processor;
    prepare (processor);
    processor.setBpm (120.0);
    juce::AudioBuffer<float> impulse (1, 1);
    // The sound is one sample long, so each hit leaves a single loud sample and counting samples
    // counts hits.
    impulse.setSample (0, 0, 1.0f);
    ProcessorHost host (processor, impulse);
    PatternSummaryModel model (host);

    ArchetypePattern p;
    p.kick = { 0 };
    p.snare = { 1920 };
    p.timeSigBars = 1;
    model.receiveArchetypePatterns ({ p });
    auto countHits = [&]
    {
        // Playback is forced off first, so the toggle that follows is sure to turn it on.
        processor.setPatternPlaying (false);
        model.togglePatternPlayback();   // on, from step 0
        int hits = 0;
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        // A bar at 120 BPM lasts 2 s or 96000 frames. That gives 187 whole blocks, less 2 makes
        // 185, or 94720 frames, so the kick of the next pass is not counted.
        for (int i = 0; i < (int) (2.0 * rate) / block - 2; ++i)   // just under one bar
        {
            processor.processBlock (buffer, midi);
            for (int s = 0; s < block; ++s)
                if (std::abs (buffer.getSample (0, s)) > 0.01f)
                    ++hits;
        }
        model.togglePatternPlayback();   // off
        return hits;
    };
    EXPECT_EQ (countHits(), 2);
    // The flag is written directly, so the grid is sent by hand afterwards. Row 1 is the snare,
    // which leaves only the kick's hit.
    model.rowMuted[1] = true;
    model.sendSummaryGridToProcessor();
    EXPECT_EQ (countHits(), 1) << "a muted row is sent empty";
}

TEST (DrumEditorEngine, HitsEditedInALaneReachTheAnalysisFileAndMarkUnsaved)
{
    TestSandbox box;
    FixtureTrackFolder fixture (box.root());
    fixture.writeAll();

    DrumEditorComponent editor;
    editor.setBounds (0, 0, 1200, 900);
    TrackAnalysis analysis;
    UserEdits edits;
    bool unsaved = false;
    // What the editor's commit does on every change of the drum editor.
    editor.onChange = [&]
    {
        // One snapshot feeds both targets, so the analysis and the user edits always describe the
        // same state of the lanes.
        const auto lanes = editor.snapshot();
        LaneSessionCommit::commitToAnalysis (lanes, analysis);
        LaneSessionCommit::commitToUserEdits (lanes, edits);
        unsaved = true;
    };
    editor.setTempoInfo (120.0, fixture.seconds(), 0.0, nullptr);
    for (int ch = 0; ch < 9; ++ch)
    {
        juce::Array<double> times;
        for (double t : FixtureTrackFolder::defaultHitTimes()[(size_t) ch])
            times.add (t);
        editor.laneForChannel (InstrumentTable::channelAt (ch)).setHits (times);
    }
    // Loading hits from outside must not count as an edit; only the user's own changes may call
    // onChange.
    ASSERT_FALSE (unsaved);

    auto& toms = editor.laneForChannel (DrumChannel::Toms);
    // At 120 BPM a sixteenth lasts 0.125 s. 1.2 / 0.125 is 9.6, and the hit goes to the start of
    // step 9, at 1.125 s, although 1.25 s is nearer.
    press (toms, 1.2);   // add a hit on the sixteenth at 1.125 s
    release (toms, 1.2);
    EXPECT_TRUE (unsaved) << "a released add is committed";
    ASSERT_EQ (analysis.channelPeaks[3].size(), 3);
    // The hit was added last but stands first in the list.
    EXPECT_DOUBLE_EQ (analysis.channelPeaks[3][0], 1.125);

    // Cleared so that the next check proves the delete was committed by itself.
    unsaved = false;
    auto& kick = editor.laneForChannel (DrumChannel::Kick);
    // No release follows: a delete is committed on the press, and 1.26 is close enough to pick the
    // hit at 1.25.
    press (kick, 1.26, right());   // delete the kick hit at 1.25 s
    EXPECT_TRUE (unsaved) << "a right-click delete is committed";
    EXPECT_EQ (analysis.channelPeaks[0], (juce::Array<double>{ 0.25, 2.25, 3.25 }));

    // The file is written from the user edits, not from the analysis, so this also tests the
    // second commit.
    const auto result = saveEditsToAnalysisFile (fixture.folder(), buildUserEditsJson (edits), 120.0);
    ASSERT_TRUE (result.saved) << result.failureMessage;

    // Read back from disk, so the checks below see what was really stored.
    const auto json = juce::JSON::parse (fixture.analysisFile());
    const auto& lanes = json["user_edits"]["editor_lanes"];
    ASSERT_TRUE (lanes.isArray()) << juce::JSON::toString (json).substring (0, 400);
    // The saved lanes are in channel order.
    const auto& peaks = lanes[InstrumentTable::index (DrumChannel::Toms)]["peaks"];
    ASSERT_EQ (peaks.size(), 3);
    EXPECT_DOUBLE_EQ ((double) peaks[0]["time"], 1.125);
    EXPECT_TRUE ((bool) peaks[0]["user"]);
    // A sixteenth is a quarter of a beat, so the step the hit was placed on is stored as 0.25.
    EXPECT_DOUBLE_EQ ((double) peaks[0]["grid"], 0.25);
    // The deleted kick hit must be missing from the file as well, which leaves three.
    EXPECT_EQ (lanes[InstrumentTable::index (DrumChannel::Kick)]["peaks"].size(), 3);
}
