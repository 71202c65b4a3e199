#pragma once

#include "core/LaneHit.h"
#include <juce_core/juce_core.h>
#include <functional>
#include <vector>

// Placing, moving and deleting a channel's lane hits on the extractor's full-track timeline.
// The lane list stays sorted by time at every step of a drag, and the hit being dragged is
// never its own snap target, so it moves freely by less than the snap distance.
namespace TimelineHitEdit
{
// A lane's hits as the drum editor's lanes keep them: the edits work on that list in place.
using LaneHits = juce::Array<LaneHit>;

constexpr double snapDistance = 0.05;   // s
constexpr double grabDistance = 0.06;   // s

// The time under the mouse: visibleStart plus the mouse's fraction of the area times the
// span (0.1 s when the window has none).
double timeAt (float mouseX, float areaX, float areaWidth, double visibleStart, double visibleEnd) noexcept;

// The listed time nearest `c` within 0.05 s (the first of equal distances), skipping
// the entry at `excludeIndex`; `c` itself when none is that close.
double snap (const std::vector<double>& list, double c, int excludeIndex = -1) noexcept;

// The drum channel (analysis order) a sample name's lane belongs to, or -1.
int laneChannelForSampleName (const juce::String& currentSampleName);

enum class Button
{
    left,
    right,
    other
};

struct StepResult
{
    bool structural = false;   // hits were added or removed
    bool moved = false;        // a hit was placed or moved
    double snapped = 0.0;      // s: where the edit happened
};

// The drag of one lane: press, drag steps and release.
class LaneDrag
{
public:
    // c: time under the mouse; snapList: the channel's hit times (the lane's own list);
    // gridBeats: the lane's snap step for a new hit. `beforeEdit` (may be empty) runs once
    // before the lane changes: the drum editor's undo snapshot.
    StepResult press (LaneHits& hits, double c, const std::vector<double>& snapList, Button button, double gridBeats,
                      const std::function<void()>& beforeEdit = {});
    StepResult drag (LaneHits& hits, double c, const std::vector<double>& snapList);
    StepResult release (LaneHits& hits);

    bool isDragging() const noexcept { return dragging; }
    double dragTime() const noexcept { return dragTimeSeconds; }

private:
    // Moves hit `index` to `time`, keeping the list sorted; returns its new index.
    static int moveHit (LaneHits& hits, int index, double time);

    bool dragging = false;
    int dragIndex = -1;
    double dragTimeSeconds = -1.0;
};

// The times of a lane's hits, in order.
std::vector<double> timesOf (const LaneHits& hits);
}
