// The editor's own painting: the editor gathers what the painter reads into one plain
// EditorPaintState and hands it over; the painter keeps the costly layers cached.
#include "editor/TessikAudioProcessorEditor.h"
#include "editor/StemStripValues.h"

EditorPaintState TessikAudioProcessorEditor::animationState() const
{
    const auto& l = layout;
    EditorPaintState s;
    s.window = getLocalBounds();
    s.viewState = screenToInt (model.getScreen());
    s.activeTab = tabToInt (model.getTab());
    s.activeSubTab = subTabToInt (model.getSubTab());
    s.ambientTime = ambientTime;
    s.analysisEnergy = analysisEnergy;
    s.analysisProgress = reportedAnalysisProgress();
    s.displayedProgress = displayedProgress;
    s.particles = &surface.particles;
    s.starfield = isStarfieldShown();
    for (size_t i = 0; i < 4; ++i)
        s.stemMeters[i] = { l.stemMeters[i], juce::Colour (StemStripValues::stemColour ((int) i)), stemMeterLevel[i] };
    s.content = l.content;
    s.libraryPanel = l.libraryPanel;
    s.tabRow = l.headerRow;
    s.transportBar = l.transportPanel;
    return s;
}

EditorPaintState TessikAudioProcessorEditor::paintState()
{
    const auto& l = layout;
    auto s = animationState();
    s.displayScale = (float) juce::Component::getApproximateScaleFactorForComponent (this);
    s.clockSeconds = services.clock.nowMs() / 1000.0;

    // Card faces, with the hover fades as the tick left them.
    auto& welcome = welcomePage;
    const std::array<const juce::Button*, EditorPaintState::numCards> cards{ &welcome.fullMixCardButton(),
                                                                             &welcome.drumsOnlyCardButton(),
                                                                             &welcome.startAnalysisButton(),
                                                                             &welcome.browseFilesButton() };
    const std::array<juce::Rectangle<int>, EditorPaintState::numCards> cardRects{
        l.fullMixCardButton, l.drumsOnlyCardButton, l.startAnalysisButton, l.browseFilesButton
    };
    for (size_t i = 0; i < cards.size(); ++i)
    {
        const bool shown = cards[i]->isVisible() && ! cardRects[i].isEmpty();
        s.cardBounds[i] = shown ? cardRects[i] : juce::Rectangle<int>();
        s.cardPressed[i] = cards[i]->isDown();
        s.cardHover[i] = surface.cardHover[i];
    }

    s.welcomeFrame = [this] (int index) { return welcomeFrames.frame (index); };

    s.logoArea = l.logoBox.toNearestInt();
    s.tabButtons = l.tabButtons;
    s.tabButtonsVisible = headerBar.tabButton (0).isVisible();
    s.drumToolbar = l.toolbarPanel;
    s.summaryPanel = l.rightSummaryPanel;
    s.gridArea = l.leftSummaryPanel;
    s.workspace = l.drumEditorPanel.isEmpty() ? l.workArea : l.drumEditorPanel;

    // The page's grid as its model holds it, rows in the instrument buttons' order.
    s.grid = patternSummary.summaryGrid;
    s.rowMutes = patternSummary.rowMuted;
    s.rowOrder = patternSummary.summaryButtonOrder();
    s.page = model.summaryPage;
    s.playingStep = patternPlayerStep();
    s.stepPhase = (float) patternPlayerPhase();

    s.selectedAudioType = model.track.selectedAudioType;
    s.trackTitle = model.track.trackTitle;
    s.trackArtist = model.track.trackArtist;
    s.loadedFileName = model.track.loadedFile.getFileName();
    s.activeSongName = model.track.activeSongName;

    s.dropHighlight = surface.dragHighlight;
    s.bellIcon = bellIcon.get();
    s.trashIcon = trashIcon.get();
    s.logo = logoDrawable.get();

    auto& w = s.waveform;
    w.block = l.overviewTopStrip;
    w.rulerStrip = l.waveformHeader;
    w.waveformStrip = l.waveformBody;
    w.displayScale = s.displayScale;
    w.viewState = screenToInt (model.getScreen());
    w.activeTab = tabToInt (model.getTab());
    w.visibleStart = model.timeline.visibleStart;
    w.visibleEnd = model.timeline.visibleEnd;
    w.playheadPos = model.timeline.playheadPos;
    w.isPlaying = isTransportPlaying();
    w.trimStart = model.timeline.trimStart;
    w.trimEnd = model.timeline.trimEnd;
    w.trimStartHovered = surface.trimStartHovered;
    w.trimEndHovered = surface.trimEndHovered;
    w.trimStartDragged = surface.trimStartDragged;
    w.trimEndDragged = surface.trimEndDragged;
    w.overviewDragging = surface.overviewDragging;
    for (size_t i = 0; i < 4 && i < stemThumbnails.size(); ++i)
    {
        w.stemThumbnails[i] = stemThumbnails[i].get();
        w.stemEnabled[i] = stemStrip->stemButton ((int) i).getToggleState();
        w.stemVolumeDb[i] = (float) stemStrip->gainKnob ((int) i).getValue();
    }
    w.bands = &surface.waveformOverview.getBands();
    w.bandsSampleRate = surface.waveformOverview.getSampleRate();
    w.bandsFrameSize = surface.waveformOverview.getFrameSize();
    w.bandsReady = surface.waveformOverview.isReady();
    w.waveformGeneration = surface.waveformOverview.getGeneration();
    w.tempo = transportBar->tempo() > 0.0 ? transportBar->tempo() : model.beatGrid.baseGridBpm;
    w.dynamicMode = model.beatGrid.dynamicMode;
    w.beatTimes.assign (model.beatGrid.beatTimes.begin(), model.beatGrid.beatTimes.end());
    w.staticBeatTimes.assign (model.beatGrid.staticBeatTimes.begin(), model.beatGrid.staticBeatTimes.end());
    // A bar line being dragged carries the whole grid with it until the release.
    if (surface.gridDragActive && surface.gridShift != 0.0)
        for (auto* list : { &w.beatTimes, &w.staticBeatTimes })
            for (auto& t : *list)
                t += surface.gridShift;
    return s;
}

void TessikAudioProcessorEditor::paint (juce::Graphics& g)
{
    surface.painter.paint (g, paintState());
}

void TessikAudioProcessorEditor::cacheStillChildren()
{
    // Every panel and control keeps an image of its own drawing, remade only where it asks
    // for a repaint: a frame in which only the background moved composes these images over
    // it instead of running every control's drawing again. The overlay host is left out:
    // its overlays show a blurred picture of what lies beneath them.
    // A page is transparent and covers the union of its controls: its controls keep their
    // images instead of the page.
    for (auto* child : getChildren())
    {
        if (child == overlays.get())
            continue;
        if (child->getProperties().getWithDefault ("page", false) || child == &headerBar || child == &welcomePage)
            for (auto* control : child->getChildren())
                control->setBufferedToImage (true);
        else
            child->setBufferedToImage (true);
    }
}
