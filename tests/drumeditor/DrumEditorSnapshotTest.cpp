#include "LaneTestSupport.h"
#include "drumeditor/PatternSummaryModel.h"
#include "drumeditor/ui/DrumEditorComponent.h"
#include "drumeditor/ui/HorizontalMeter.h"
#include "drumeditor/ui/VolumeMeter.h"
#include "editor/paint/EditorPainter.h"
#include "support/FixtureTrackFolder.h"
#include "support/Snapshots.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include <memory>

namespace
{
// The page's host for a picture: nothing to play or save, and no sample for the ride.
struct NoRideHost : PatternSummaryHost
{
    void setPattern (const PatternGrid&) override {}
    void renderRowSamples() override {}
    void setPatternPlaying (bool) override {}
    void setPatternLength (int) override {}
    int currentPatternStep() override { return 0; }
    void setPlaying (bool) override {}
    void setLoopRegion (bool, double, double) override {}
    void seek (double) override {}
    double position() override { return 0.0; }
    void setPlaybackRegion (double, double) override {}
    void setPatternLoopShown (bool) override {}
    void markUnsaved() override {}
    void showWarning (const juce::String&, const juce::String&) override {}
    void computeArchetypePatterns (int) override {}
    bool isSampleAvailable (const juce::String& instrument) override { return instrument != "Ride"; }
    void changed() override {}
};

// A rough onset envelope of a channel's audio: the rise of the rectified level per frame.
juce::Array<double> onsetEnvelopeOf (const juce::AudioBuffer<float>& audio, double rate)
{
    juce::Array<double> env;
    const double frame = 512.0 / 96000.0;
    const int frames = (int) (audio.getNumSamples() / rate / frame);
    double previous = 0.0;
    for (int f = 0; f < frames; ++f)
    {
        const int a = (int) (f * frame * rate), b = juce::jmin (audio.getNumSamples(), (int) ((f + 1) * frame * rate));
        double level = 0.0;
        for (int i = a; i < b; ++i)
            level = juce::jmax (level, (double) std::abs (audio.getSample (0, i)));
        env.add (juce::jmax (0.0, level - previous));
        previous = level;
    }
    return env;
}

struct LoadedFixture
{
    TestSandbox box;
    FixtureTrackFolder fixture{ box.root() };
    std::vector<std::unique_ptr<LaneTest::Thumbnail>> thumbs;

    LoadedFixture() { fixture.writeAll(); }

    void load (DrumEditorComponent& editor)
    {
        juce::Array<double> beats;
        for (double t = 0.0; t < fixture.seconds() + 0.01; t += 0.5)
            beats.add (t);
        editor.setTempoInfo (120.0, fixture.seconds(), 0.0, &beats);
        editor.setProjectName ("Fixture Song");
        for (int ch = 0; ch < 9; ++ch)
        {
            auto& lane = editor.laneForChannel (InstrumentTable::channelAt (ch));
            double fileRate = 0.0;
            const auto audio = TestAudio::read (
                fixture.drumFolder().getChildFile (FixtureTrackFolder::defaultChannelFileName (ch)), &fileRate);
            thumbs.push_back (std::make_unique<LaneTest::Thumbnail> (audio, fileRate));
            lane.setWaveformSource (&thumbs.back()->thumb);
            juce::Array<double> times;
            for (double t : FixtureTrackFolder::defaultHitTimes()[(size_t) ch])
                times.add (t);
            lane.setHits (times);
            lane.setOnsetEnvelope (onsetEnvelopeOf (audio, fileRate));
        }
        // Two user hits on the kick lane, one on a triplet.
        auto& kick = editor.laneForChannel (DrumChannel::Kick);
        auto hits = kick.model.hits;
        hits.add ({ 1.75, true, 0.25 });
        hits.add ({ 2.0 + 1.0 / 6.0, true, 1.0 / 3.0 });
        kick.replaceHits (hits);
        editor.setPlayhead (1.6);
    }

    void detach (DrumEditorComponent& editor)
    {
        for (int i = 0; i < DrumEditorComponent::numLanes; ++i)
            editor.lane (i).setWaveformSource (nullptr);
    }
};
}

TEST (DrumEditorSnapshot, EditorWithAFixtureTrack)
{
    LoadedFixture f;
    DrumEditorComponent editor;
    editor.toolbarHeight = 44;
    editor.setBounds (0, 0, 1400, 1100);
    f.load (editor);
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    const auto file = Snapshots::write ("drumeditor", "drum_editor", image);
    EXPECT_TRUE (file.existsAsFile());

    // The kick lane sits at the top of the lane stack, the shaker lane below the toms.
    const auto kickBounds =
        editor.getLocalArea (&editor.lane (LaneOrder::Kick), editor.lane (LaneOrder::Kick).getLocalBounds());
    EXPECT_TRUE (Snapshots::hasInk (image, kickBounds.withTrimmedLeft (170)));

    // Scrolled to the bottom: the toms and the unavailable shaker lane.
    editor.viewport.setViewPosition (0, 10000);
    const auto bottom = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    Snapshots::write ("drumeditor", "drum_editor_bottom", bottom);
    auto& shaker = editor.lane (LaneOrder::Shaker);
    const auto shakerArea = editor.getLocalArea (&shaker, shaker.getLocalBounds());
    EXPECT_TRUE (Snapshots::hasInk (bottom, shakerArea.withTrimmedLeft (170).withHeight (60)));

    // One lane on its own, at twice the pixel density.
    auto& snare = editor.laneForChannel (DrumChannel::Snare);
    Snapshots::write ("drumeditor", "lane_snare_2x",
                      snare.createComponentSnapshot (snare.getLocalBounds(), true, 2.0f));
    f.detach (editor);
}

