// The editor's 60 Hz tick and the audio thumbnails' change messages.
#include "editor/TessikAudioProcessorEditor.h"
#include "lookandfeel/DiamondLabelLF.h"
#include "lookandfeel/DrawingRecipes.h"
#include "lookandfeel/TitleFit.h"

// Drives what changes with time in the editor: pending sessions, playback following, animation
// values, read-outs and meters. A tick applies a waiting session first, so the later steps work on
// the restored state, then moves the playhead and the animation clocks. Only after that does
// repaintMovingParts compare the new values with those last shown, kept in surface, and request
// the areas that differ. The shared ticker comes last and passes the frame to the panels
// subscribed to it. Outside the tick, the first stem thumbnail's change message sets the initial
// view and trim once its length is known.
void TessikAudioProcessorEditor::timerCallback()
{
    using namespace EditorTimerMath;

    // 1. A session the host delivered since the last tick (consumed once).
    if (audioProcessor.isSessionRestorePending())
        restoreAppState();

    // 2. A sample-rate change matters only while something is loaded; otherwise it is consumed.
    if (audioProcessor.takeSampleRateChange())
        if (model.getScreen() == EditorScreen::results || model.track.loadedFile != juce::File())
            showSampleRateChange (audioProcessor.getPreviousSampleRate(), audioProcessor.getNewSampleRate());

    // 3. The file name's sparkles are drawn by the title's look: the columns whose sparkle
    // changed are repainted.
    repaintTitleSparkles();

    // 5. Results read-outs, set only when their text changes.
    if (model.getScreen() == EditorScreen::results)
    {
        // The model keeps the name's own case, which is also what the session stores; only the
        // displayed text is in capitals.
        model.summaryInstrument = bestSamplesInstrument();
        const auto text = model.summaryInstrument.toUpperCase();
        summaryView->showBestSample (text);
        if (extractorPanel != nullptr)
            summaryView->showSampleLength (selectedSampleLengthMs());
    }

    // 6. Pattern follow.
    if (isPatternPlayerRunning())
    {
        // The page follows only while id 2 is selected. Steps below 16 show page 0 and steps from
        // 16 on show page 1; the page is switched only when it differs from the last one.
        if (transportBar->timeSignatureBox().getSelectedId() == 2)
        {
            const int page = patternPlayerStep() >= 16 ? 1 : 0;
            if (page != model.summaryPage)
            {
                model.summaryPage = page;
                summaryView->showBarPage (page);
            }
        }
    }

    drumWorkspaceTick();

    // 7-8. The card buttons' hover fades and shine sweeps, each screen on its own clock; a
    // screen that is not shown forgets its clock.
    {
        const double nowSeconds = services.clock.nowMs() / 1000.0;
        // Returns the time since the previous call and stores the present time in the same move,
        // so a clock may be stepped only once a tick.
        const auto step = [nowSeconds] (double& previous)
        {
            const auto dt = (float) frameDelta (previous, nowSeconds);
            previous = nowSeconds;
            return dt;
        };
        const auto advance = [this] (int card, juce::Button& button, juce::Rectangle<int> bounds, float dt)
        {
            // A card that is hidden or has no area counts as not hovered, so its highlight does
            // not stay on after the layout changes.
            const bool shown = button.isVisible() && ! bounds.isEmpty();
            EditorPaintRules::updateHoverFade (surface.cardHover[(size_t) card], shown && button.isOver(), dt);
        };
        if (model.getScreen() == EditorScreen::drop)
            advance (EditorPaintState::browseCard, welcomePage.browseFilesButton(), layout.browseFilesButton,
                     step (previousBrowseTick));
        else
            previousBrowseTick = 0.0;
        if (model.getScreen() == EditorScreen::fileLoaded || model.getScreen() == EditorScreen::modeChosen)
        {
            // Taken once and shared by the two cards: a second step in the same tick would measure
            // from this very moment.
            const float dt = step (previousCardTick);
            if (model.getScreen() == EditorScreen::fileLoaded)
            {
                advance (EditorPaintState::fullMixCard, welcomePage.fullMixCardButton(), layout.fullMixCardButton, dt);
                advance (EditorPaintState::drumsOnlyCard, welcomePage.drumsOnlyCardButton(), layout.drumsOnlyCardButton,
                         dt);
            }
            else
            {
                advance (EditorPaintState::startCard, welcomePage.startAnalysisButton(), layout.startAnalysisButton,
                         dt);
            }
        }
        else
        {
            previousCardTick = 0.0;
        }
    }

    // 11. Playback follow.
    followPlayback();

    // 12. Ambient animation and stem meters.
    if (model.getScreen() == EditorScreen::analysing)
    {
        // Closes 2.5% of the gap to the progress at each tick: towards 1.0 it goes from 0 to 0.025
        // and then to about 0.049. The progress is the previous tick's, as step 17 updates it
        // further down.
        analysisEnergy += (juce::jlimit (0.0f, 1.0f, displayedProgress) - analysisEnergy) * 0.025f;
    }
    else
    {
        // Fades by 2.5% of what is left, so 1.0 becomes 0.975 and then about 0.951, without a jump
        // when the analysis ends.
        analysisEnergy -= analysisEnergy * 0.025f;
        const bool summary = model.getScreen() == EditorScreen::results && model.getTab() == EditorTab::aiSummary;
        // The comparison relies on the order of the EditorScreen values: drop, fileLoaded and
        // modeChosen lie below analysing. On the other two results tabs the ambient clock stands
        // still.
        if (model.getScreen() < EditorScreen::analysing || summary)
        {
            float sum = 0.0f;
            if (summary)
                for (size_t i = 0; i < 4; ++i)
                {
                    const float e = audioProcessor.getStemPeak ((int) i);
                    stemMeterLevel[i] = stepStemMeterLevel (stemMeterLevel[i], e);
                    // The constant keeps the phase drifting in silence: a level of 0 adds 0.0075 a
                    // tick and a level of 1 adds 0.1075.
                    stemMeterPhase[i] += stemMeterLevel[i] * 0.1f + 0.0075f;
                    stemStrip->meter ((int) i).level = stemMeterLevel[i];
                    stemStrip->meter ((int) i).phase = stemMeterPhase[i];
                    stemStrip->meter ((int) i).repaint();
                    sum += e;
                }
            // The factor 0.25 averages the four stem peaks. With all at 1.0 the clock gains 0.108
            // a tick; in silence, or before any analysis, it gains 0.008.
            ambientTime += sum * 0.25f * 0.1f + 0.008f;
        }
    }

    // 13. Overview bar.
    if (model.getScreen() == EditorScreen::fileLoaded || model.getScreen() == EditorScreen::modeChosen
        || model.getScreen() == EditorScreen::results)
    {
        // The length is zero until the thumbnail has a source, and the overview range is then left
        // alone.
        const auto length = stemThumbnails[0]->getTotalLength();
        if (length > 0.0)
            setOverviewRange (length, model.timeline.visibleStart, model.timeline.visibleEnd);
    }

    // 14. Time read-out.
    {
        // During playback the processor's position is shown. When stopped or scrubbing, the
        // model's playhead is shown, so the read-out follows the drag.
        const double t = (isTransportPlaying() && ! model.timeline.isScrubbing) ? audioProcessor.getPosition()
                                                                                : model.timeline.playheadPos;
        const auto text = clockText (t);
        if (transportBar->timeDisplay().getText() != text)
            transportBar->timeDisplay().setText (text, juce::dontSendNotification);
    }

    // 15-16. Output meter and CPU label.
    updateMeters();

    tickAnalysis();

    // 17. Analysis progress.
    if (model.getScreen() == EditorScreen::analysing)
    {
        // A start time of zero means no start has been noted, and the running time is then given
        // as 0 seconds.
        const double running = analysisStartMs > 0.0 ? (services.clock.nowMs() - analysisStartMs) / 1000.0 : 0.0;
        displayedProgress = smoothProgress (displayedProgress, reportedAnalysisProgress(), running);
        // Runs faster as the energy rises: 0.009 a tick at zero energy and 0.0216 at full energy.
        ambientTime += (analysisEnergy * 1.4f + 1.0f) * 0.009f;
    }

    showEngineState();
    // Must follow the steps above, since it compares the values they have just set with those last
    // shown.
    repaintMovingParts();
    wiredTimerTick();
    services.ticker.tick();
}

