// Cost of a lane of a 10-minute track with 2,000 hits. Every playhead move repaints all
// nine lanes, and a changed input (a zoom, a threshold step, a hit drag) rebuilds the
// picture of one lane: that rebuild must stay under 2 ms. A hit drag runs the mouse
// handler (time, smart snap) and the rebuild on every mouse event; the handler itself must
// stay under 1 ms. target_ratio = target / time per iteration (above 1 meets the target).
#include "drumeditor/ui/TrackLaneComponent.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>
#include "JuceBenchmarkMain.h"

namespace
{
constexpr double trackSeconds = 600.0;
constexpr int hitCount = 2000;
constexpr double thumbRate = 11025.0;

struct LongTrackLane
{
    juce::AudioFormatManager formats;
    juce::AudioThumbnailCache cache{ 2 };
    juce::AudioThumbnail thumb{ 256, formats, cache };
    TrackLaneComponent lane{ "SNARE" };
    juce::Image image{ juce::Image::ARGB, 1400, 200, true };

    LongTrackLane()
    {
        // Hits every 0.3 s with a little jitter, the audio and the envelope to match.
        juce::Random random (11);
        juce::Array<double> hits;
        for (int i = 0; i < hitCount; ++i)
            hits.add (i * (trackSeconds / hitCount) + random.nextDouble() * 0.02);
        juce::AudioBuffer<float> audio (1, (int) (trackSeconds * thumbRate));
        audio.clear();
        const int frames = (int) (trackSeconds / (512.0 / 96000.0));
        juce::Array<double> envelope;
        envelope.insertMultiple (0, 0.0, frames);
        for (double t : hits)
        {
            const int s = (int) (t * thumbRate);
            for (int k = 0; k < 300 && s + k < audio.getNumSamples(); ++k)
                audio.setSample (0, s + k, 0.8f * (float) std::exp (-k / 60.0) * (k % 2 == 0 ? 1.0f : -1.0f));
            const int f = (int) (t / (512.0 / 96000.0));
            for (int k = 0; k < 6 && f + k < frames; ++k)
                envelope.set (f + k, 0.9 * std::exp (-k * 0.7) + random.nextDouble() * 0.05);
        }
        for (int f = 0; f < frames; ++f)
            if (envelope[f] == 0.0)
                envelope.set (f, random.nextDouble() * 0.03);
        thumb.reset (1, thumbRate, audio.getNumSamples());
        thumb.addBlock (0, audio, 0, audio.getNumSamples());

        lane.setBounds (0, 0, 1400, 200);
        lane.setHits (hits);
        lane.setOnsetEnvelope (envelope);
        lane.setWaveformSource (&thumb);
        BeatGrid grid;
        juce::Array<double> beats;
        for (double t = 0.0; t < trackSeconds; t += 0.5)
            beats.add (t);
        grid.set (beats, 120.0, 0.0);
        lane.setViewRange (300.0, 304.0, 120.0, 0.0, grid);
    }

    ~LongTrackLane() { lane.setWaveformSource (nullptr); }

    void paint()
    {
        juce::Graphics g (image);
        lane.paint (g);
    }
};

void setTarget (benchmark::State& state, double targetMs)
{
    state.counters["target_ratio"] =
        benchmark::Counter (targetMs * 1e-3 * (double) state.iterations(), benchmark::Counter::kIsRate);
}

// A playhead move: only the cached picture, the playhead and the outline are drawn.
void LanePlayheadRepaint (benchmark::State& state)
{
    LookAndFeelHolder look;
    LongTrackLane l;
    l.paint();
    double t = 300.0;
    for (auto _ : state)
    {
        t = t > 303.9 ? 300.0 : t + 0.016;
        l.lane.setPlayhead (t);
        l.paint();
    }
    setTarget (state, 2.0);
}

// A threshold step on every round, each rebuilding the lane's picture; the view is four
// seconds long, or the whole track with wholeTrack set.
void rebuildLane (benchmark::State& state, bool wholeTrack)
{
    LookAndFeelHolder look;
    LongTrackLane l;
    if (wholeTrack)
        l.lane.setViewRange (0.0, trackSeconds, 120.0, 0.0, l.lane.model.beatGrid);
    int k = 0;
    for (auto _ : state)
    {
        l.lane.model.threshold = 0.05f + 0.0001f * (float) (k++ % 100);
        l.paint();
    }
    setTarget (state, 2.0);
}

// A changed input: the lane's picture of a four-second view is rebuilt.
void LaneRebuild (benchmark::State& state)
{
    rebuildLane (state, false);
}

// The same rebuild with the whole ten minutes in view (all 2,000 hits drawn).
void LaneRebuildWholeTrack (benchmark::State& state)
{
    rebuildLane (state, true);
}

juce::MouseEvent mouseAt (juce::Component& c, float x, float y, bool dragged)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (source, { x, y }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f,
                             0.0f, 0.0f, 0.0f, &c, &c, now, { x, y }, now, 1, dragged);
}

// Mouse events of a hit drag with smart snap, each followed by the repaint it causes when
// withRepaint is set (a template argument, so the loop of the handler alone stays bare).
template<bool withRepaint>
void dragHit (benchmark::State& state, double targetMs)
{
    LookAndFeelHolder look;
    LongTrackLane l;
    l.paint();
    const float y = 175.0f;
    l.lane.mouseDown (mouseAt (l.lane, 700.0f, y, false));
    float x = 700.0f;
    for (auto _ : state)
    {
        x = x > 1300.0f ? 200.0f : x + 3.0f;
        l.lane.mouseDrag (mouseAt (l.lane, x, y, true));
        if constexpr (withRepaint)
            l.paint();
    }
    l.lane.mouseUp (mouseAt (l.lane, x, y, false));
    setTarget (state, targetMs);
}

// One mouse event of a hit drag with smart snap: the handler's own work.
void HitDragEvent (benchmark::State& state)
{
    dragHit<false> (state, 1.0);
}

// The same event followed by the repaint it causes (the lane's picture is rebuilt).
void HitDragEventWithRepaint (benchmark::State& state)
{
    dragHit<true> (state, 2.0);
}
}

BENCHMARK (LanePlayheadRepaint)->Unit (benchmark::kMillisecond);
BENCHMARK (LaneRebuild)->Unit (benchmark::kMillisecond);
BENCHMARK (LaneRebuildWholeTrack)->Unit (benchmark::kMillisecond);
BENCHMARK (HitDragEvent)->Unit (benchmark::kMicrosecond);
BENCHMARK (HitDragEventWithRepaint)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return runJuceBenchmarks (argc, argv);
}
