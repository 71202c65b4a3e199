#pragma once

#include "EditorInputRules.h"
#include "EditorPainter.h"
#include "editor/timeline/ViewNavigation.h"
#include "engine/WaveformOverview.h"
#include <atomic>

// What the editor paints itself and how it answers the mouse over it: the painter with its
// caches, the three-band overview of the dropped file, the interaction state of the
// waveform area and the view each tab remembers. One member of the editor; its paint and
// input handlers read and write it. The summary grid it paints is the pattern page's own.
struct EditorSurface
{
    EditorPainter painter;
    WaveformOverview waveformOverview;
    ViewNavigation::TabViews tabViews;
    std::vector<StarParticle> particles;   // the editor's background particles

    // Trim handles, scrubbing and the grid drag.
    bool trimStartDragged = false, trimEndDragged = false;
    bool trimStartHovered = false, trimEndHovered = false;
    bool wasPlayingBeforeScrub = false;
    std::atomic<bool> trimEditedByUser{ false };
    bool gridDragActive = false;
    bool gridMoved = false;   // the grabbed line has moved since the press
    double gridShift = 0.0, grabbedBeat = 0.0, grabTime = 0.0;
    bool overviewDragging = false;
    bool dragHighlight = false;   // a file is dragged over the window

    // Card hover fades, advanced by the editor's tick.
    std::array<EditorPaintRules::CardHoverState, EditorPaintState::numCards> cardHover{};

    // What the previous frame showed of the moving parts, so that a frame repaints only the
    // parts that changed: the background's step, the pressed cards, the summary grid's
    // playing step and slot, the playhead.
    EditorPainter::AmbientKey shownAmbient;
    bool ambientShown = false;
    struct ShownCard
    {
        float hover = 0.0f, sweep = -1.0f;
        bool pressed = false;
    };
    std::array<ShownCard, EditorPaintState::numCards> shownCards{};
    int shownGridStep = -1, shownGridSlot = -1;
    double shownPlayhead = -1.0;

    // The title's sparkle columns: where they stand over the lettering and the intensity
    // each showed.
    struct TitleSparkles
    {
        juce::String text;
        int width = -1;
        float fontHeight = 0.0f;
        int count = 0;
        std::array<float, 8> columnX{};
        std::array<float, 8> intensity{};
    } titleSparkles;
};