// Each part records its new state even when the whole window is already due for repainting.
// Skipping that would make the next frame compare with old values and request areas that have not
// changed.
void TessikAudioProcessorEditor::repaintMovingParts()
{
    const auto s = animationState();

    // The background moved a step: everything lies on it, so the whole window is repainted
    // (and with it every part below).
    const auto ambient = EditorPainter::ambientKey (s);
    // ambientShown is false until the first pass, which therefore repaints everything whatever the
    // key is.
    const bool whole = ! surface.ambientShown || ambient != surface.shownAmbient;
    surface.shownAmbient = ambient;
    surface.ambientShown = true;
    if (whole)
        repaint();
    // The parts below still note what they show, so the next frame compares with it.
    const auto ask = [this, whole] (juce::Rectangle<int> area)
    {
        if (! whole)
            repaint (area);
    };

    // The welcome frame, when the animation's clock turns it to another frame.
    if (model.getScreen() == EditorScreen::drop)
    {
        // Works on a copy, so looking ahead does not move the painter's own animation. While the
        // painter's lastTime is still zero or below, the area is requested even if the frame index
        // is the same.
        auto next = surface.painter.getWelcome();
        const int shown = next.frameIndex;
        next.advance (surface.painter.welcomeClock (services.clock.nowMs() / 1000.0));
        if (next.frameIndex != shown || surface.painter.getWelcome().lastTime <= 0.0)
            ask (EditorPainter::welcomeFrameBounds (s));
    }

    // Card faces while their hover fades or shine sweeps run, or their pressed state changed.
    const std::array<const juce::Button*, EditorPaintState::numCards> cards{ &welcomePage.fullMixCardButton(),
                                                                             &welcomePage.drumsOnlyCardButton(),
                                                                             &welcomePage.startAnalysisButton(),
                                                                             &welcomePage.browseFilesButton() };
    // The buttons, these rectangles, cardHover and shownCards are read with one shared index, so a
    // change of order in one has to be made in the others.
    const std::array<juce::Rectangle<int>, EditorPaintState::numCards> cardRects{
        layout.fullMixCardButton, layout.drumsOnlyCardButton, layout.startAnalysisButton, layout.browseFilesButton
    };
    for (size_t i = 0; i < cards.size(); ++i)
    {
        const auto& hover = surface.cardHover[i];
        const bool shown = cards[i]->isVisible() && ! cardRects[i].isEmpty();
        const bool pressed = shown && cards[i]->isDown();
        auto& was = surface.shownCards[i];
        if (shown && (hover.hover != was.hover || hover.sweep != was.sweep || pressed != was.pressed))
            ask (EditorPainter::cardFaceArea (cardRects[i]));
        // Stored for hidden cards too, so a card that appears later is compared with its latest
        // state.
        was = { hover.hover, hover.sweep, pressed };
    }

    // The analysis card's equaliser, dots and progress move every frame.
    if (model.getScreen() == EditorScreen::analysing)
        ask (EditorPainter::analysisCardArea (s));

    // The summary grid follows the pattern player's step and the slot within it.
    if (model.getScreen() == EditorScreen::results && model.getTab() == EditorTab::aiSummary)
    {
        const int step = patternPlayerStep();
        // Divides a step into twelve slots: a phase of 0.5 gives slot 6. Without a current step
        // the slot is -1, so stopping the player also counts as a change and clears the marker.
        const int slot = step >= 0 ? (int) (patternPlayerPhase() * 12.0) : -1;
        if (step != surface.shownGridStep || slot != surface.shownGridSlot)
            ask (layout.leftSummaryPanel);
        surface.shownGridStep = step;
        surface.shownGridSlot = slot;
    }

    // The playhead over the waveform block.
    const bool waveformShown = model.getScreen() == EditorScreen::fileLoaded
        || model.getScreen() == EditorScreen::modeChosen
        || (model.getScreen() == EditorScreen::results && model.getTab() == EditorTab::aiSummary);
    if (waveformShown && model.timeline.playheadPos != surface.shownPlayhead)
        ask (layout.overviewTopStrip.getUnion (layout.waveformHeader).getUnion (layout.waveformBody));
    // While the waveform is hidden, -1.0 is stored. A playhead at 0 or later differs from it, so
    // the block is requested when the waveform returns.
    surface.shownPlayhead = waveformShown ? model.timeline.playheadPos : -1.0;
}

