// Handlers of the transport bar, mode cards, tabs, sub-tabs and stem strips, and the
// region audition of the sample extractor.
#include "editor/TessikAudioProcessorEditor.h"
#include "drumeditor/ui/DrumEditorEngineBinding.h"

// Length in seconds from the first stem's thumbnail, or from the engine's stem source while the
// thumbnail has none. 0 means unknown, so callers check for a positive length before they use it
// to set a trim or a view.
double TessikAudioProcessorEditor::trackLength() const
{
    const auto fromThumbnail = stemThumbnails.empty() ? 0.0 : stemThumbnails[0]->getTotalLength();
    if (fromThumbnail > 0.0)
        return fromThumbnail;
    auto& source = audioProcessor.getStemSource (0);
    const auto seconds = source.getLengthInSeconds();
    return seconds > 0.0 ? seconds : 0.0;
}

void TessikAudioProcessorEditor::chooseAudioType (const juce::String& type)
{
    model.track.selectedAudioType = type;
    model.setScreen (EditorScreen::modeChosen);
    updateControlsForState();
}

void TessikAudioProcessorEditor::playPressed()
{
    // Without an output device nothing would move: say so instead of showing a playing state.
    if (! isTransportPlaying() && ! deviceActions->ensureOutputForPlayback())
    {
        transportBar->playButton().setToggleState (false, juce::dontSendNotification);
        return;
    }
    activePlayButton = &transportBar->playButton();
    // The pattern button can be lit while the pattern player is not running, so the button is
    // cleared in both cases and the player is stopped just when it runs.
    if (summaryView->patternPlayButton().getToggleState())
    {
        summaryView->patternPlayButton().setToggleState (false, juce::dontSendNotification);
        if (isPatternPlayerRunning())
            audioProcessor.setPatternPlaying (false);
    }

    const bool play = ! isTransportPlaying();
    transportBar->playButton().setToggleState (play, juce::dontSendNotification);

    if (play)
    {
        if (model.getTab() != EditorTab::aiSummary)
        {
            const auto loop = drumEditorLoop();
            // The loop flag is set for regions longer than 0.05 s; a shorter one still gives the
            // start position for the seek.
            audioProcessor.setLoopRegion (loop.getEnd() > loop.getStart() + 0.05, loop.getStart(), loop.getEnd());
            audioProcessor.seek (loop.getStart());
        }
        else
        {
            const auto length = trackLength();
            // An empty or nearly empty trim would leave nothing to play, so it is widened to the
            // whole track.
            if (length > 0.0 && model.timeline.trimEnd <= model.timeline.trimStart + 0.05)
            {
                model.timeline.trimStart = 0.0;
                model.timeline.trimEnd = length;
            }
            // With looping on, a playhead outside the selection jumps to its start: for a trim of
            // 30 to 60 s, a playhead at 75 starts from 30, while one at 45 stays. A trim end
            // within 0.05 s of the track's end counts as the end.
            const bool subSelection = model.timeline.trimStart > 0.0 || model.timeline.trimEnd < length - 0.05;
            if (transportBar->loopButton().getToggleState() && subSelection
                && (model.timeline.playheadPos < model.timeline.trimStart
                    || model.timeline.playheadPos >= model.timeline.trimEnd))
                model.timeline.playheadPos = model.timeline.trimStart;
            // The region is passed on whatever the loop button shows; the button decides just the
            // playhead jump above.
            audioProcessor.setLoopRegion (length > 0.0 && model.timeline.trimEnd > model.timeline.trimStart + 0.05,
                                          model.timeline.trimStart, model.timeline.trimEnd);
            audioProcessor.seek (model.timeline.playheadPos);
        }
    }

    // Playback starts after the loop region and position are set, so it does not begin at the old
    // place.
    audioProcessor.setPlaying (play);
    transportBar->playButton().repaint();
}

void TessikAudioProcessorEditor::stopPressed()
{
    // Stop returns to the start; an audition running in the meantime ends with its mix.
    if (regionPreview.active)
        endRegionAudition();

    // This seek has to follow endRegionAudition, which seeks to its own return position and would
    // otherwise override it. Outside an audition the function moves the position and does not call
    // setPlaying itself.
    if (model.getTab() != EditorTab::aiSummary)
    {
        const auto start = drumEditorLoop().getStart();
        audioProcessor.seek (start);
        setDrumEditorPlayhead (start);
    }
    else
    {
        model.timeline.playheadPos = model.timeline.trimStart;
        audioProcessor.seek (model.timeline.playheadPos);
        if (bpmDebugWindow != nullptr)   // an open tempo window shows the measure stop went to
            bpmDebugWindow->highlightTime (model.timeline.playheadPos);
        repaint (layout.waveformBody);
        repaint (layout.waveformHeader);
    }
}

