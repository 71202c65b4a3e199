// The sample extractor in its slot: the panel, its controller and what they need of the
// editor (the session, the views, the thumbnails and the audition).
#include "editor/TessikAudioProcessorEditor.h"
#include "extractor/ExtractorNames.h"
#include "extractor/ui/SampleExtractorComponent.h"
#include "extractor/ui/SampleExtractorController.h"
#include "editor/timeline/ChannelHitMarkers.h"

namespace
{
int channelNamed (const juce::String& name)
{
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
        if (name.equalsIgnoreCase (InstrumentTable::info (InstrumentTable::channelAt (ch)).displayName))
            return ch;
    return 0;
}
}

void TessikAudioProcessorEditor::wireExtractor()
{
    extractorPanel = std::make_unique<SampleExtractorComponent> (&services.dialogs, &services.drag);
    extractorController = std::make_unique<SampleExtractorController> (audioProcessor, analysis, *extractorPanel, services.dialogs);

    auto& hooks = extractorController->hooks;
    hooks.markUnsavedEdits = [this] { markUnsavedEdits(); };
    hooks.activeSongName = [this] { return activeSongName; };
    hooks.visibleStart = [this] { return visibleStart; };
    hooks.visibleEnd = [this] { return visibleEnd; };
    hooks.trackLengthSeconds = [this] { return trackLength(); };
    hooks.channelThumbnail = [this] (int channel) -> const juce::AudioThumbnail*
    {
        return juce::isPositiveAndBelow (channel, (int) drumThumbnails.size()) ? drumThumbnails[(size_t) channel].get() : nullptr;
    };
    hooks.repaintEditor = [this] { repaint(); };
    hooks.updateControlsForState = [this] { updateControlsForState(); };
    hooks.setVersionButton = [this] (int version, bool on)
    {
        if (juce::isPositiveAndBelow (version, (int) versionButtons.size()))
            versionButtons[(size_t) version].setToggleState (on, juce::dontSendNotification);
    };
    // The drum editor's lanes and undo come with the drum editor panel; until then the
    // timeline edits have no lanes to change.
    hooks.pushDrumEditorUndo = [this] { drumEditor.pushUndoSnapshot(); };
    hooks.repaintLane = [this] (int channel)
    {
        if (juce::isPositiveAndBelow (channel, kNumDrumChannels))
            drumEditor.laneForChannel (InstrumentTable::channelAt (channel)).repaint();
        extractorPanel->repaint();
    };
    extractorController->bindPanel();

    auto& panel = *extractorPanel;
    panel.eqView.setSpectrumFeed (audioProcessor.getFFTBlockForView(), &audioProcessor.getFFTBlockReadyFlag());
    panel.onAuditionRange = [this] (double start, double end)
    {
        startRegionAudition (start, end, channelNamed (extractorController->extractorChannelName));
    };
    panel.onHitNavigated = [this] (double seconds)
    {
        // The main views follow the inspected hit when it leaves the window.
        if (seconds < visibleStart || seconds > visibleEnd)
        {
            const auto width = juce::jmax (0.5, visibleEnd - visibleStart);
            visibleStart = juce::jmax (0.0, seconds - width * 0.5);
            visibleEnd = visibleStart + width;
            repaint();
        }
    };
    // The timeline strip of the panel shows the editor's channel view of the chosen drum.
    panel.onPaintTimeline = [this] (juce::Graphics& g, juce::Rectangle<float> area)
    {
        auto input = paintState().waveform;
        const auto& name = extractorController->extractorChannelName;
        const auto ch = (size_t) channelNamed (name);
        const auto copy = [] (const juce::Array<double>& a) { return std::vector<double> (a.begin(), a.end()); };

        ChannelHitInput hits;
        hits.instrumentName = name;
        hits.hitTimes = copy (analysis.channelPeaks[ch]);
        hits.kickTimes = copy (analysis.channelPeaks[(size_t) DrumChannel::Kick]);
        hits.snareTimes = copy (analysis.channelPeaks[(size_t) DrumChannel::Snare]);
        hits.tomTimes = copy (analysis.channelPeaks[(size_t) DrumChannel::Toms]);
        hits.onsetEnvelope = copy (analysis.channelOnsets[ch]);
        hits.threshold = extractorPanel->currentThreshold();
        hits.durationSeconds = trackLength();

        auto& c = input.channel;
        c.instrumentName = name;
        c.thumbnail = ch < drumThumbnails.size() ? drumThumbnails[ch].get() : nullptr;
        c.envelope = hits.onsetEnvelope;
        c.markers = channelHitMarkers (hits);
        if (extractorPanel->inspectedHitTime >= 0.0)
            c.selectedHitTime = extractorPanel->inspectedHitTime;
        c.threshold = hits.threshold;
        surface.painter.getWaveformView().paintExtractorTimeline (g, area.toNearestInt(), input);
    };
    panel.onTimelineUndo = [this] { drumEditor.undo(); };
    panel.onTimelineRedo = [this] { drumEditor.redo(); };
    panel.onUndoRedoStateChanged = [this] (bool canUndo, bool canRedo)
    {
        sampleUndoButton.setEnabled (canUndo);
        sampleRedoButton.setEnabled (canRedo);
    };

    // The inspected hit's export: a drag file in the temporary export folder.
    sampleExporter = std::make_unique<SampleExporter> (services, formatManager,
        [this]
        {
            SampleExporter::Sources src;
            src.song = { activeSongName, projectFolder, libraryRoot(), selectedAudioType == "DRUMS_ONLY" };
            src.stemPaths = analysis.stemPaths;
            src.drumPaths = analysis.drumPaths;
            src.sampleRate = audioProcessor.getSampleRate() > 0.0 ? audioProcessor.getSampleRate() : 44100.0;
            src.activeVersion = extractorPanel->getActiveVersion();
            src.versionCount = versionCount;
            return src;
        },
        [this] { extractorPanel->commitPadSettings (extractorPanel->getActiveVersion()); },
        [this]
        {
            SampleExporter::InspectedHit hit;
            const auto& p = *extractorPanel;
            hit.hasHit = p.inspectedHitTime >= 0.0 && p.hitAudio.getNumSamples() > 0;
            hit.audio = p.hitAudio;
            hit.inHandle = p.hitStartFraction;
            hit.outHandle = p.hitEndFraction;
            hit.seconds = p.inspectedHitTime;
            hit.label = extractorController->extractorChannelName;
            return hit;
        });
    panel.getHitExportFile = [this]
    {
        const auto file = sampleExporter->dragSelectedHit();
        return file == juce::File() ? juce::String() : file.getFullPathName();
    };

    versionCount = [this] (const juce::String& instrument) { return extractorController->countSampleVersions (instrument); };
    activeVersion = [this] { return extractorPanel->getActiveVersion(); };
    selectedSampleLengthMs = [this] { return extractorPanel->lengthLed.getText().getDoubleValue(); };

    sampleExtractor.addAndMakeVisible (panel);
    layoutTrackRoad();
}

void TessikAudioProcessorEditor::layoutTrackRoad()
{
    if (extractorPanel != nullptr)
        extractorPanel->setBounds (sampleExtractor.getLocalBounds());
    if (drumEditorPanel != nullptr)
        drumEditorPanel->setBounds (drumEditor.getLocalBounds());
}

void TessikAudioProcessorEditor::unwireExtractor()
{
    versionCount = nullptr;
    activeVersion = nullptr;
    selectedSampleLengthMs = nullptr;
    sampleExporter.reset();
    extractorController.reset();
    if (extractorPanel != nullptr)
    {
        detachLookAndFeels (*extractorPanel);
        sampleExtractor.removeChildComponent (extractorPanel.get());
        extractorPanel.reset();
    }
}