// Works in two stages: column positions are computed only when the title's text, width or font
// height changes, and each tick then compares the columns' intensities. A title that stays the
// same costs no text measuring per frame.
void TessikAudioProcessorEditor::repaintTitleSparkles()
{
    auto& shown = surface.titleSparkles;
    auto& titleLabel = headerBar.titleLabel();
    // Null when the label draws with another kind of look, which is then handled like sparkles
    // switched off.
    auto* look = dynamic_cast<DiamondLabelLF*> (&titleLabel.getLookAndFeel());
    const auto text = titleLabel.getText();
    if (look == nullptr || ! look->sparklesEnabled || ! model.fileNameSparkles || ! titleLabel.isVisible()
        || text.isEmpty() || titleLabel.getWidth() < 12 || titleLabel.getHeight() <= 0)
    {
        // Repaints only if sparkles were showing. The reset sets the count to zero, so later ticks
        // skip it, and empties the stored text, so the columns are computed afresh when sparkles
        // return.
        if (shown.count > 0)
            titleLabel.repaint();   // the last sparkles go
        shown = {};
        return;
    }

    // The columns stand over the lettering, which the look centres in the label.
    const int width = titleLabel.getWidth();
    const float height = titleLabel.getFont().getHeight();
    if (text != shown.text || width != shown.width || height != shown.fontHeight)
    {
        const auto fit = TitleFit::fit (titleLabel.getFont(), text, (float) width);
        const auto box = TitleFit::boundsOf (fit.glyphs);
        // Limited to the size of the intensity array, whose slots the columns use by index.
        const int n = juce::jmin ((int) shown.intensity.size(), sparkleColumnCount (box.getWidth()));
        // Left edge of the lettering centred in the label: a width of 200 with lettering 120 wide
        // gives 40.
        const float left = (float) width / 2.0f - box.getWidth() / 2.0f;
        // The old columns may lie where no new one does, so the whole label is repainted before
        // their positions are forgotten.
        if (shown.count > 0)
            titleLabel.repaint();
        shown = {};
        shown.text = text;
        shown.width = width;
        shown.fontHeight = height;
        shown.count = n;
        // Spaces n columns evenly with a gap at both ends: from 40 over a width of 120, three
        // columns stand at 70, 100 and 130.
        for (int k = 0; k < n; ++k)
            shown.columnX[(size_t) k] = left + box.getWidth() * (float) (k + 1) / (float) (n + 1);
    }

    // A sparkle is drawn above an intensity of 0.05, with its radius and alpha following it;
    // a column at rest below that is not repainted.
    const double now = look->clock ? look->clock() : 0.0;
    for (int k = 0; k < shown.count; ++k)
    {
        const float i = sparkleIntensity (k, now);
        // Levels too faint to be drawn count as 0, so changes among them compare as equal.
        const float level = i > 0.05f ? i : 0.0f;
        auto& was = shown.intensity[(size_t) k];
        if (level != was)
        {
            // Covers 13 pixels on both sides of the column: one at 70.4 repaints pixels 57 to 83.
            const int x = (int) std::floor (shown.columnX[(size_t) k]) - 13;
            titleLabel.repaint (x, 0, 27, titleLabel.getHeight());
        }
        was = level;
    }
}

