// The sample extractor in its place: the panel, its controller and what they need of the
// editor (the session, the views, the thumbnails and the audition).
#include "editor/TessikAudioProcessorEditor.h"
#include "extractor/ExtractorNames.h"
#include "extractor/PadRenderer.h"
#include "extractor/PadSampleActions.h"
#include "extractor/PadTable.h"
#include "extractor/ui/SampleExtractorComponent.h"
#include "extractor/ui/SampleExtractorController.h"
#include "editor/timeline/ChannelHitMarkers.h"
#include <cmath>

namespace
{
// The comparison ignores case and the first match wins. A name that fits no channel gives 0, so
// callers can index the per-channel arrays with the result unchecked, but cannot tell a miss from
// a real match on channel 0.
int channelNamed (const juce::String& name)
{
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
        if (name.equalsIgnoreCase (InstrumentTable::info (InstrumentTable::channelAt (ch)).displayName))
            return ch;
    return 0;
}

// The sixteen pads as the best-sample export renders them: each version from the pad's
// settings of that version, read when the export runs.
std::vector<BestSampleExport::Pad> bestSamplePads (const SampleEngine& engine, const PadStore& store)
{
    // The result has sixteen entries in pad order, so the position in the vector is the pad
    // number.
    std::vector<BestSampleExport::Pad> pads;
    for (int p = 0; p < 16; ++p)
    {
        BestSampleExport::Pad pad;
        pad.label = PadTable::label (p);
        // The engine and the store are captured by reference, so both must outlive the returned
        // pads; the pad number and the instrument are copied into the lambda. The instrument is
        // worked out here from pad.label, which is why the label has to be set on the line before.
        pad.render = [&engine, &store, p, instrument = BestSampleExport::instrumentForLabel (pad.label)] (int v)
        {
            return renderPadSample (PadSampleActions::sourcesOf (engine), instrument, v, store.record (p, v),
                                    PadSampleActions::renderRate (engine));
        };
        pads.push_back (std::move (pad));
    }
    return pads;
}
}

