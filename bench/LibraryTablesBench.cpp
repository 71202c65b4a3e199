// The welcome view's two library tables with 500 rows each, scrolled by one row and
// repainted whole per iteration (both tables, every visible row and cell, at 1400 x 600):
// a frame is 16 ms. target_ratio = 16 ms / time per repaint (above 1 meets the target).
#include "library/ui/LibraryTablesView.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include <benchmark/benchmark.h>
#include "JuceBenchmarkMain.h"

namespace
{
// Builds count entries that differ in text but share two pictures: juce::Image is reference
// counted, so each entry holds a handle to the same pixels and 500 rows need no more pixel memory
// than one.
LibraryRows rows (int count)
{
    juce::Image waveform (juce::Image::ARGB, 400, 120, true);
    juce::Image cover (juce::Image::RGB, 300, 300, true);
    {
        // Both drawing contexts end with this inner block, before the images are handed to the
        // entries.
        juce::Graphics g (waveform);
        g.setColour (juce::Colours::cyan);
        // Bars 2 pixels wide with a 1 pixel gap, mirrored about y = 60. At x = 9 the half height
        // is 63 % 50 = 13, so the bar starts at y = 47 and is 27 high.
        for (int x = 0; x < 400; x += 3)
            g.fillRect (x, 60 - (x * 7) % 50, 2, 2 * ((x * 7) % 50) + 1);
        juce::Graphics c (cover);
        c.setGradientFill (juce::ColourGradient (juce::Colours::purple, 0, 0, juce::Colours::orange, 300, 300, false));
        c.fillAll();
    }
    LibraryRows list;
    for (int i = 0; i < count; ++i)
    {
        LibraryEntry e;
        e.number = juce::String (i + 1);
        e.name = "Benchmark Song Number " + juce::String (i);
        e.bpm = juce::String (80.0 + i % 80, 1);
        // Entry 67 gives 2 + 67 % 5 = 4 and 67 % 60 = 7, padded to "4:07".
        e.time = juce::String (2 + i % 5) + ":" + juce::String (i % 60).paddedLeft ('0', 2);
        e.artist = "Some Artist " + juce::String (i % 40);
        e.album = "An Album With A Long Name " + juce::String (i % 25);
        e.trackFolder = juce::File ("/bench/Full_Mixes/s" + juce::String (i) + "/track");
        e.waveformImage = waveform;
        if (i % 3 == 0)
            e.coverImage = cover;
        list.push_back (e);
    }
    return list;
}

void BM_LibraryTablesRepaintWhileScrolling (benchmark::State& state)
{
    // Declared before the view so that it is destroyed after it.
    LookAndFeelHolder lookAndFeel;
    LibraryTablesView view;
    view.setBounds (0, 0, 1400, 600);
    view.setRows (rows (500), rows (500));
    view.fullMixesTable.selectRow (3);
    view.isolatedDrumsModel.previewState = { 5, true };
    juce::Image frame (juce::Image::ARGB, 1400, 600, true);

    int row = 0;
    for (auto _ : state)
    {
        // Runs from 1 to 479, then wraps to 0, so row + 18 peaks at 497 and stays inside the 500
        // rows.
        row = (row + 1) % 480;
        view.fullMixesTable.scrollToEnsureRowIsOnscreen (row + 18);
        view.isolatedDrumsTable.getVerticalScrollBar().setCurrentRangeStart (row * 30.0);
        juce::Graphics g (frame);
        // An opaque fill, because the same frame is reused and would otherwise keep the previous
        // iteration's pixels.
        g.fillAll (juce::Colour (0xff030406));
        view.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (frame.getPixelAt (700, 300));
    }
    state.counters["rows"] = 1000;
    // 16 ms x iterations / elapsed seconds = 16 ms / time per repaint.
    state.counters["target_ratio"] =
        benchmark::Counter (0.016 * (double) state.iterations(), benchmark::Counter::kIsRate);
}
}

BENCHMARK (BM_LibraryTablesRepaintWhileScrolling)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return runJuceBenchmarks (argc, argv);
}