void TessikAudioProcessorEditor::subscribeToFrames()
{
    // Panels that animate or poll follow the editor's one frame clock instead of timers of
    // their own, so the window wakes once a frame.
    if (extractorPanel != nullptr)
    {
        extractorPanel->useFrameClock();
        // The callback holds a bare pointer to the panel, so the subscription must be removed
        // before the panel is destroyed. The ids kept here make that possible, and the destructor
        // does it first.
        frameListeners.push_back (
            services.ticker.add ([panel = extractorPanel.get()] (long frame) { panel->frameTick (frame); }));
    }
}

void TessikAudioProcessorEditor::unsubscribeFromFrames()
{
    // Clearing the list afterwards makes a second call harmless, as no id is removed twice.
    for (const int id : frameListeners)
        services.ticker.remove (id);
    frameListeners.clear();
}

void TessikAudioProcessorEditor::followPlayback()
{
    // While the user scrubs, the drag owns the playhead, and playback must not pull it back.
    if (! isTransportPlaying() || model.timeline.isScrubbing)
        return;

    auto pos = audioProcessor.getPosition();

    // An audition follows its own end conditions and then returns, so neither the playhead nor the
    // loop region is touched while it runs.
    if (regionPreview.active)
    {
        const auto length = stemThumbnails[0]->getTotalLength();
        // Ends at the region's end or 0.01 s before the track's end, whichever comes first: in a
        // 10 s track at 9.99 s. This catches regions that reach the end of the audio.
        bool ended = pos >= regionPreview.regionEnd || (length > 0.0 && pos >= length - 0.01);
        // A channel that has stopped by itself ends the audition too. It must be loaded, since an
        // empty channel does not play and would end the audition at once.
        if (! ended && juce::isPositiveAndBelow (regionPreview.channel, TessikAudioProcessor::numChannels)
            && ! audioProcessor.getDrumSource (regionPreview.channel).isPlaying()
            && audioProcessor.isDrumChannelLoaded (regionPreview.channel))
            ended = true;
        if (ended)
            endRegionAudition();
        return;
    }

    // Until a seek's fade is over, the position is used neither to move the playhead nor to wrap,
    // so one jump back does not set off another on the next tick.
    const bool fading = audioProcessor.isSeekFadePending();
    if (model.getTab() == EditorTab::editorExport && model.getScreen() == EditorScreen::results)
    {
        const auto loop = drumEditorLoop();
        // Loops of 0.05 s or less are not passed on as active. The region is set at each tick, so
        // a changed loop takes effect during playback.
        audioProcessor.setLoopRegion (loop.getEnd() > loop.getStart() + 0.05, loop.getStart(), loop.getEnd());
        if (! fading)
        {
            const auto length = stemThumbnails[0]->getTotalLength();
            if ((loop.getEnd() > loop.getStart() && pos >= loop.getEnd()) || (length > 0.0 && pos >= length))
            {
                audioProcessor.seek (loop.getStart());
                // Shows the target of the seek in this frame already, not the position past the
                // loop's end.
                pos = loop.getStart();
            }
            setDrumEditorPlayhead (pos);
        }
    }
    else if (model.getTab() == EditorTab::sampleExtractor && model.getScreen() == EditorScreen::results)
    {
        // Turns off a loop left by another tab; the playhead is not followed here.
        audioProcessor.setLoopRegion (false, 0.0, 0.0);
    }
    else
    {
        const auto length = trackLength();
        // A trim counts as a loop only above 0.05 s: 4.00 to 4.04 plays on, while 4.00 to 8.00
        // repeats.
        const bool loop = length > 0.0 && model.timeline.trimEnd > model.timeline.trimStart + 0.05;
        audioProcessor.setLoopRegion (loop, model.timeline.trimStart, model.timeline.trimEnd);
        if (! fading)
        {
            model.timeline.playheadPos = pos;
            // Wraps at the trim's end if there is a usable trim, otherwise at the track's end;
            // both go back to trimStart.
            if ((model.timeline.trimEnd > model.timeline.trimStart + 0.05 && pos >= model.timeline.trimEnd)
                || (length > 0.0 && pos >= length))
            {
                audioProcessor.seek (model.timeline.trimStart);
                model.timeline.playheadPos = model.timeline.trimStart;
            }
        }
    }
}