// The panel is made first because the controller is built on a reference to it. Then the hooks are
// filled, the panel is bound, its callbacks are set, and it joins the editor as a child. The
// callbacks capture the editor itself and look up its members when they run, so they see the state
// of that moment, not that of the wiring. unwireExtractor undoes all this.
void TessikAudioProcessorEditor::wireExtractor()
{
    extractorPanel = std::make_unique<SampleExtractorComponent> (&services.dialogs, &services.drag);
    extractorController =
        std::make_unique<SampleExtractorController> (audioProcessor, model.analysis, *extractorPanel, services.dialogs);

    auto& hooks = extractorController->hooks;
    hooks.markUnsavedEdits = [this] { markUnsavedEdits(); };
    hooks.activeSongName = [this] { return model.track.activeSongName; };
    hooks.visibleStart = [this] { return model.timeline.visibleStart; };
    hooks.visibleEnd = [this] { return model.timeline.visibleEnd; };
    hooks.trackLengthSeconds = [this] { return trackLength(); };
    // The bound is the number of drum thumbnails, not kNumDrumChannels, so a channel without a
    // thumbnail gives null instead of reading past the end.
    hooks.channelThumbnail = [this] (int channel) -> const juce::AudioThumbnail*
    {
        return juce::isPositiveAndBelow (channel, (int) drumThumbnails.size()) ? drumThumbnails[(size_t) channel].get()
                                                                               : nullptr;
    };
    hooks.repaintEditor = [this] { repaint(); };
    hooks.updateControlsForState = [this] { updateControlsForState(); };
    hooks.setVersionButton = [this] (int version, bool on) { summaryView->showVersion (version, on); };
    // The timeline's hit edits change the drum editor's lanes in place, with its undo.
    hooks.laneHits = [this] (int channel) -> TimelineHitEdit::LaneHits*
    {
        // The range is checked before channelAt turns the number into a drum channel; null tells
        // the caller that there is no lane to edit.
        if (! juce::isPositiveAndBelow (channel, kNumDrumChannels))
            return nullptr;
        return &drumEditor.laneForChannel (InstrumentTable::channelAt (channel)).model.hits;
    };
    // A step of 0.0 stands for a channel outside the range, so the caller needs no separate check
    // before asking.
    hooks.laneSnapStepBeats = [this] (int channel)
    {
        return juce::isPositiveAndBelow (channel, kNumDrumChannels)
            ? drumEditor.laneForChannel (InstrumentTable::channelAt (channel)).snapBeats()
            : 0.0;
    };
    // This runs after a lane has been changed from the timeline. The change callback comes last,
    // after the undo buttons and the frequent patterns have been brought up to date, and it may be
    // unset.
    hooks.lanesEdited = [this]
    {
        drumEditor.updateUndoRedoButtons();
        drumEditor.computeArchetypePatterns (drumEditor.patternBars);
        if (drumEditor.onChange)
            drumEditor.onChange();
    };
    // After an extraction the summary's rows follow the instruments that now have samples,
    // and the frequent patterns are mined again from the lanes.
    hooks.refreshSummaryInstrumentButtons = [this] (bool resetMutes)
    {
        patternSummary.refreshSummaryInstrumentButtons (resetMutes);
        refreshSummaryPage();
    };
    hooks.computeArchetypePatterns = [this] { drumEditor.computeArchetypePatterns (drumEditor.patternBars); };
    hooks.pushDrumEditorUndo = [this] { drumEditor.pushUndoSnapshot(); };
    // The panel is repainted even when the channel is out of range, because its timeline strip
    // draws markers from the same lane hits.
    hooks.repaintLane = [this] (int channel)
    {
        if (juce::isPositiveAndBelow (channel, kNumDrumChannels))
            drumEditor.laneForChannel (InstrumentTable::channelAt (channel)).repaint();
        extractorPanel->repaint();
    };
    // Binding waits until the hooks above are filled, so a hook called from here on is already
    // set.
    extractorController->bindPanel();

    auto& panel = *extractorPanel;
    // The ready flag goes in by address, not by value, so the view refers to the processor's live
    // flag and not to a reading taken at wiring time.
    panel.eqView.setSpectrumFeed (audioProcessor.getFFTBlockForView(), &audioProcessor.getFFTBlockReadyFlag());
    // The channel is resolved from the controller's current name when the audition starts; an
    // unknown name auditions channel 0.
    panel.onAuditionRange = [this] (double start, double end)
    { startRegionAudition (start, end, channelNamed (extractorController->extractorChannelName)); };
    // The view centres on the hit the panel navigated to; the compact form on the summary
    // page leaves the summary's view alone.
    panel.onHitNavigated = [this] (double seconds)
    {
        // A NaN or infinite time is dropped here, before it can get into the visible range that
        // the views share.
        if (extractorPanel->isEmbedded() || model.getTab() == EditorTab::aiSummary || ! std::isfinite (seconds))
            return;
        centreViewOnTime (seconds);
    };
    panel.onTimelineBoundsChanged = [this] (juce::Rectangle<int> area)
    {
        // The panel reports the strip in its parent's coordinates (the editor's).
        const auto* parent = extractorPanel->getParentComponent();
        // Without a parent the rectangle is used as it is. The result goes to
        // placeOverviewOnExtractor, which remembers it for later layouts.
        placeOverviewOnExtractor (parent != nullptr ? getLocalArea (parent, area) : area);
    };
    panel.onTimelineWheel = [this] (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel,
                                    juce::Rectangle<int> area) { zoomExtractorTimeline (e, wheel, area); };
    panel.onTimelineRulerDrag = [this] (int phase, float deltaX, const juce::MouseEvent& e, juce::Rectangle<int> area)
    { dragExtractorTimeline (phase, deltaX, e, area); };
    // The timeline strip of the panel shows the editor's channel view of the chosen drum.
    panel.onPaintTimeline = [this] (juce::Graphics& g, juce::Rectangle<float> area)
    {
        // This is a copy of the editor's paint input, so replacing its channel part below affects
        // this one painting of the strip and not the editor's own waveform.
        auto input = paintState().waveform;
        const auto& name = extractorController->extractorChannelName;
        // channelNamed falls back to 0, so this index can be used on channelPeaks and
        // channelOnsets without a further check.
        const auto ch = (size_t) channelNamed (name);
        const auto copy = [] (const juce::Array<double>& a) { return std::vector<double> (a.begin(), a.end()); };

        ChannelHitInput hits;
        hits.instrumentName = name;
        hits.hitTimes = copy (model.analysis.channelPeaks[ch]);
        // Kick, snare and tom times are supplied whichever drum is chosen, next to the chosen
        // channel's own hits.
        hits.kickTimes = copy (model.analysis.channelPeaks[(size_t) DrumChannel::Kick]);
        hits.snareTimes = copy (model.analysis.channelPeaks[(size_t) DrumChannel::Snare]);
        hits.tomTimes = copy (model.analysis.channelPeaks[(size_t) DrumChannel::Toms]);
        hits.onsetEnvelope = copy (model.analysis.channelOnsets[ch]);
        hits.threshold = extractorPanel->currentThreshold();
        hits.durationSeconds = trackLength();
        // Unlike the times above, which are copied, this points at the drum editor's live hits, so
        // the strip shows lane edits at its next repaint. The pointer is meant for use within this
        // callback.
        hits.laneHits = &drumEditor.laneForChannel (InstrumentTable::channelAt ((int) ch)).model.hits;

        auto& c = input.channel;
        c.instrumentName = name;
        c.thumbnail = ch < drumThumbnails.size() ? drumThumbnails[ch].get() : nullptr;
        c.envelope = hits.onsetEnvelope;
        // The markers are computed from the whole of hits, so every field above must be filled
        // before this call.
        c.markers = channelHitMarkers (hits);
        // A negative time means that no hit is inspected; 0.0 is a valid hit at the very start of
        // the track.
        if (extractorPanel->inspectedHitTime >= 0.0)
            c.selectedHitTime = extractorPanel->inspectedHitTime;
        c.threshold = hits.threshold;
        surface.painter.getWaveformView().paintExtractorTimeline (g, area.toNearestInt(), input);
    };
    panel.onTimelineUndo = [this] { drumEditor.undo(); };
    panel.onTimelineRedo = [this] { drumEditor.redo(); };
    panel.onUndoRedoStateChanged = [this] (bool canUndo, bool canRedo)
    { summaryView->setSampleHistory (canUndo, canRedo); };

    // The extractor's WAV exports: all samples, the selected sample and the inspected hit.
    sampleExporter = std::make_unique<SampleExporter> (
        services, formatManager,
        [this]
        {
            // The sources are gathered anew each time the exporter asks, so a song, pad or version
            // changed since the wiring is taken into account.
            SampleExporter::Sources src;
            src.song = { model.track.activeSongName, model.track.projectFolder, libraryRoot(),
                         model.track.selectedAudioType == "DRUMS_ONLY" };
            src.stemPaths = model.analysis.stemPaths;
            src.drumPaths = model.analysis.drumPaths;
            // A JUCE processor reports a rate of 0 until it has been prepared. The fallback keeps
            // that zero out of the exported files.
            src.sampleRate = audioProcessor.getSampleRate() > 0.0 ? audioProcessor.getSampleRate() : 44100.0;
            src.bitDepth = exportBitsPerSample();
            // These pads refer to the processor and to the panel's pad store, so they must be used
            // while the panel still exists.
            src.pads = bestSamplePads (audioProcessor, extractorPanel->padStore());
            src.selectedPad = extractorPanel->padStore().getSelectedPad();
            src.activeVersion = extractorPanel->getActiveVersion();
            src.versionCount = [this] (const juce::String& instrument) { return sampleVersionCount (instrument); };
            return src;
        },
        [this] { extractorPanel->commitPadSettings (extractorPanel->getActiveVersion()); },
        [this]
        {
            SampleExporter::InspectedHit hit;
            const auto& p = *extractorPanel;
            // Both conditions are needed: a hit time can be set while its audio is still empty.
            // The other fields are filled either way, so hasHit has to be looked at before they
            // are used.
            hit.hasHit = p.inspectedHitTime >= 0.0 && p.hitAudio.getNumSamples() > 0;
            hit.audio = p.hitAudio;
            hit.inHandle = p.hitStartFraction;
            hit.outHandle = p.hitEndFraction;
            hit.seconds = p.inspectedHitTime;
            hit.label = extractorController->extractorChannelName;
            return hit;
        });
    // The exporter answers with a default File when there is nothing to drag, and the panel is
    // told so by an empty path.
    panel.getHitExportFile = [this]
    {
        const auto file = sampleExporter->dragSelectedHit();
        return file == juce::File() ? juce::String() : file.getFullPathName();
    };
    panel.getSampleDragFile = [this]
    {
        const auto file = sampleExporter->dragBestSample();
        return file == juce::File() ? juce::String() : file.getFullPathName();
    };
    panel.downloadSampleButton.onClick = [this] { sampleExporter->saveSelectedHit(); };

    // All samples: the panel's icons do what the summary page's download and drag buttons do.
    panel.downloadButton.onClick = [this] { summaryActions->exportBestSamples(); };
    panel.onExportDragStart = [this] { summaryActions->dragBestSamples (extractorPanel->exportButton); };

    // Right above the drum editor, where the control update shows and hides it.
    addChildComponent (panel, getIndexOfChildComponent (&drumEditor) + 1);
    // Layouts that ran before this point found no panel and returned early, so the panel gets its
    // bounds here.
    layoutTrackRoad();
}

