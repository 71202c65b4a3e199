// The editor's visible time window: the overview bar, centring, following a seek and the
// view each tab remembers. The arithmetic lives in ViewNavigation.
#include "editor/TessikAudioProcessorEditor.h"

void TessikAudioProcessorEditor::wireSurface()
{
    surface.particles.clear();
    for (const auto& p : particles)
        surface.particles.push_back ({ p.xPhase, p.yPhase, p.size, p.speed, p.alpha, p.xDrift, p.yDrift });

    setOverviewRange = [this] (double length, double start, double end)
    { overviewBar.setRange (0.0, length, start, end); };
    overviewBar.onViewRangeChanged = [this] (double start, double end) { setVisibleRange (start, end); };
    overviewBar.onDragStarted = [this] { surface.overviewDragging = true; };
    overviewBar.onDragEnded = [this] (double)
    {
        surface.overviewDragging = false;
        repaint();
    };

    surface.waveformOverview.onBandsReady = [this] { repaint(); };

    // The summary and the sample extractor each keep their own window.
    saveTabView = [this] (int tab) { surface.tabViews.save (tab, { visibleStart, visibleEnd }, 0); };
    restoreTabView = [this] (int tab)
    {
        const auto record = surface.tabViews.restore (tab);
        if (! record)
            return false;
        visibleStart = record->view.start;
        visibleEnd = record->view.end;
        if (trackLength() > 0.0)
            updateOverviewBar();
        return true;
    };
}

void TessikAudioProcessorEditor::setVisibleRange (double start, double end)
{
    visibleStart = start;
    visibleEnd = end;
    updateOverviewBar();
    const auto& l = layout;
    juce::Rectangle<int> area;
    for (const auto& r : { l.overviewTopStrip, l.overviewBar, l.waveformHeader, l.waveformBody })
        if (! r.isEmpty())
            area = area.isEmpty() ? r : area.getUnion (r);
    if (! area.isEmpty())
        repaint (area);
}

void TessikAudioProcessorEditor::updateOverviewBar()
{
    overviewBar.setRange (0.0, trackLength(), visibleStart, visibleEnd);
}

void TessikAudioProcessorEditor::centreViewOnTime (double t)
{
    if (activeTab == 0)
        return;
    const double length = trackLength();
    const auto r = ViewNavigation::centreOn ({ visibleStart, visibleEnd }, t, length);
    visibleStart = r.start;
    visibleEnd = r.end;
    if (length > 0.0)
        updateOverviewBar();
    repaint();
}

void TessikAudioProcessorEditor::seekAndFollow (double t)
{
    const auto f = ViewNavigation::seekAndFollow ({ visibleStart, visibleEnd }, t, trackLength());
    playheadPos = f.playhead;
    audioProcessor.seek (f.playhead);
    visibleStart = f.view.start;
    visibleEnd = f.view.end;
    updateOverviewBar();
    repaint (layout.waveformHeader.getUnion (layout.waveformBody));
}
