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
// Outside the welcome page, the panels drawn over the background (library, tab row,
// transport, toolbars, the waveform block and the summary) are drawn into the same picture,
// so a frame copies one image for all of them.
class EditorPainter
{
public:
    void paint (juce::Graphics&, const EditorPaintState&);

    // The moving background is kept as two opaque images of the window's size: the base
    // with the glow orbs, and that with the starfield over it. Each is remade only when its
    // part of this key changes: the animation clock in steps (orbStep for the slow orbs,
    // starStep for the drifting stars), the energy and the stem meters' levels in steps of
    // 1/64. A frame in which nothing visibly moved repaints nothing of it; the editor's tick
    // asks for the key to know when the whole window needs a repaint.
    struct AmbientKey
    {
        int width = 0, height = 0;
        bool reactive = false, starfield = true;
        int orbFrame = 0, starFrame = 0, energy = 0;
        std::array<int, 4> levels{};
        std::array<juce::Rectangle<int>, 4> meters{};
        std::array<juce::uint32, 4> colours{};
        bool sameOrbs (const AmbientKey&) const noexcept;
        bool operator== (const AmbientKey&) const noexcept;
        bool operator!= (const AmbientKey& o) const noexcept { return ! (*this == o); }
    };
    // Ambient time per step: the fastest star moves under a pixel per star step; over an
    // orb step the orbs' glow changes by about one colour level.
    static constexpr float starStep = 0.048f;
    static constexpr float orbStep = 0.144f;
    static AmbientKey ambientKey (const EditorPaintState&);
    // Outside the welcome page the panels (library, tabs, transport, toolbars, waveform block,
    // summary) are drawn into the starfield's picture as well, remade when this changes.
    struct ChromeKey
    {
        int viewState = -1, activeTab = -1;
        bool tabButtonsVisible = false;
        const juce::Drawable* trashIcon = nullptr;
        const juce::Drawable* logo = nullptr;
        std::array<juce::Rectangle<int>, 12> rects{};
        bool operator== (const ChromeKey&) const noexcept;
        bool operator!= (const ChromeKey& o) const noexcept { return ! (*this == o); }
    };
    static ChromeKey chromeKey (const EditorPaintState&);

    // Where the welcome frame is drawn (editor coordinates).
    static juce::Rectangle<int> welcomeFrameBounds (const EditorPaintState&);
    // The analysis card with its shadow, for repainting it alone.
    static juce::Rectangle<int> analysisCardArea (const EditorPaintState&);
    // A card button's face with its glow rings.
    static juce::Rectangle<int> cardFaceArea (juce::Rectangle<int> button);

    const EditorPaintHits& getHits() const noexcept { return hits; }
    WaveformView& getWaveformView() noexcept { return waveformView; }
    const EditorPaintRules::WelcomeAnimation& getWelcome() const noexcept { return welcome; }
    // The welcome animation runs on the painted frames; the editor may set where it stands.
    EditorPaintRules::WelcomeAnimation& getWelcome() noexcept { return welcome; }

    int getGridImageBuilds() const noexcept { return gridBuilds; }
    int getVignetteBuilds() const noexcept { return vignetteBuilds; }
    int getOrbSpriteBuilds() const noexcept { return spriteBuilds; }
    int getAmbientBuilds() const noexcept { return ambientBuilds; }
    int getOrbLayerBuilds() const noexcept { return orbLayerBuilds; }

    // The face of a painted card button (mode cards and START ANALYSIS).
    static void drawModeCard (juce::Graphics&, juce::Rectangle<float> bounds, const juce::String& title,
                              const juce::String& subtitle, float hover, float sweep, bool pressed);
    static void drawBrowseFace (juce::Graphics&, juce::Rectangle<float> bounds, float hover, float sweep, bool pressed);
    static void drawPulsingDots (juce::Graphics&, float centreX, float centreY, double time, float scale);

    // The welcome page's main area: the content above the library panel (the tables are
    // drawn over everything below its top).
    static juce::Rectangle<int> welcomeArea (const EditorPaintState&);
    // Where the welcome page writes "Supported formats: ...": the bottom right of that area.
    static juce::Rectangle<int> supportedFormatsBox (const EditorPaintState&);
    static void paintSummaryGrid (juce::Graphics&, const EditorPaintState&, juce::Rectangle<int> area);

    // Time (seconds) that the welcome animation advances by; without it, the paint state's
    // clock (the editor's clock seam). Settable so tests and snapshots repeat.
    std::function<double()> clock;
    // The welcome animation's time when the editor's clock reads editorSeconds.
    double welcomeClock (double editorSeconds) const { return clock ? clock() : editorSeconds; }

private:
    void drawAmbient (juce::Graphics&, const EditorPaintState&);
    void drawOrbs (juce::Graphics&, const EditorPaintState&);
    void drawBase (juce::Graphics&, const EditorPaintState&);
    void drawStarfield (juce::Graphics&, const EditorPaintState&);
    void drawWelcomeFrame (juce::Graphics&, const EditorPaintState&);
    void drawChrome (juce::Graphics&, const EditorPaintState&);
    void drawLibraryChrome (juce::Graphics&, const EditorPaintState&);
    void drawSummaryPanel (juce::Graphics&, const EditorPaintState&);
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
    juce::Image orbLayer, ambient;
    AmbientKey ambientKeyDrawn;
    ChromeKey chromeKeyDrawn;
    bool chromeDrawn = false;
    int ambientBuilds = 0, orbLayerBuilds = 0;
    const juce::Drawable* baseBell = nullptr;
    bool baseBadge = false;
    juce::Image gridImage;
    EditorPaintRules::SummaryGridKey gridKey;
    std::array<std::array<juce::Rectangle<float>, 16>, 9> gridCells{};
    int gridBuilds = 0, vignetteBuilds = 0, spriteBuilds = 0;

    static constexpr int alphaSteps = 64;
    std::array<juce::Path, alphaSteps> starPaths, glowPaths;
};
