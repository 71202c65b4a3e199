// The editor's visible time window: the overview bar, centring, following a seek and the
// view each tab remembers. The arithmetic lives in ViewNavigation.
#include "editor/TessikAudioProcessorEditor.h"
#include "extractor/ui/SampleExtractorComponent.h"

void TessikAudioProcessorEditor::wireSurface()
{
    overviewBar.onViewRangeChanged = [this] (double start, double end) { setVisibleRange (start, end); };
    overviewBar.onDragStarted = [this] { surface.overviewDragging = true; };
    overviewBar.onDragEnded = [this] (double centre)
    {
        // Cleared before the repaint below, so the painter no longer sees a drag in progress.
        surface.overviewDragging = false;
        // On the extractor the hit nearest the new window's centre becomes current and sounds.
        if (model.getTab() == EditorTab::sampleExtractor && isExtractorTimelineShown() && extractorPanel != nullptr
            && extractorPanel->selectNearestHit (centre, model.timeline.visibleStart, model.timeline.visibleEnd))
        {
            // A negative time means there is no current hit to centre on or play.
            const double hit = extractorPanel->hitBrowser().currentHitTime();
            if (hit >= 0.0)
            {
                centreViewOnTime (hit);
                extractorPanel->auditionHit (-1.0);
            }
            extractorPanel->repaint();
        }
        repaint();
    };

    surface.waveformOverview.onBandsReady = [this] { repaint(); };
}

// The summary and the sample extractor each keep their own window and the extractor's hit.
void TessikAudioProcessorEditor::saveTabView (EditorTab tab)
{
    // Without an extractor panel, hit 0 is recorded.
    const int hit = extractorPanel != nullptr ? extractorPanel->hitBrowser().getCurrentHit() : 0;
    surface.tabViews.save (tabToInt (tab), { model.timeline.visibleStart, model.timeline.visibleEnd }, hit);
}

// Returns false when nothing was saved for the tab and leaves the view untouched, so the caller
// can choose a window itself.
bool TessikAudioProcessorEditor::restoreTabView (EditorTab tab)
{
    const auto record = surface.tabViews.restore (tabToInt (tab));
    if (! record)
        return false;
    model.timeline.visibleStart = record->view.start;
    model.timeline.visibleEnd = record->view.end;
    if (trackLength() > 0.0)
        updateOverviewBar();
    if (extractorPanel != nullptr)
    {
        auto& browser = extractorPanel->hitBrowser();
        // The hit list may have changed since the save. A saved index of 7 is ignored if only 5
        // hits remain, and the window is still restored.
        if (juce::isPositiveAndBelow (record->selectedHit, browser.numHits()))
        {
            browser.setCurrentHit (record->selectedHit);
            extractorPanel->updateHitBrowserLabels();
            // The extractor shows the hit it holds, inside the window it opens on.
            if (tab == EditorTab::sampleExtractor && browser.currentHitTime() >= 0.0)
            {
                // centreViewOnTime goes by the model's current tab, not this parameter, so the
                // window moves only if the model has already left the summary tab.
                centreViewOnTime (browser.currentHitTime());
                if (extractorPanel->onHitSelected)
                    extractorPanel->onHitSelected (browser.currentHitTime());
            }
        }
    }
    return true;
}

// Stores the ends as given and notifies no model listeners, unlike the model's own setter; callers
// pass finite ends in order.
void TessikAudioProcessorEditor::setVisibleRange (double start, double end)
{
    model.timeline.visibleStart = start;
    model.timeline.visibleEnd = end;
    updateOverviewBar();
    const auto& l = layout;
    // Joins only the strips that have a size in the current layout, so that a drag repaints the
    // waveform area and not the whole editor. If all are empty, nothing is repainted.
    juce::Rectangle<int> area;
    for (const auto& r : { l.overviewTopStrip, l.overviewBar, l.waveformHeader, l.waveformBody })
        if (! r.isEmpty())
            area = area.isEmpty() ? r : area.getUnion (r);
    if (! area.isEmpty())
        repaint (area);
}

void TessikAudioProcessorEditor::updateOverviewBar()
{
    overviewBar.setRange (0.0, trackLength(), model.timeline.visibleStart, model.timeline.visibleEnd);
}

void TessikAudioProcessorEditor::centreViewOnTime (double t)
{
    // The summary tab keeps its window, so centring does nothing there.
    if (model.getTab() == EditorTab::aiSummary)
        return;
    const double length = trackLength();
    const auto r = ViewNavigation::centreOn ({ model.timeline.visibleStart, model.timeline.visibleEnd }, t, length);
    model.timeline.visibleStart = r.start;
    model.timeline.visibleEnd = r.end;
    if (length > 0.0)
        updateOverviewBar();
    repaint();
}

void TessikAudioProcessorEditor::seekAndFollow (double t)
{
    const auto f =
        ViewNavigation::seekAndFollow ({ model.timeline.visibleStart, model.timeline.visibleEnd }, t, trackLength());
    // The model and the processor both take the position ViewNavigation returned, not the raw t,
    // so the drawn playhead and the sound agree even if the request was adjusted.
    model.timeline.playheadPos = f.playhead;
    audioProcessor.seek (f.playhead);
    model.timeline.visibleStart = f.view.start;
    model.timeline.visibleEnd = f.view.end;
    updateOverviewBar();
    repaint (layout.waveformHeader.getUnion (layout.waveformBody));
}

// Moves the bar only and leaves the model's window alone, which lets resetSession show a
// placeholder range with no track loaded.
void TessikAudioProcessorEditor::setOverviewRange (double length, double start, double end)
{
    overviewBar.setRange (0.0, length, start, end);
}