TEST (DrumEditorSnapshot, PatternSummaryWithMinedPatterns)
{
    LoadedFixture f;
    DrumEditorComponent editor;
    editor.setBounds (0, 0, 1400, 1100);
    f.load (editor);

    NoRideHost host;
    PatternSummaryModel model{ host };
    editor.onArchetypePatterns = [&] (const std::vector<ArchetypePattern>& p)
    {
        model.patternBars = editor.patternBars;
        model.receiveArchetypePatterns (p);
    };
    model.refreshSummaryInstrumentButtons (true);
    editor.computeArchetypePatterns (1);
    ASSERT_FALSE (model.currentPatterns.empty());
    model.gridClicked (3, 14, false);
    model.gridClicked (3, 14, false);   // two sub-hits
    model.previewStep = 4;

    // The page's grid as the editor paints it from the model, rows in the buttons' order.
    EditorPaintState state;
    state.grid = model.summaryGrid;
    state.rowMutes = model.rowMuted;
    state.rowOrder = model.summaryButtonOrder();
    state.page = model.page;
    state.playingStep = model.previewStep;
    const juce::Rectangle<int> area (0, 0, 560, 420);
    juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xFF0B0C10));
        EditorPainter::paintSummaryGrid (g, state, area);
    }
    Snapshots::write ("drumeditor", "pattern_summary", image);
    const auto cells = EditorPaintRules::summaryGridLayout (area, state.rowOrder).cells;
    EXPECT_TRUE (Snapshots::hasInk (image, cells[0][0].getUnion (cells[8][15]).toNearestInt()));
    // The RIDE row has no sample: it is shown last before SHAKER, and muted.
    EXPECT_EQ (state.rowOrder[7], (int) PatternRow::Ride);
    EXPECT_TRUE (model.rowMuted[(size_t) PatternRow::Ride]);
    EXPECT_TRUE (model.label.startsWith ("1/")) << model.label;
    f.detach (editor);
}

TEST (DrumEditorSnapshot, Meters)
{
    juce::Image sheet (juce::Image::ARGB, 420, 120, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xFF0B0C10));
    const float levels[] = { 0.0f, 0.1f, 1.0f, 2.0f };
    for (int i = 0; i < 4; ++i)
    {
        HorizontalMeter m;
        m.setBounds (0, 0, 200, 21);
        m.levelL = levels[i];
        m.levelR = levels[i] * 0.5f;
        m.peakL = levels[i] * 1.2f;
        m.peakR = levels[i] * 0.8f;
        juce::Graphics::ScopedSaveState s (g);
        g.setOrigin (10, 10 + 26 * i);
        m.paint (g);
    }
    for (int i = 0; i < 4; ++i)
    {
        VolumeMeter v;
        v.setBounds (0, 0, 40, 100);
        for (int k = 0; k < 30; ++k)
            v.advance (levels[i] * 0.5f);
        juce::Graphics::ScopedSaveState s (g);
        g.setOrigin (230 + 46 * i, 10);
        v.paint (g);
    }
    Snapshots::write ("drumeditor", "meters", sheet);
}

TEST (DrumEditorSnapshot, LaneEnvelopeGateAndThreshold)
{
    TrackLaneComponent lane ("OPEN HAT");
    LaneTest::prepare (lane);
    lane.resized();
    juce::Array<double> env;
    for (int f = 0; f < 800; ++f)
    {
        const double t = f * 512.0 / 96000.0;
        double v = 0.02;
        for (double c : { 0.6, 1.4, 2.1, 3.3 })
            v += std::exp (-std::pow ((t - c) / 0.05, 2.0)) * (c == 2.1 ? 0.2 : 1.0);
        env.add (v);
    }
    lane.setOnsetEnvelope (env);
    lane.setHits ({ 0.6, 1.4, 2.1, 3.3 });
    lane.model.threshold = 0.3f;
    lane.attackKnob.setValue (20.0, juce::sendNotificationSync);
    lane.releaseKnob.setValue (120.0, juce::sendNotificationSync);
    juce::Image image (juce::Image::ARGB, 1000, 200, true);
    {
        juce::Graphics g (image);
        lane.paint (g);
    }
    Snapshots::write ("drumeditor", "lane_gate", image);
    // Below the threshold at 2.1 s the weaker hit is not drawn: no red dot in its column.
    const auto l = LaneRenderLayout::make (0, 0, 1000, 200);
    const int x21 = l.x0 + (int) (2.1 / 4.0 * l.bw);
    bool red = false;
    for (int y = l.onset.y; y < l.onset.bottom(); ++y)
        for (int dx = -2; dx <= 2; ++dx)
        {
            const auto p = image.getPixelAt (x21 + dx, y);
            red = red || (p.getRed() > 200 && p.getGreen() < 60 && p.getBlue() < 60);
        }
    EXPECT_FALSE (red);
}

