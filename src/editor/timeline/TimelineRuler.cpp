/*
 * Paints the grid's marks and the playhead beside a label column, and turns pointer positions into
 * times for the owner. The setters store a value and ask for a repaint; paint then fetches the
 * marks for the current view and maps their times to x. Presses and drags share seekFromMouse, and
 * both seeks and wheel moves get their time from timeAt. Seeking only reports a time: the drawn
 * playhead moves through setPlayhead.
 */
#include "TimelineRuler.h"
#include "SecondsRuler.h"
#include "TimelineRulerGeometry.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelFonts.h"

TimelineRuler::TimelineRuler() = default;

void TimelineRuler::setViewRange (double start, double end)
{
    viewStart = start;
    viewEnd = end;
    repaint();
}
void TimelineRuler::setSubdivisions (int perBar)
{
    subdivisions = perBar;
    repaint();
}
void TimelineRuler::setTempo (double bpm, double newOffset)
{
    // Zero, negative and NaN tempos all fail the comparison and become 120.
    tempo = bpm > 0.0 ? bpm : 120.0;
    offset = newOffset;
    repaint();
}
void TimelineRuler::setBeatGrid (const BeatGrid& newGrid)
{
    grid = newGrid;
    repaint();
}
void TimelineRuler::setPlayhead (double seconds)
{
    playhead = seconds;
    repaint();
}

double TimelineRuler::timeAt (int x) const
{
    const auto area = timeArea();
    // Clamping lets a drag that leaves the area report the nearest end of the view, and the
    // minimum width of 1 avoids a division by zero.
    const double f = juce::jlimit (0.0, 1.0, (double) (x - area.getX()) / juce::jmax (1, area.getWidth()));
    return viewStart + f * (viewEnd - viewStart);
}

void TimelineRuler::paint (juce::Graphics& g)
{
    const auto area = SecondsRuler::drawLabelColumn (g, getLocalBounds(), "TIMELINE");
    // Keeps mark labels and the playhead's triangle out of the label column. The saved state is
    // restored on each way out, including the early return below.
    juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (area);
    g.setColour (Palette::rulerBody);
    g.fillRect (area);
    g.setColour (Palette::sheen.withAlpha (0.04f));
    g.drawRect (area, 1);
    g.setColour (Palette::accent);
    g.fillRect (area.getX(), area.getBottom() - 1, area.getWidth(), 1);

    const double span = viewEnd - viewStart;
    if (! (span > 0.0))
        return;

    // In a view of 10 to 20 s over 800 px starting at x 160, a time of 15 s maps to 560.
    const auto xOf = [&] (double t) { return (float) (area.getX() + (t - viewStart) / span * area.getWidth()); };
    const float top = (float) area.getY(), bottom = (float) area.getBottom();
    g.setFont (ZorvelFonts::sans (10.0f));
    for (const auto& m : TimelineRulerGeometry::marks (grid, viewStart, viewEnd, subdivisions, area.getWidth()))
    {
        const float x = xOf (m.time);
        if (m.kind == TimelineRulerGeometry::Mark::bar)
        {
            g.setColour (Palette::textWhite);
            g.drawLine (x, top, x, bottom, 2.0f);
            // Bar 5 reads "5", or "5.1" when the mark carries the suffix.
            g.drawText (juce::String (m.number) + (m.suffix ? ".1" : ""), (int) x + 4, area.getY() + 2, 40, 12,
                        juce::Justification::topLeft, false);
        }
        else if (m.kind == TimelineRulerGeometry::Mark::beat)
        {
            g.setColour (Palette::textLight);
            g.drawLine (x, bottom - 10.0f, x, bottom, 1.5f);
            g.drawText (juce::String (m.number), (int) x + 3, area.getBottom() - 14, 20, 10,
                        juce::Justification::topLeft, false);
        }
        else
        {
            g.setColour (Palette::textGrey);
            g.drawLine (x, bottom - 6.0f, x, bottom, 1.0f);
        }
    }

    // The initial playhead of -1 stays hidden while the view starts at 0 or later.
    if (playhead >= viewStart && playhead <= viewEnd)
    {
        const float x = xOf (playhead);
        const auto yellow = Palette::yellow;
        // A wide translucent line goes under the thin solid one, giving the playhead a soft edge.
        g.setColour (yellow.withAlpha (0.2f));
        g.drawLine (x, top, x, bottom, 3.0f);
        g.setColour (yellow);
        g.drawLine (x, top, x, bottom, 0.5f);
        juce::Path tri;
        tri.addTriangle (x - 4.0f, top, x + 4.0f, top, x, top + 6.0f);
        g.fillPath (tri);
    }
}

void TimelineRuler::mouseDown (const juce::MouseEvent& e)
{
    seekFromMouse (e);
}

void TimelineRuler::seekFromMouse (const juce::MouseEvent& e)
{
    // A plain press on the label column is ignored, but a drag that wanders into it still seeks,
    // to the start of the view.
    if (e.x < 160 && ! e.mouseWasDraggedSinceMouseDown())
        return;
    if (viewEnd - viewStart > 0.0 && onSeek)
        onSeek (timeAt (e.x));
}

void TimelineRuler::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto area = timeArea();
    if (e.x < area.getX() || e.x >= getWidth() || e.y < 0 || e.y >= getHeight() || ! (viewEnd - viewStart > 0.0)
        || ! onWheel)
        return;
    onWheel (timeAt (e.x), wheel.deltaX, wheel.deltaY);
}