void TessikAudioProcessorEditor::loopPressed()
{
    transportBar->loopButton().setToggleState (! transportBar->loopButton().getToggleState(),
                                               juce::dontSendNotification);
    // Switching the loop off drops the selection: the trim and the engine's region both become the
    // whole track. Switching it on changes the button alone, and playPressed reads it at the next
    // start.
    if (! transportBar->loopButton().getToggleState())
    {
        if (! isPatternPlayerRunning())
        {
            summaryView->patternPlayButton().setToggleState (false, juce::dontSendNotification);
            activePlayButton = &transportBar->playButton();
        }
        const auto length = stemThumbnails[0]->getTotalLength();
        if (length > 0.0)
        {
            model.timeline.trimStart = 0.0;
            model.timeline.trimEnd = length;
            audioProcessor.setLoopRegion (true, 0.0, length);
            repaint (layout.waveformBody);
        }
    }
    transportBar->loopButton().repaint();
}

void TessikAudioProcessorEditor::metronomePressed()
{
    const bool on = ! isMetronomeOn();
    setMetronomeOn (on);
    // The click lets the user hear the metronome at once, even with the transport stopped.
    if (on)
        audioProcessor.triggerAuditionClick();
    markUnsavedEdits();
    transportBar->metronomeButton().repaint();
}

void TessikAudioProcessorEditor::selectTab (EditorTab tab)
{
    activePlayButton = &transportBar->playButton();

    // A tab change always ends an audition, through the one path that restores the mix.
    if (regionPreview.active)
        endRegionAudition();

    // Saved before setTab, while the model still names the tab being left and the timeline still
    // holds its view.
    saveTabView (model.getTab());
    model.setTab (tab);

    if (tab == EditorTab::aiSummary)
        restoreTabView (EditorTab::aiSummary);

    if (tab != EditorTab::aiSummary && summaryView->patternPlayButton().getToggleState())
    {
        summaryView->patternPlayButton().setToggleState (false, juce::dontSendNotification);
        if (isPatternPlayerRunning())
        {
            audioProcessor.setPatternPlaying (false);
        }
        else
        {
            // The button was lit without a running pattern player, so the loop button and the trim
            // are put back to the whole track instead.
            transportBar->loopButton().setToggleState (false, juce::dontSendNotification);
            const auto length = trackLength();
            if (length > 0.0)
            {
                model.timeline.trimStart = 0.0;
                model.timeline.trimEnd = length;
            }
        }
    }

    if (tab == EditorTab::sampleExtractor && ! restoreTabView (EditorTab::sampleExtractor))
    {
        // Centre a window of at most 5 s on the current view.
        const auto length = trackLength();
        const auto span = model.timeline.visibleEnd - model.timeline.visibleStart;
        // A view of 0 to 25 s is wider than 5 s, so d becomes 5 and the window 10 to 15 s around
        // the centre 12.5. A span of 5 s or less is kept.
        const auto d = (span > 5.0 || span <= 0.0) ? juce::jmin (length, 5.0) : span;
        // Centred on the extractor's current hit when it has hits, and the extractor is told.
        auto centre = (model.timeline.visibleStart + model.timeline.visibleEnd) * 0.5;
        double hitTime = -1.0;
        if (extractorPanel != nullptr && extractorPanel->hitBrowser().hasHits())
        {
            auto& browser = extractorPanel->hitBrowser();
            // The stored index may lie beyond the present list, so it is clamped before its time
            // is read. hasHits guarantees that the upper bound is not negative.
            browser.setCurrentHit (juce::jlimit (0, browser.numHits() - 1, browser.getCurrentHit()));
            hitTime = browser.currentHitTime();
            if (hitTime >= 0.0)
                centre = hitTime;
        }
        // A window over either edge is shifted, not cut: in a 180 s track with d = 5, a hit at 1 s
        // gives 0 to 5 and a hit at 179 s gives 175 to 180.
        auto start = centre - d / 2, end = centre + d / 2;
        if (start < 0.0)
        {
            start = 0.0;
            end = juce::jmin (length, d);
        }
        if (end > length && length > 0.0)
        {
            start = juce::jmax (length - d, 0.0);
            end = length;
        }
        if (length > 0.0)
        {
            model.timeline.visibleStart = start;
            model.timeline.visibleEnd = end;
            updateOverviewBar();
        }
        // A hitTime of 0 or more is possible only if the panel exists, so no further null check is
        // needed. The callback runs after the new view is in place.
        if (hitTime >= 0.0 && extractorPanel->onHitSelected)
        {
            extractorPanel->updateHitBrowserLabels();
            extractorPanel->onHitSelected (hitTime);
        }
    }

    // Set after the audition's end, which chose the drum mode for the tab being left.
    audioProcessor.setDrumMode (tab == EditorTab::editorExport);
    transportBar->playButton().setToggleState (false, juce::dontSendNotification);
    audioProcessor.setPlaying (false);
    transportBar->playButton().repaint();
    updateControlsForState();
    repaint();
}

