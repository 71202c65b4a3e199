#pragma once

#include "EditorPaintState.h"
#include "editor/timeline/WaveformView.h"

// Draws everything in the editor's window that is not a child component, from a plain
// EditorPaintState, in layers: background and top bar, ambient orbs, vignette, starfield,
// the welcome animation, panels, the summary grid, the analysis card, the waveform block
// and the card faces. The costly layers are cached and remade only when their inputs
// change: the background, top bar and bell are composited with the vignette into one
// opaque image of the window's size (so a paint starts with one copy instead of a fill and
// a full-window blend), and the orbs, drawn over it, are dimmed by the vignette's alpha
// at their centres; each orb sprite is kept at 256 px and at 64 px for small orbs, whose
// downscaling from 256 px would average many source pixels per screen pixel.
class EditorPainter
{
public:
    void paint (juce::Graphics&, const EditorPaintState&);

    const EditorPaintHits& getHits() const noexcept { return hits; }
    WaveformView& getWaveformView() noexcept { return waveformView; }
    const EditorPaintRules::WelcomeAnimation& getWelcome() const noexcept { return welcome; }
    // The welcome animation runs on the painted frames; the editor may set where it stands.
    EditorPaintRules::WelcomeAnimation& getWelcome() noexcept { return welcome; }

    int getGridImageBuilds() const noexcept { return gridBuilds; }
    int getVignetteBuilds() const noexcept { return vignetteBuilds; }
    int getOrbSpriteBuilds() const noexcept { return spriteBuilds; }

    // The face of a painted card button (mode cards and START ANALYSIS).
    static void drawModeCard (juce::Graphics&, juce::Rectangle<float> bounds, const juce::String& title,
                              const juce::String& subtitle, float hover, float sweep, bool pressed);
    static void drawBrowseFace (juce::Graphics&, juce::Rectangle<float> bounds, float hover, float sweep, bool pressed);
    static void drawPulsingDots (juce::Graphics&, float centreX, float centreY, double time, float scale);
    static void paintSummaryGrid (juce::Graphics&, const EditorPaintState&, juce::Rectangle<int> area);

    // Time (seconds) that the welcome animation advances by; without it, the paint state's
    // clock (the editor's clock seam). Settable so tests and snapshots repeat.
    std::function<double()> clock;

private:
    void drawOrbs (juce::Graphics&, const EditorPaintState&);
    void drawBase (juce::Graphics&, const EditorPaintState&);
    void drawStarfield (juce::Graphics&, const EditorPaintState&);
    void drawWelcomeFrame (juce::Graphics&, const EditorPaintState&);
    void drawLibraryChrome (juce::Graphics&, const EditorPaintState&);
    void drawTabBackdrop (juce::Graphics&, const EditorPaintState&);
    void drawSummary (juce::Graphics&, const EditorPaintState&);
    static void drawInstrumentalPage (juce::Graphics&, const EditorPaintState&);
    static void drawAnalysisCard (juce::Graphics&, const EditorPaintState&);
    static void drawCards (juce::Graphics&, const EditorPaintState&);
    static void drawWelcomeOverlay (juce::Graphics&, const EditorPaintState&);

    WaveformView waveformView;
    EditorPaintRules::WelcomeAnimation welcome;
    EditorPaintHits hits;

    std::array<juce::Image, 4> orbSprites, smallOrbSprites;
    std::array<juce::Colour, 4> orbColours;
    juce::Image base;
    const juce::Drawable* baseBell = nullptr;
    bool baseBadge = false;
    juce::Image gridImage;
    EditorPaintRules::SummaryGridKey gridKey;
    std::array<std::array<juce::Rectangle<float>, 16>, 9> gridCells{};
    int gridBuilds = 0, vignetteBuilds = 0, spriteBuilds = 0;

    static constexpr int alphaSteps = 64;
    std::array<juce::Path, alphaSteps> starPaths, glowPaths;
};
