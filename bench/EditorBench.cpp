// The editor's cost on the host's user-interface thread.
//   constructionToFirstPaint: a new editor (real services) until its first complete paint of
//                             the drop screen at 1000 x 650; target under 1 s (the welcome
//                             frames are decoded on demand, so this is far below).
//   fullRepaint:              one complete paint of an open editor at 1000 x 650, per screen;
//                             target under 8 ms. The moving background is cached and remade
//                             in steps, so most frames compose it.
//   fullRepaintWithBackgroundStep: the same in frames where the background takes a step
//                             (orbs and stars remade): the worst frame; target under 8 ms.
#include "editor/TessikAudioProcessorEditor.h"
#include "BenchScratch.h"
#include "JuceBenchmarkMain.h"

namespace
{
using Scratch = BenchScratch;

void closeEditor (TessikAudioProcessor& p, juce::AudioProcessorEditor* e)
{
    p.editorBeingDeleted (e);
    delete e;
}

void constructionToFirstPaint (benchmark::State& state)
{
    Scratch scratch;
    TessikAudioProcessor processor;
    juce::Image canvas (juce::Image::ARGB, 1000, 650, true);
    for (auto _ : state)
    {
        auto* editor = processor.createEditorIfNeeded();
        {
            juce::Graphics g (canvas);
            editor->paintEntireComponent (g, true);
        }
        benchmark::DoNotOptimize (canvas.getPixelAt (500, 300));
        state.PauseTiming();
        closeEditor (processor, editor);
        state.ResumeTiming();
    }
}

// Complete paints of an editor open on the screen and tab the arguments name; with
// backgroundStep, every frame is one where the moving background takes a step.
void repaintOpenEditor (benchmark::State& state, bool backgroundStep)
{
    Scratch scratch;
    TessikAudioProcessor processor;
    auto* editor = dynamic_cast<TessikAudioProcessorEditor*> (processor.createEditorIfNeeded());
    editor->getModel().setScreen (screenFromInt ((int) state.range (0)));
    editor->getModel().setTab (tabFromInt ((int) state.range (1)));
    editor->updateControlsForState();
    juce::Image canvas (juce::Image::ARGB, 1000, 650, true);
    for (auto _ : state)
    {
        editor->timerCallback();   // the welcome animation moves on, as between real frames
        if (backgroundStep)
            editor->advanceAmbientTime (EditorPainter::orbStep);   // the orbs and the stars both step
        juce::Graphics g (canvas);
        editor->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (canvas.getPixelAt (500, 300));
    }
    closeEditor (processor, editor);
}

void fullRepaint (benchmark::State& state)
{
    repaintOpenEditor (state, false);
}

void fullRepaintWithBackgroundStep (benchmark::State& state)
{
    repaintOpenEditor (state, true);
}

// The screens and tabs both repaint benchmarks are run on.
void onScreensAndTabs (benchmark::internal::Benchmark* b)
{
    b->Unit (benchmark::kMillisecond)
        ->Args ({ 0, 0 })
        ->Args ({ 1, 0 })
        ->Args ({ 3, 0 })
        ->Args ({ 4, 0 })
        ->Args ({ 4, 1 })
        ->Args ({ 4, 2 });
}
}

BENCHMARK (constructionToFirstPaint)->Unit (benchmark::kMillisecond)->Iterations (20);
BENCHMARK (fullRepaint)->Apply (onScreensAndTabs);
BENCHMARK (fullRepaintWithBackgroundStep)->Apply (onScreensAndTabs);

int main (int argc, char** argv)
{
    return runJuceBenchmarks (argc, argv);
}