void TessikAudioProcessorEditor::selectSubTab (DrumSubTab subTab)
{
    model.setSubTab (subTab);
    updateControlsForState();
    repaint();
}

void TessikAudioProcessorEditor::stemMixerChanged()
{
    activePlayButton = &transportBar->playButton();
    pushStemMixerToProcessor();
    markUnsavedEdits();
    if (model.getTab() == EditorTab::aiSummary)
        repaint (layout.waveformBody);
}

// Sends the strip's own switches, gains and pans to the processor. Since an audition lowers the
// stems in the processor and leaves the knobs alone, this call is enough to bring the stem mix
// back.
void TessikAudioProcessorEditor::pushStemMixerToProcessor()
{
    for (int i = 0; i < StemStrip::numStems; ++i)
        audioProcessor.setStemMix (i, stemStrip->isStemOn (i), (float) stemStrip->gainDb (i),
                                   (float) stemStrip->pan (i));
}

// Plays one drum channel from start by soloing it in the processor, and does nothing outside the
// extractor tab of the results screen or for a channel out of range. The region's end is just
// stored in regionPreview here. endRegionAudition undoes the changes.
void TessikAudioProcessorEditor::startRegionAudition (double start, double end, int channel)
{
    if (! (model.getScreen() == EditorScreen::results && model.getTab() == EditorTab::sampleExtractor)
        || ! juce::isPositiveAndBelow (channel, TessikAudioProcessor::numChannels))
        return;

    // What the audition's end puts back, taken before the audition changes the mix.
    if (! regionPreview.active)
    {
        // A second audition started during the first keeps the original values: with the playhead
        // at 12 s, auditions at 40 s and then 50 s still return to 12 s.
        regionPreview.returnPosition = model.timeline.playheadPos;
        regionPreview.metronomeOn = isMetronomeOn();
    }

    audioProcessor.setDrumMode (true);
    audioProcessor.setMetronome (false, {}, 0.0);
    for (int s = 0; s < TessikAudioProcessor::numStems; ++s)
        audioProcessor.setStemMix (s, stemStrip->isStemOn (s), -60.0f, (float) stemStrip->pan (s));
    audioProcessor.setGateThreshold (channel, 0.0f);
    for (int c = 0; c < TessikAudioProcessor::numChannels; ++c)
        audioProcessor.setChannelMuteSolo (c, c != channel, c == channel);

    regionPreview.active = true;
    regionPreview.channel = channel;
    regionPreview.regionEnd = end;

    // The playhead goes to the region and Play shows that something plays.
    model.timeline.playheadPos = start;
    audioProcessor.seek (start);
    activePlayButton = &transportBar->playButton();
    transportBar->playButton().setToggleState (true, juce::dontSendNotification);
    transportBar->playButton().repaint();
    audioProcessor.setPlaying (true);
    repaint();
}

// Stops playback, returns the playhead and rebuilds the mix. Calling it with no audition active
// does nothing, so a repeated call cannot move the playhead to a cleared return position.
void TessikAudioProcessorEditor::endRegionAudition()
{
    if (! regionPreview.active)
        return;

    audioProcessor.setPlaying (false);
    transportBar->playButton().setToggleState (false, juce::dontSendNotification);
    summaryView->patternPlayButton().setToggleState (false, juce::dontSendNotification);
    model.timeline.playheadPos = regionPreview.returnPosition;
    audioProcessor.seek (model.timeline.playheadPos);
    restoreFullMix();   // while the audition still holds the metronome it restores
    regionPreview = {};
    repaint();
}

// Rebuilds the processor's mix from the editor's state instead of from a saved copy: lanes from
// the drum editor, drum mode from the current tab, stems from the strip. Changes made to those
// controls during an audition are therefore kept.
void TessikAudioProcessorEditor::restoreFullMix()
{
    DrumEditorEngineBinding::restoreLaneMix (drumEditor, audioProcessor);
    audioProcessor.setDrumMode (model.getTab() == EditorTab::editorExport);
    pushStemMixerToProcessor();
    // The audition handed over an empty beat list, so the beats must be sent again along with the
    // switch, from the grid that matches the current mode.
    audioProcessor.setMetronome (
        isMetronomeOn(), model.beatGrid.dynamicMode ? model.beatGrid.beatTimes : model.beatGrid.staticBeatTimes, 0.0);
}