void TessikAudioProcessorEditor::layoutTrackRoad()
{
    // The editor can be laid out before the panel is wired or after it is gone; both cases end
    // here.
    if (extractorPanel == nullptr)
        return;
    // The bounds are set before the overview bar is placed, so if the panel reports a new strip
    // while it resizes, the check below already sees that area and not the old one.
    extractorPanel->setBounds (layout.sampleExtractor);
    // The editor's layout has no overview strip on the extractor tab; the bar goes back
    // over the panel's timeline, where the panel last asked for it.
    if (isExtractorTimelineShown() && ! extractorOverviewArea.isEmpty())
        overviewBar.setBounds (extractorOverviewArea);
}

//==============================================================================
bool TessikAudioProcessorEditor::isExtractorTimelineShown() const
{
    // The null test stands before isEmbedded in the chain, so a missing panel simply counts as not
    // shown. A panel in its compact form does not count either, whatever the tab.
    return model.getScreen() == EditorScreen::results && model.getTab() == EditorTab::sampleExtractor
        && extractorPanel != nullptr && ! extractorPanel->isEmbedded();
}

void TessikAudioProcessorEditor::placeOverviewOnExtractor (juce::Rectangle<int> area)
{
    // Remembered always; the bar moves only while the timeline is shown (on the other pages
    // it belongs to the editor's own overview strip).
    extractorOverviewArea = area;
    if (! isExtractorTimelineShown())
        return;
    overviewBar.setBounds (area);
    // The bar is a sibling of the panel and could lie beneath it, so it is raised; false leaves
    // the keyboard focus where it is.
    overviewBar.toFront (false);
}

