// Costs of the sample extractor panel on the message thread. The hit browser recomputes the
// valid flags of the current channel on every read-out and navigation step, and the panel
// repaints on every control change; each must stay under 2 ms for a busy track.
// target_ratio = 2 ms / time per iteration (above 1 meets the target).
#include "extractor/HitBrowser.h"
#include "extractor/ui/SampleExtractorComponent.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include "JuceBenchmarkMain.h"

namespace
{
constexpr double targetMs = 2.0;

void reportTarget (benchmark::State& state)
{
    state.counters["target_ratio"] =
        benchmark::Counter (targetMs / 1000.0 * (double) state.iterations(), benchmark::Counter::kIsRate);
}

// 900 hats over 5 minutes, with kick, snare and tom lists to mask against.
HitBrowser busyHats()
{
    const double length = 300.0;
    std::vector<double> hats, kicks, snares, toms;
    for (int i = 0; i < 900; ++i)
        hats.push_back (0.1 + i * (length - 0.2) / 900.0);
    for (int i = 0; i < 300; ++i)
    {
        kicks.push_back (i * 1.0);
        snares.push_back (i * 1.0 + 0.5);
    }
    for (int i = 0; i < 40; ++i)
        toms.push_back (i * 7.3);
    std::vector<double> envelope ((size_t) (length * 187.5), 0.05);
    for (size_t i = 0; i < hats.size(); ++i)
        envelope[(size_t) (hats[i] / length * (double) envelope.size())] = 0.2 + 0.8 * (double) (i % 7) / 7.0;

    HitBrowser b;
    b.setChannelSource (2, hats, envelope, length, 0.4f);
    b.setMaskingLists (kicks, snares, hats, toms);
    b.setSampleName ("Hi-Hats");
    return b;
}

void ComputeValidHits900Hats (benchmark::State& state)
{
    const auto browser = busyHats();
    for (auto _ : state)
        benchmark::DoNotOptimize (browser.computeValidHits());
    reportTarget (state);
}
BENCHMARK (ComputeValidHits900Hats)->Unit (benchmark::kMillisecond);

juce::AudioBuffer<float> decaying (int samples)
{
    juce::AudioBuffer<float> b (1, samples);
    juce::Random random (3);
    for (int i = 0; i < samples; ++i)
        b.setSample (0, i, 0.8f * std::exp (-i / 4000.0f) * (random.nextFloat() * 2.0f - 1.0f));
    return b;
}

std::unique_ptr<SampleExtractorComponent> loadedPanel()
{
    auto panel = std::make_unique<SampleExtractorComponent>();
    panel->setBounds (0, 0, 1400, 900);
    panel->sampleAudio = decaying (28000);
    panel->displayAudio = panel->sampleAudio;
    panel->hitAudio = decaying (11000);
    panel->selectPad (14, 0);
    return panel;
}

// The panel's own paint with nothing changed: the waveform views come from their images.
void PanelRepaint (benchmark::State& state)
{
    auto panel = loadedPanel();
    juce::Image image (juce::Image::ARGB, 1400, 900, true);
    {
        juce::Graphics g (image);
        panel->paint (g);
    }
    for (auto _ : state)
    {
        juce::Graphics g (image);
        panel->paint (g);
    }
    reportTarget (state);
}
BENCHMARK (PanelRepaint)->Unit (benchmark::kMillisecond);

// For reference: the panel with all its child controls, as a full window repaint draws it.
void PanelWithChildrenRepaint (benchmark::State& state)
{
    auto panel = loadedPanel();
    juce::Image image (juce::Image::ARGB, 1400, 900, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        panel->paintEntireComponent (g, true);
    }
    reportTarget (state);
}
BENCHMARK (PanelWithChildrenRepaint)->Unit (benchmark::kMillisecond);

// A repaint after an edit: the sample view's image is rendered again.
void PanelRepaintAfterEdit (benchmark::State& state)
{
    auto panel = loadedPanel();
    juce::Image image (juce::Image::ARGB, 1400, 900, true);
    double sustain = 50.0;
    for (auto _ : state)
    {
        sustain = sustain > 90.0 ? 50.0 : sustain + 1.0;
        panel->sustainSlider.setValue (sustain, juce::dontSendNotification);
        juce::Graphics g (image);
        panel->paint (g);
    }
    reportTarget (state);
}
BENCHMARK (PanelRepaintAfterEdit)->Unit (benchmark::kMillisecond);
}

int main (int argc, char** argv)
{
    return runJuceBenchmarks (argc, argv);
}
