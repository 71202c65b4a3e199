#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>
#include <optional>

// How the editor's visible time window moves: wheel zoom over the waveform and over the
// sample extractor's timeline, centring, following a seek, dragging the extractor's
// timeline and the view each tab remembers. Plain values in, plain values out.
namespace ViewNavigation
{
struct Range
{
    double start = 0.0;
    double end = 10.0;
    double length() const noexcept { return end - start; }
    bool operator== (const Range& o) const noexcept { return start == o.start && end == o.end; }
};

// The wheel over the editor's waveform area. Only a vertical movement zooms (in for a
// positive deltaY): a sideways trackpad swipe has deltaY 0 and leaves the view alone
// (nullopt). The time under the pointer stays in place; the span stays between 0.1 s
// and the track length, or 5 s on the sample extractor tab for tracks of 5 s or more.
std::optional<Range> zoomWaveform (Range view, float pointerX, juce::Rectangle<int> waveform, float deltaY,
                                   double trackLength, bool onExtractorTab);

// The wheel over the extractor's timeline area (x, y, w, h). Ignored above its 28-px
// header band or below the area, without a track, or without vertical movement. The new
// view (0.1 s .. min(track, 30 s)) is centred on the time under the pointer, or on the
// selected hit when it lies in the current view.
std::optional<Range> zoomExtractor (Range view, juce::Point<float> pointer, juce::Rectangle<int> area, float deltaY,
                                    double trackLength, std::optional<double> selectedHitTime);

// Keeps the length and centres the window on t, inside [0, trackLength].
Range centreOn (Range view, double t, double trackLength);

// The playhead goes to t clamped to the track; a playhead outside the view moves the
// view so it sits a quarter in.
struct Follow
{
    double playhead = 0.0;
    Range view;
};
Follow seekAndFollow (Range view, double t, double trackLength);

// Dragging the extractor's timeline by dx pixels over width w from the remembered view.
Range dragExtractor (Range remembered, double dx, double width, double trackLength);

// The press-drag-release on the ruler band of the extractor's timeline. A press remembers
// the view; the drag pans only once it has gone more than rulerClickSlop px from the press,
// and from then on until the release. Without such a move the gesture is a click.
constexpr double rulerClickSlop = 2.0;   // px

struct RulerDrag
{
    Range remembered;
    bool moved = false;
};

RulerDrag pressRuler (Range view);
// A drag step dx px from the press over an area of the given width: the panned view, or
// nullopt while the gesture is still a click (or there is no track or no width).
std::optional<Range> dragRuler (RulerDrag& drag, double dx, double areaWidth, double trackLength);
// The time the release picks a hit for: the view's centre after a pan, else the time under
// the pointer (its fraction of the area clamped to 0..1).
double rulerReleaseTime (const RulerDrag& drag, Range view, float pointerX, juce::Rectangle<int> area);

// The view each tab keeps ("AI SUMMARY" 0 and "SAMPLE EXTRACTOR" 2).
struct TabViewState
{
    Range view;
    int selectedHit = 0;
    bool valid = false;
};

class TabViews
{
public:
    // Nothing for tabs other than 0 and 2.
    void save (int tab, Range view, int selectedHit);
    // The stored record when that tab has a valid one.
    std::optional<TabViewState> restore (int tab) const;
    void reset();

private:
    std::array<TabViewState, 2> records{};
};
}