void TessikAudioProcessorEditor::zoomExtractorTimeline (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel,
                                                        juce::Rectangle<int> area)
{
    const double hit = extractorPanel->hitBrowser().currentHitTime();
    // A current hit time below zero means there is none and is passed as an empty optional, so a
    // hit at exactly 0.0 still counts. The new view comes back as an optional too, and an empty
    // one leaves the range as it was.
    const auto view = ViewNavigation::zoomExtractor ({ model.timeline.visibleStart, model.timeline.visibleEnd },
                                                     e.position, area, wheel.deltaY, trackLength(),
                                                     hit >= 0.0 ? std::optional<double> (hit) : std::nullopt);
    if (! view)
        return;
    model.timeline.visibleStart = view->start;
    model.timeline.visibleEnd = view->end;
    // The visible range is shared, so the overview bar, the editor's waveform and the panel's
    // strip are all refreshed after it changes.
    updateOverviewBar();
    repaint();
    extractorPanel->repaint();
}

// Phase 0 is the press, phase 1 a movement, and anything else the release. The press saves the
// visible range in extractorRulerDrag; both later phases work from that saved state, so a press
// has to come first.
void TessikAudioProcessorEditor::dragExtractorTimeline (int phase, float deltaX, const juce::MouseEvent& e,
                                                        juce::Rectangle<int> area)
{
    const double length = trackLength();
    // The negated comparison also turns away a NaN length, which a plain test for zero or less
    // would let through.
    if (! (length > 0.0) || area.getWidth() <= 0)
        return;
    auto& panel = *extractorPanel;
    if (phase == 0)
    {
        extractorRulerDrag = ViewNavigation::pressRuler ({ model.timeline.visibleStart, model.timeline.visibleEnd });
        surface.overviewDragging = true;
        panel.repaint();
        return;
    }
    if (phase == 1)
    {
        if (const auto view = ViewNavigation::dragRuler (extractorRulerDrag, deltaX, area.getWidth(), length))
        {
            model.timeline.visibleStart = view->start;
            model.timeline.visibleEnd = view->end;
            updateOverviewBar();
            panel.repaint();
            repaint();
        }
        return;
    }

    // The release: after a pan the hit nearest the view's centre, after a click the hit
    // nearest the clicked time becomes current, is centred and sounds.
    surface.overviewDragging = false;
    // The time is taken from the press state together with the range as it stands now, which is
    // what lets a pan and a plain click give different times.
    const double t = ViewNavigation::rulerReleaseTime (
        extractorRulerDrag, { model.timeline.visibleStart, model.timeline.visibleEnd }, e.position.x, area);
    if (panel.selectNearestHit (t, model.timeline.visibleStart, model.timeline.visibleEnd))
    {
        const double hit = panel.hitBrowser().currentHitTime();
        if (hit >= 0.0)
        {
            // Centring goes through the panel's own navigation callback, so it obeys the same
            // conditions as stepping through hits: nothing moves for an embedded panel or on the
            // summary page.
            if (panel.onHitNavigated)
                panel.onHitNavigated (hit);
            panel.auditionHit (-1.0);
        }
    }
    panel.repaint();
    repaint();
}

