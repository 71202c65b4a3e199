/*
 * Checks the time arithmetic behind the drum editor's visible range. EditorRange::compute turns a
 * range id and a start beat into times, a label and navigation flags; EditorRange::zoomOrScroll
 * then changes a view inside such a range in place. Both are driven from tables whose text is
 * added to each failure so the row can be recognised, and separate tests cover input that must be
 * refused.
 */
#include "drumeditor/EditorRange.h"
#include <gtest/gtest.h>

namespace
{
BeatGrid tempoGrid (double bpm)
{
    BeatGrid g;
    // With no beat times the grid has only the tempo and a zero offset to go by, so at 120 bpm
    // beat n falls at n * 0.5 s.
    g.set ({}, bpm, 0.0);
    return g;
}

struct RangeCase
{
    const char* what;
    int rangeId, startBeat;
    double duration;
    int expectedStartBeat;
    double start, end;
    const char* label;
    bool prev, next, shiftLeft, shiftRight;
};
}

class UpdateRange : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P (UpdateRange, RangeLabelAndNavigation)
{
    const auto& c = GetParam();
    EditorRange::Range r;
    // This must be an ASSERT: after a refused compute, r holds no result and the checks below
    // would mean nothing.
    ASSERT_TRUE (EditorRange::compute (c.rangeId, c.startBeat, 120.0, c.duration, tempoGrid (120.0), r)) << c.what;
    EXPECT_EQ (r.startBeat, c.expectedStartBeat) << c.what;
    EXPECT_DOUBLE_EQ (r.start, c.start) << c.what;
    EXPECT_DOUBLE_EQ (r.end, c.end) << c.what;
    EXPECT_EQ (r.label, c.label) << c.what;
    EXPECT_EQ (r.prev, c.prev) << c.what;
    EXPECT_EQ (r.next, c.next) << c.what;
    EXPECT_EQ (r.shiftLeft, c.shiftLeft) << c.what;
    EXPECT_EQ (r.shiftRight, c.shiftRight) << c.what;
}

// Start beat 5 is 5 * 0.5 = 2.5 s and one bar adds 2 s, giving 4.5 s; the label counts from 1, so
// beat 5 reads 2.2, and seconds lose their fraction. A 60 s track has beats 0 to 119, so start 500
// becomes 119, while the end may still pass the track's end.
INSTANTIATE_TEST_SUITE_P (
    Table, UpdateRange,
    ::testing::Values (RangeCase{ "two bars from the start", 2, 0, 60.0, 0, 0.0, 4.0, "Bars 1.1-3.1 (0:00 - 0:04)",
                                  false, true, false, true },
                       RangeCase{ "Next moves two bars on", 2, 8, 60.0, 8, 4.0, 8.0, "Bars 3.1-5.1 (0:04 - 0:08)", true,
                                  true, true, true },
                       RangeCase{ "one bar shifted by a beat", 1, 5, 60.0, 5, 2.5, 4.5, "Bars 2.2-3.2 (0:02 - 0:04)",
                                  true, true, true, true },
                       RangeCase{ "a start past the end is pulled back to the last beat", 1, 500, 60.0, 119, 59.5, 61.5,
                                  "Bars 30.4-31.4 (0:59 - 1:01)", true, false, true, false },
                       RangeCase{ "the whole track", 5, 17, 75.9, 0, 0.0, 75.9, "All Bars (0:00 - 1:15)", false, false,
                                  false, false },
                       RangeCase{ "a track shorter than two beats starts at 0", 3, 3, 0.4, 0, 0.0, 8.0,
                                  "Bars 1.1-5.1 (0:00 - 0:08)", false, false, false, false }));

TEST (UpdateRange, NothingWithoutTempoOrDuration)
{
    EditorRange::Range r;
    r.label = "unchanged";
    // A zero tempo or a zero duration is refused, and the label set before must survive because a
    // failed call leaves it as it was.
    EXPECT_FALSE (EditorRange::compute (2, 0, 0.0, 60.0, tempoGrid (120.0), r));
    EXPECT_FALSE (EditorRange::compute (2, 0, 120.0, 0.0, tempoGrid (120.0), r));
    EXPECT_EQ (r.label, "unchanged");
}

namespace
{
struct ZoomCase
{
    const char* what;
    double viewStart, viewEnd, t, dx, dy;
    double expectedStart, expectedEnd;
};
}

class ZoomOrScroll : public ::testing::TestWithParam<ZoomCase>
{
};

TEST_P (ZoomOrScroll, KeepsTheTimeUnderTheMouseAndStaysInTheRange)
{
    const auto& c = GetParam();
    EditorRange::View v{ c.viewStart, c.viewEnd };
    // The result is true even for the row whose deltas are too small to move anything, so it does
    // not tell whether the view changed.
    ASSERT_TRUE (EditorRange::zoomOrScroll (v, 0.0, 8.0, c.t, c.dx, c.dy)) << c.what;
    EXPECT_NEAR (v.start, c.expectedStart, 1e-9) << c.what;
    EXPECT_NEAR (v.end, c.expectedEnd, 1e-9) << c.what;
}

// Zooming by 1/3 at 2.0 s halves both distances to the mouse: 2 s on the left becomes 1 and 6 s on
// the right becomes 3, giving 1.0 to 5.0. Scrolling keeps the span, so 4.0 to 6.0 stops at 6.0 to
// 8.0.
INSTANTIATE_TEST_SUITE_P (
    Table, ZoomOrScroll,
    ::testing::Values (ZoomCase{ "zoom in halves the span around the mouse", 0.0, 8.0, 2.0, 0.0, 1.0 / 3.0, 1.0, 5.0 },
                       ZoomCase{ "zoom in stops at 0.3 s", 2.0, 3.0, 2.5, 0.0, 0.6, 2.35, 2.65 },
                       ZoomCase{ "zoom out stops at the range", 2.0, 6.0, 4.0, 0.0, -2.0, 0.0, 8.0 },
                       ZoomCase{ "scrolling right stops at the range end", 4.0, 6.0, 5.0, -4.0, 0.0, 6.0, 8.0 },
                       ZoomCase{ "scrolling left stops at the range start", 1.0, 3.0, 2.0, 2.0, 0.0, 0.0, 2.0 },
                       ZoomCase{ "tiny deltas do nothing", 1.0, 3.0, 2.0, 0.0005, 0.0005, 1.0, 3.0 }));

TEST (ZoomOrScroll, AnEmptyViewIsLeftAlone)
{
    // Start equals end, so there is no span to scale and the call must report false.
    EditorRange::View v{ 3.0, 3.0 };
    EXPECT_FALSE (EditorRange::zoomOrScroll (v, 0.0, 8.0, 3.0, 0.0, 1.0));
}
