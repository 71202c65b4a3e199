// The editor's 60 Hz tick and the audio thumbnails' change messages.
#include "editor/TessikAudioProcessorEditor.h"

void TessikAudioProcessorEditor::timerCallback()
{
    using namespace EditorTimerMath;

    // 1. A session the host delivered since the last tick (consumed once).
    if (audioProcessor.isSessionRestorePending())
        restoreAppState();

    // 2. A sample-rate change matters only while something is loaded; otherwise it is consumed.
    if (audioProcessor.takeSampleRateChange())
        if ((viewState == 4 || loadedFile != juce::File()) && onSampleRateChanged != nullptr)
            onSampleRateChanged (audioProcessor.getPreviousSampleRate(), audioProcessor.getNewSampleRate());

    // 3. The file name's sparkles are drawn by the title's look, which needs a repaint per frame.
    if (titleLabel.isVisible() && fileNameSparkles)
        titleLabel.repaint();

    // 5. Results read-outs, set only when their text changes.
    if (viewState == 4)
    {
        summaryInstrument = bestSamplesInstrument();
        const auto text = summaryInstrument.toUpperCase();
        if (instrumentDisplay.getText() != text)
            instrumentDisplay.setText (text, juce::dontSendNotification);
        if (selectedSampleLengthMs != nullptr)
        {
            const auto length = juce::String (juce::jmax (0.0, selectedSampleLengthMs()), 1) + " ms";
            if (lengthDisplay.getText() != length)
                lengthDisplay.setText (length, juce::dontSendNotification);
        }
    }

    // 6. Pattern follow.
    if (patternPlayerRunning)
    {
        const auto pos = audioProcessor.getPatternPosition();
        patternStep = (int) pos;
        patternPhase = pos - std::floor (pos);
        if (timeSignatureBox.getSelectedId() == 2)
        {
            const int page = patternStep >= 16 ? 1 : 0;
            if (page != summaryPage)
            {
                summaryPage = page;
                barPageButtons[(size_t) page].setToggleState (true, juce::dontSendNotification);
            }
        }
        repaint();
    }

    drumWorkspaceTick();

    // 7-8. Screen animations keep their own clocks; a screen that is not shown forgets its own.
    const double nowSeconds = services.clock.nowMs() / 1000.0;
    if (viewState == 0)
        previousBrowseTick = nowSeconds;
    else
        previousBrowseTick = 0.0;
    if (viewState == 1 || viewState == 2)
        previousCardTick = nowSeconds;
    else
        previousCardTick = 0.0;

    // 11. Playback follow.
    followPlayback();

    // 12. Ambient animation and stem meters.
    if (viewState == 3)
    {
        analysisEnergy += (juce::jlimit (0.0f, 1.0f, displayedProgress) - analysisEnergy) * 0.025f;
    }
    else
    {
        analysisEnergy -= analysisEnergy * 0.025f;
        const bool summary = viewState == 4 && activeTab == 0;
        if (viewState < 3 || summary)
        {
            float sum = 0.0f;
            if (summary)
                for (size_t i = 0; i < 4; ++i)
                {
                    const float e = audioProcessor.getStemPeak ((int) i);
                    stemMeterLevel[i] = stepStemMeterLevel (stemMeterLevel[i], e);
                    stemMeterPhase[i] += stemMeterLevel[i] * 0.1f + 0.0075f;
                    stemMeters[i].setLevel (stemMeterLevel[i]);
                    sum += e;
                }
            ambientTime += sum * 0.25f * 0.1f + 0.008f;
            repaint();
        }
    }

    // 13. Overview bar.
    if ((viewState == 1 || viewState == 2 || viewState == 4) && setOverviewRange != nullptr)
    {
        const auto length = stemThumbnails[0]->getTotalLength();
        if (length > 0.0)
            setOverviewRange (length, visibleStart, visibleEnd);
    }

    // 14. Time read-out.
    {
        const double t = (isPlaying && ! isScrubbing) ? audioProcessor.getPosition() : playheadPos;
        const auto text = clockText (t);
        if (timeDisplay.getText() != text)
            timeDisplay.setText (text, juce::dontSendNotification);
    }

    // 15-16. Output meter and CPU label.
    updateMeters();

    tickAnalysis();

    // 17. Analysis progress.
    if (viewState == 3)
    {
        const double running = analysisStartMs > 0.0 ? (services.clock.nowMs() - analysisStartMs) / 1000.0 : 0.0;
        displayedProgress = smoothProgress (displayedProgress, analysisProgress, running);
        progressPhase += 0.016f;
        if (progressPhase >= 1.0f)
            progressPhase -= 1.0f;
        ambientTime += (analysisEnergy * 1.4f + 1.0f) * 0.009f;
        repaint();

        // 18. Status polling.
        PollState poll { pollingActive.load(), pollInFlight, (double) pollStartMs.load(), pollTickCount };
        const auto action = stepPolling (poll, services.clock.nowMs());
        pollTickCount = poll.tickCount;
        pollInFlight = poll.pollInFlight;
        if (action == PollAction::timeOut)
        {
            if (showAnalysisError != nullptr)
                showAnalysisError ("ZORVEL-408-TIMEOUT", "Analysis timed out",
                                   "The server took too long to finish analysis. Please try again.");
        }
        else if (action == PollAction::startPoll)
        {
            if (startStatusPoll != nullptr)
                startStatusPoll (analysisGeneration.load());
            else
                pollInFlight = false;
        }
    }

    // The welcome animation advances on the drop screen only.
    if (viewState == 0 && WelcomeFrames::count() > 0)
        welcomeFrameIndex = (welcomeFrameIndex + 1) % WelcomeFrames::count();

    wiredTimerTick();
    services.ticker.tick();
}