void TessikAudioProcessorEditor::updateMeters()
{
    using namespace EditorTimerMath;

    // The levels are copied and the meter repainted only when the step reports true, so an idle
    // meter costs no painting.
    if (stepOutputMeter (outputMeterState, audioProcessor.getOutputPeakLeft(), audioProcessor.getOutputPeakRight()))
    {
        transportBar->outputMeter().levelL = outputMeterState.level[0];
        transportBar->outputMeter().levelR = outputMeterState.level[1];
        transportBar->outputMeter().peakL = outputMeterState.peakHold[0];
        transportBar->outputMeter().peakR = outputMeterState.peakHold[1];
        transportBar->outputMeter().repaint();
    }

    // The counter lets the label update only on some of the ticks.
    if (advanceCpuCounter (timerCpuCounter))
    {
        // Based on when the last audio block ran, so that cpuLabel can tell a current load figure
        // from one left over after processing stopped.
        const auto recent = blockIsRecent (audioProcessor.getLastBlockTicks(), services.clock.nowTicks(),
                                           juce::Time::getHighResolutionTicksPerSecond());
        const auto label = cpuLabel (recent, audioProcessor.getCpuLoadPercent());
        if (transportBar->cpuDisplay().getText() != label.text)
            transportBar->cpuDisplay().setText (label.text, juce::dontSendNotification);
        // Set even when the text is the same, because the colours are separate parts of the
        // label's state.
        transportBar->cpuDisplay().setColour (juce::Label::textColourId, label.textColour);
        transportBar->cpuDisplay().setColour (juce::Label::outlineColourId, label.outlineColour);
    }
}

