#pragma once

#include "EditorPaintRules.h"
#include "editor/timeline/WaveformView.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>
#include <vector>

// One particle of the starfield, seven floats in this order.
struct StarParticle
{
    float xPhase = 0.0f, yPhase = 0.0f;   // fractions of the window
    float size = 1.0f;                    // pixels
    float speed = 0.0f;
    float alpha = 0.0f;
    float xDrift = 0.0f, yDrift = 0.0f;
};

// Everything the editor's paint reads, gathered by the editor for one paint: the view
// state, the layout's rectangles, the animation values, the summary page and the card's
// texts. Rectangles not in use have no size.
struct EditorPaintState
{
    enum Card
    {
        fullMixCard,
        drumsOnlyCard,
        startCard,
        browseCard,
        numCards
    };

    juce::Rectangle<int> window;
    float displayScale = 1.0f;

    int viewState = 0;
    int activeTab = 0;
    int activeSubTab = 0;

    float ambientTime = 0.0f;
    float analysisEnergy = 0.0f;
    float analysisProgress = -1.0f;
    float displayedProgress = 0.0f;
    double clockSeconds = 0.0;   // the high-resolution clock, for the card's equaliser and dots

    std::array<juce::Rectangle<int>, numCards> cardBounds{};
    std::array<bool, numCards> cardPressed{};
    std::array<EditorPaintRules::CardHoverState, numCards> cardHover{};

    // The welcome animation's frames, decoded when asked for (an invalid image is skipped).
    std::function<juce::Image (int index)> welcomeFrame;
    const std::vector<StarParticle>* particles = nullptr;
    bool starfield = true;

    struct StemMeter
    {
        juce::Rectangle<int> bounds;
        juce::Colour colour;
        float level = 0.0f;
    };
    std::array<StemMeter, 4> stemMeters{};

    // Layout rectangles (editor coordinates).
    juce::Rectangle<int> content;   // the main area
    juce::Rectangle<int> libraryPanel;
    juce::Rectangle<int> logoArea;
    std::array<juce::Rectangle<int>, 3> tabButtons{};
    bool tabButtonsVisible = false;
    juce::Rectangle<int> tabRow;
    juce::Rectangle<int> transportBar;
    juce::Rectangle<int> drumToolbar;
    juce::Rectangle<int> drumLowerBar;
    juce::Rectangle<int> summaryPanel;
    juce::Rectangle<int> gridArea;
    juce::Rectangle<int> workspace;   // the INSTRUMENTAL MIDI page

    // Summary page.
    PatternGrid grid;
    std::array<bool, 9> rowMutes{};
    std::array<int, 9> rowOrder{ 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    int page = 0;
    int playingStep = -1;
    float stepPhase = 0.0f;

    // Analysis card.
    juce::String selectedAudioType;
    juce::String trackTitle, trackArtist, loadedFileName, activeSongName;
    juce::Image cover;

    bool notificationBadge = false;
    bool dropHighlight = false;   // a file is dragged over the window (states 0 to 2)
    const juce::Drawable* bellIcon = nullptr;
    const juce::Drawable* trashIcon = nullptr;
    const juce::Drawable* logo = nullptr;

    // The timeline block (its rectangles and everything the waveform views read).
    WaveformViewInput waveform;
};

// Rectangles that paint leaves behind for the mouse handlers; valid until the next paint.
struct EditorPaintHits
{
    juce::Rectangle<float> bell;
    std::array<juce::Rectangle<float>, 2> libraryDelete{};
    std::array<std::array<juce::Rectangle<float>, 16>, 9> gridCells{};   // [PatternRow][column]
};
