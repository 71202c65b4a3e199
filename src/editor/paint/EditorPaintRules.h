#pragma once

#include <juce_graphics/juce_graphics.h>
#include "core/PatternGrid.h"
#include <array>

// The decisions of the editor's paint that are not drawing: texts, animation steps, the
// summary grid's cache key and cell layout, and where the cards sit.
namespace EditorPaintRules
{
// The analysis card's title: the track title, else the file name without extension,
// else the song name; a prefix of 1 to 12 characters ending in the first "_" is dropped
// and every "__SPACE__" becomes a blank.
juce::String cardTitle (const juce::String& trackTitle, const juce::String& fileNameWithoutExtension,
                        const juce::String& activeSongName);

// "ERR" while the status poll fails (progress below 0), else the rounded percentage.
juce::String progressLabel (float analysisProgress, float displayedProgress);
juce::String statusLine (float analysisProgress, float displayedProgress);

// The hover and shine sweep of a painted card button, advanced once a timer tick.
struct CardHoverState
{
    float hover = 0.0f;    // 0..1
    float sweep = -1.0f;   // -1 idle, else 0..1
    bool wasOver = false;
};
void updateHoverFade (CardHoverState& state, bool over, float dt);
bool isMoving (const CardHoverState& state);

// The welcome animation: 400 frames at 60 a second, easing to 20 a second around frame
// 200. A first paint (lastTime <= 0) draws the stored frame without advancing, and a
// pause longer than 0.1 s counts as 0.1 s.
struct WelcomeAnimation
{
    double position = 0.0;   // 0..400
    int frameIndex = 0;      // 0..399
    double lastTime = 0.0;   // seconds, 0 = none
    void advance (double nowSeconds);
    void pause() { lastTime = 0.0; }
};

// The summary grid's cache key.
struct SummaryGridKey
{
    juce::Rectangle<int> area;
    int scale100 = 0;
    int page = 0;
    int playingStep = -1;
    int subStepSlot = -1;
    juce::uint32 hash = 0;
    bool operator== (const SummaryGridKey& o) const noexcept
    {
        return area == o.area && scale100 == o.scale100 && page == o.page && playingStep == o.playingStep
            && subStepSlot == o.subStepSlot && hash == o.hash;
    }
    bool operator!= (const SummaryGridKey& o) const noexcept { return ! (*this == o); }
};
// FNV-1a over whole 32-bit values: for each row its mute flag, then its 16 counts on the page.
juce::uint32 summaryGridHash (const PatternGrid& grid, const std::array<bool, 9>& mutes, int page);
SummaryGridKey summaryGridKey (juce::Rectangle<int> area, float displayScale, const PatternGrid& grid,
                               const std::array<bool, 9>& mutes, int page, int playingStep, float phase);

// The 9 x 16 cells of the summary grid, indexed [grid row][column]; displayed row k shows
// grid row order[k].
struct SummaryGridLayout
{
    std::array<std::array<juce::Rectangle<float>, 16>, 9> cells{};
    std::array<int, 9> rowTop{};   // by displayed row
    int rowHeight = 0;
    float firstCellX = 0.0f;
    float rowsWidth = 0.0f;   // m: the width the cells share
};
SummaryGridLayout summaryGridLayout (juce::Rectangle<int> area, const std::array<int, 9>& order);

// The analysis card: 148 px high, at most 392 px wide, centred between the top of the
// library panel (or the window bottom) and the bottom of the transport bar (or the tab row).
juce::Rectangle<float> analysisCardBounds (juce::Rectangle<int> content, juce::Rectangle<int> libraryPanel,
                                           int windowHeight, juce::Rectangle<int> transportBar,
                                           juce::Rectangle<int> tabRow);

// One orb of the ambient glow: centre, radius, colour and alpha.
struct Orb
{
    juce::Point<float> centre;
    float radius = 0.0f;
    juce::Colour colour;
    float alpha = 0.0f;
};
Orb orbitOrb (int index, juce::Rectangle<int> window, float ambientTime, float energy);
Orb reactiveOrb (juce::Rectangle<int> meterBounds, juce::Colour meterColour, float level);

// The layout of one stem strip: meter backdrop, name button and the two controls below it.
struct StemStrip
{
    juce::Rectangle<int> meter, name, first, second;
};
StemStrip layoutStemStrip (juce::Rectangle<int> strip);
}