// Only the first stem's thumbnail sets the view; messages from the other thumbnails pass without
// effect.
void TessikAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == stemThumbnails[0].get())
    {
        const auto length = stemThumbnails[0]->getTotalLength();
        // A trim the user dragged before the waveform arrived is theirs: the first view waits.
        if (model.initialViewPending && ! surface.trimEditedByUser && length > 0.0)
        {
            // With the pattern button on, the visible range is left as it is, while trim and
            // playhead are still set.
            if (! summaryView->patternPlayButton().getToggleState())
            {
                model.timeline.visibleStart = 0.0;
                // A freshly loaded file is shown whole. On the other screens a 200 s track opens
                // at 0 to 25 s, and one shorter than 25 s is shown in full.
                model.timeline.visibleEnd =
                    (model.getScreen() == EditorScreen::fileLoaded || length < 25.0) ? length : 25.0;
            }
            if (! model.trimRestoredFromSession)
            {
                model.timeline.trimStart = 0.0;
                model.timeline.trimEnd = length;
            }
            model.timeline.playheadPos = 0.0;
            // Cleared so that later messages from the same thumbnail do not undo the user's zoom,
            // trim or playhead.
            model.initialViewPending = false;
        }
        // Requested for each message of this thumbnail, even when the view was already set, so
        // newly read waveform data appears.
        repaint (layout.waveformBody);
        repaint (layout.waveformHeader);
    }
}