void TessikAudioProcessorEditor::followPlayback()
{
    if (! isPlaying || isScrubbing)
        return;

    auto pos = audioProcessor.getPosition();

    if (regionPreview.active)
    {
        const auto length = stemThumbnails[0]->getTotalLength();
        bool ended = pos >= regionPreview.regionEnd || (length > 0.0 && pos >= length - 0.01);
        if (! ended && juce::isPositiveAndBelow (regionPreview.channel, TessikAudioProcessor::numChannels)
            && ! audioProcessor.getDrumSource (regionPreview.channel).isPlaying()
            && audioProcessor.isDrumChannelLoaded (regionPreview.channel))
            ended = true;
        if (ended)
            endRegionAudition();
        return;
    }

    const bool fading = audioProcessor.isSeekFadePending();
    if (activeTab == 1 && viewState == 4)
    {
        const auto loop = drumEditorLoop != nullptr ? drumEditorLoop() : juce::Range<double>();
        audioProcessor.setLoopRegion (loop.getEnd() > loop.getStart() + 0.05, loop.getStart(), loop.getEnd());
        if (! fading)
        {
            const auto length = stemThumbnails[0]->getTotalLength();
            if ((loop.getEnd() > loop.getStart() && pos >= loop.getEnd()) || (length > 0.0 && pos >= length))
            {
                audioProcessor.seek (loop.getStart());
                pos = loop.getStart();
            }
            if (drumEditorSetPlayhead != nullptr)
                drumEditorSetPlayhead (pos);
        }
    }
    else if (activeTab == 2 && viewState == 4)
    {
        audioProcessor.setLoopRegion (false, 0.0, 0.0);
    }
    else
    {
        const auto length = trackLength();
        const bool loop = length > 0.0 && trimEnd > trimStart + 0.05;
        audioProcessor.setLoopRegion (loop, trimStart, trimEnd);
        if (! fading)
        {
            playheadPos = pos;
            if ((trimEnd > trimStart + 0.05 && pos >= trimEnd) || (length > 0.0 && pos >= length))
            {
                audioProcessor.seek (trimStart);
                playheadPos = trimStart;
            }
        }
    }
}

void TessikAudioProcessorEditor::updateMeters()
{
    using namespace EditorTimerMath;

    if (stepOutputMeter (outputMeterState, audioProcessor.getOutputPeakLeft(), audioProcessor.getOutputPeakRight()))
        outputMeter.setLevel (juce::jmax (outputMeterState.level[0], outputMeterState.level[1]));

    if (advanceCpuCounter (timerCpuCounter))
    {
        const auto recent = blockIsRecent (audioProcessor.getLastBlockTicks(), services.clock.nowTicks(),
                                           juce::Time::getHighResolutionTicksPerSecond());
        const auto label = cpuLabel (recent, audioProcessor.getCpuLoadPercent());
        if (cpuDisplay.getText() != label.text)
            cpuDisplay.setText (label.text, juce::dontSendNotification);
        cpuDisplay.setColour (juce::Label::textColourId, label.textColour);
        cpuDisplay.setColour (juce::Label::outlineColourId, label.outlineColour);
    }
}

void TessikAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == stemThumbnails[0].get())
    {
        const auto length = stemThumbnails[0]->getTotalLength();
        // A trim the user dragged before the waveform arrived is theirs: the first view waits.
        if (initialViewPending && ! surface.trimEditedByUser && length > 0.0)
        {
            if (! patternPlayButton.getToggleState())
            {
                visibleStart = 0.0;
                visibleEnd = (viewState == 1 || length < 25.0) ? length : 25.0;
            }
            if (! trimRestoredFromSession)
            {
                trimStart = 0.0;
                trimEnd = length;
            }
            playheadPos = 0.0;
            initialViewPending = false;
        }
        repaint (layout.waveformBody);
        repaint (layout.waveformHeader);
    }
}