// The order runs from user to used: the exporter's callbacks dereference the panel and the
// controller, and the controller holds a reference to the panel. Destroying the panel first would
// leave those references dangling. Calling this twice, or before the wiring, does nothing.
void TessikAudioProcessorEditor::unwireExtractor()
{
    sampleExporter.reset();
    extractorController.reset();
    if (extractorPanel != nullptr)
    {
        removeChildComponent (extractorPanel.get());
        extractorPanel.reset();
    }
}

// The pad chosen in the extractor decides, but the summary page's instrument is used instead when
// there is no panel, no selected pad, no sample available on that pad, or no instrument name for
// it.
juce::String TessikAudioProcessorEditor::bestSamplesInstrument() const
{
    if (extractorPanel == nullptr)
        return model.summaryInstrument;
    const int pad = extractorPanel->getSelectedPad();
    // noPad is tested first, so isPadAvailable is not asked about a pad that does not exist.
    if (pad == ExtractorNames::noPad || ! extractorPanel->isPadAvailable (pad))
        return model.summaryInstrument;
    const auto instrument = ExtractorNames::padInstrument (pad);
    return instrument.isNotEmpty() ? instrument : model.summaryInstrument;
}

int TessikAudioProcessorEditor::sampleVersionCount (const juce::String& instrument) const
{
    // Until the controller exists, each instrument is taken to have 4 versions.
    return extractorController != nullptr ? extractorController->countSampleVersions (instrument) : 4;
}

int TessikAudioProcessorEditor::activeSampleVersion() const
{
    return extractorPanel != nullptr ? extractorPanel->getActiveVersion() : summaryView->shownVersion();
}

// The length is read back from the text shown on the panel. getDoubleValue takes the leading
// number and ignores what follows, so "120 ms" gives 120.0, while a text without a leading number
// gives 0.0, the same as having no panel.
double TessikAudioProcessorEditor::selectedSampleLengthMs() const
{
    return extractorPanel != nullptr ? extractorPanel->lengthLed.getText().getDoubleValue() : 0.0;
}