namespace
{
// A ten-minute snare channel with 2,000 hits (every 0.3 s, a little jitter, varied
// strengths), its waveform and envelope, and a few user hits: the lane the zoomed-out
// drawing has to keep readable.
struct LongTrackLane
{
    static constexpr double seconds = 600.0;
    static constexpr double rate = 11025.0;
    juce::AudioFormatManager formats;
    juce::AudioThumbnailCache cache{ 2 };
    juce::AudioThumbnail thumb{ 256, formats, cache };
    TrackLaneComponent lane{ "SNARE" };

    LongTrackLane()
    {
        juce::Random random (7);
        juce::Array<double> times;
        for (int i = 0; i < 2000; ++i)
            times.add (i * 0.3 + random.nextDouble() * 0.02);
        juce::AudioBuffer<float> audio (1, (int) (seconds * rate));
        audio.clear();
        const int frames = (int) (seconds / (512.0 / 96000.0));
        juce::Array<double> env;
        env.insertMultiple (0, 0.0, frames);
        for (double t : times)
        {
            const float level = 0.2f + 0.8f * random.nextFloat();
            const int s = (int) (t * rate);
            for (int k = 0; k < 300 && s + k < audio.getNumSamples(); ++k)
                audio.setSample (0, s + k, level * (float) std::exp (-k / 60.0) * (k % 2 == 0 ? 1.0f : -1.0f));
            const int f = (int) (t / (512.0 / 96000.0));
            for (int k = 0; k < 6 && f + k < frames; ++k)
                env.set (f + k, level * std::exp (-k * 0.7));
        }
        for (int f = 0; f < frames; ++f)
            if (env[f] == 0.0)
                env.set (f, random.nextDouble() * 0.03);
        thumb.reset (1, rate, audio.getNumSamples());
        thumb.addBlock (0, audio, 0, audio.getNumSamples());

        lane.setBounds (0, 0, 1400, 200);
        lane.resized();
        lane.setHits (times);
        auto hits = lane.model.hits;
        for (double t : { 1.75, 2.125, 301.5, 302.25, 450.0 })
            hits.add ({ t, true, 0.25 });
        std::sort (hits.begin(), hits.end(), [] (const LaneHit& a, const LaneHit& b) { return a.time < b.time; });
        lane.replaceHits (hits);
        lane.setOnsetEnvelope (env);
        lane.setWaveformSource (&thumb);
        juce::Array<double> beats;
        for (double t = 0.0; t < seconds; t += 0.5)
            beats.add (t);
        BeatGrid grid;
        grid.set (beats, 120.0, 0.0);
        lane.setViewRange (300.0, 304.0, 120.0, 0.0, grid);
    }

    ~LongTrackLane() { lane.setWaveformSource (nullptr); }

    juce::Image paint (double from, double to)
    {
        lane.setViewRange (from, to, 120.0, 0.0, lane.model.beatGrid);
        juce::Image image (juce::Image::ARGB, lane.getWidth(), lane.getHeight(), true);
        juce::Graphics g (image);
        lane.paint (g);
        return image;
    }
};
}

TEST (DrumEditorSnapshot, LongTrackLaneZoomedInAndOut)
{
    LongTrackLane l;
    const auto zoomed = l.paint (300.0, 304.0);
    Snapshots::write ("drumeditor", "lane_long_track_4s", zoomed);
    EXPECT_TRUE (Snapshots::hasInk (zoomed, { 170, 0, 1200, 190 }));

    const auto whole = l.paint (0.0, LongTrackLane::seconds);
    Snapshots::write ("drumeditor", "lane_long_track_whole", whole);
    Snapshots::write ("drumeditor", "lane_long_track_whole_2x",
                      l.lane.createComponentSnapshot (l.lane.getLocalBounds(), true, 2.0f));
    // The whole track still shows hits from its first to its last minute.
    const auto L = LaneRenderLayout::make (0, 0, 1400, 200);
    for (const int x : { L.x0 + 20, L.x0 + L.bw / 2, L.x0 + L.bw - 20 })
    {
        bool block = false;
        for (int dx = -4; dx <= 4; ++dx)
            block = block || whole.getPixelAt (x + dx, L.blocks.y + L.blocks.h / 2).getBrightness() > 0.3f;
        EXPECT_TRUE (block) << "a block near x = " << x;
    }
}
