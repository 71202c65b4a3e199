// Construction of the editor: members, their texts and looks, the callbacks of the
// editor's own controls, and the order of the start-up work.
#include "editor/TessikAudioProcessorEditor.h"
#include "editor/actions/EditorDeviceActions.h"
#include "editor/actions/EditorExportActions.h"
#include "editor/actions/EditorSessionActions.h"
#include "editor/actions/EditorTempoActions.h"
#include "editor/actions/EditorTransportActions.h"
#include "editor/EditorIcons.h"
#include "lookandfeel/Wordmark.h"
#include "core/InstrumentTable.h"
#include "lookandfeel/CustomTooltipLF.h"
#include "lookandfeel/GridChannelButtonLF.h"
#include "lookandfeel/RerunAnalysisButtonLF.h"
#include "lookandfeel/ResetGridButtonLF.h"
#include "lookandfeel/ScreenButtonStyleLF.h"
#include "lookandfeel/SiliconeToggleLF.h"
#include "lookandfeel/StemButtonLookAndFeel.h"
#include "lookandfeel/ZorvelScrollbarLF.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelFonts.h"

std::atomic<int> TessikAudioProcessorEditor::liveInstances{ 0 };

namespace
{
const juce::Colour panelButtonColour = Palette::panel;
const juce::Colour accentTeal = Palette::accent;
const juce::Colour accentCyan = Palette::accentBright;

void styleCaption (juce::Label& label, const juce::String& text, float height,
                   juce::Justification justification = juce::Justification::centred)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (ZorvelFonts::sans (height, true));
    label.setJustificationType (justification);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
}

void styleReadout (juce::Label& label, const juce::String& text, float height)
{
    styleCaption (label, text, height);
    label.setColour (juce::Label::backgroundColourId, panelButtonColour);
    label.setColour (juce::Label::outlineColourId, accentTeal);
}

void setIcon (juce::DrawableButton& button, const char* svg)
{
    auto normal = EditorIcons::fromSvg (svg);
    auto over = EditorIcons::fromSvg (svg, "#9AA0A6", "#66FCF1");
    button.setImages (normal.get(), over.get());
    button.setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
    button.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
}
}

TessikAudioProcessorEditor::TessikAudioProcessorEditor (TessikAudioProcessor& p)
    : TessikAudioProcessorEditor (
        p, std::make_unique<JuceEditorServices> (p.wrapperType == juce::AudioProcessor::wrapperType_Standalone),
        nullptr)
{
}

TessikAudioProcessorEditor::TessikAudioProcessorEditor (TessikAudioProcessor& p, EditorServices given)
    : TessikAudioProcessorEditor (p, nullptr, &given)
{
}

TessikAudioProcessorEditor::TessikAudioProcessorEditor (TessikAudioProcessor& p,
                                                        std::unique_ptr<JuceEditorServices> own,
                                                        const EditorServices* given)
    : juce::AudioProcessorEditor (p)
    , audioProcessor (p)
    , ownServices (std::move (own))
    , services (ownServices != nullptr ? ownServices->services() : *given)
{
    ++liveInstances;
    construct();
}

void TessikAudioProcessorEditor::construct()
{
    service = ServiceConfig::make (ServiceConfig::defaultBaseUrl());
    sessionActions = std::make_unique<EditorSessionActions> (*this);
    tempoActions = std::make_unique<EditorTempoActions> (*this);
    exportActions = std::make_unique<EditorExportActions> (*this);
    deviceActions = std::make_unique<EditorDeviceActions> (*this);
    transportActions = std::make_unique<EditorTransportActions> (*this);

    // Size limits, by the host and by the corner resizer.
    setResizable (true, true);
    setResizeLimits (1000, 650, 2500, 1500);

    // Artwork. Icons that do not parse stay null; users accept that.
    trashIcon = EditorIcons::fromSvg (EditorIcons::trashSvg());
    logoDrawable = Wordmark::createDrawable();
    bellIcon = EditorIcons::fromSvg (EditorIcons::bellSvg(), "#FFFFFF", "#B0C4DE");

    // Audio views: 4 stems then 9 drum channels.
    formatManager.registerBasicFormats();
    for (int i = 0; i < TessikAudioProcessor::numStems; ++i)
    {
        stemThumbnails.push_back (std::make_unique<juce::AudioThumbnail> (512, formatManager, thumbnailCache));
        stemThumbnails.back()->addChangeListener (this);
    }
    for (int i = 0; i < TessikAudioProcessor::numChannels; ++i)
    {
        drumThumbnails.push_back (std::make_unique<juce::AudioThumbnail> (512, formatManager, thumbnailCache));
        drumThumbnails.back()->addChangeListener (this);
    }

    // The background particle field: six draws per particle, in a fixed order.
    juce::Random seeded (services.particleSeed);
    auto& random = services.particleSeed != 0 ? seeded : juce::Random::getSystemRandom();
    auto& particles = surface.particles;
    particles.reserve (750);
    for (int i = 0; i < 750; ++i)
    {
        const float angle = random.nextFloat() * juce::MathConstants<float>::twoPi;
        StarParticle bp;
        bp.xPhase = random.nextFloat();
        bp.yPhase = random.nextFloat();
        bp.size = random.nextFloat() * 1.6f + 0.5f;
        bp.speed = random.nextFloat() * 0.6f + 0.15f;
        bp.alpha = random.nextFloat() * 0.5f + 0.5f;
        bp.xDrift = std::cos (angle);
        bp.yDrift = std::sin (angle);
        particles.push_back (bp);
    }

    buildChildren();
    wireSurface();
    wireTrackRoad();

    updateControlsForState();
    subscribeToFrames();
    cacheStillChildren();
    startTimerHz (60);
    setWantsKeyboardFocus (true);

    if (services.isStandalone)
        applyStandaloneDefaultColours();

    setSize (1000, 650);
    wireEditorCallbacks();

    // Grid mode: the dynamic grid unless the settings say otherwise.
    dynamicMode = isDynamicGridTheDefault();
    transportBar->dynamicGridButton().setToggleState (dynamicMode, juce::dontSendNotification);
    if (! dynamicMode && baseGridBpm > 0.0)
    {
        transportBar->setTempo (juce::jlimit (30.0, 240.0, baseGridBpm));
        audioProcessor.setBpm (baseGridBpm);
    }

    wireDrumWorkspace();   // after the editor's own wiring: the summary controls end up on the pattern model

    // A session the processor holds (the host's project, or this view opened before).
    restoreAppState();

    addMouseListener (&flyoutDismissListener, true);

    // Last, the panel seams nothing else filled, and the silent update check of an editor
    // that runs on the program's own services (a test's fakes reach no network).
    wirePanelSeams();
    if (ownServices != nullptr)
        requestUpdateCheck (true);
}

void TessikAudioProcessorEditor::buildChildren()
{
    // The drop, mode and start screens with the library tables (shown on every screen but
    // the results).
    addAndMakeVisible (welcomePage);

    addChildComponent (overviewBar);

    resetAllButton.setTooltip ("Reset all samples and extractor settings");
    applyButtonColour (resetAllButton, panelButtonColour);
    resetAllButton.setLookAndFeel (&LookAndFeelHolder::shared<ResetGridButtonLF>());
    addChildComponent (resetAllButton);
    reanalyzeButton.setTooltip ("Re-run sample analysis");
    applyButtonColour (reanalyzeButton, panelButtonColour);
    reanalyzeButton.setLookAndFeel (&LookAndFeelHolder::shared<RerunAnalysisButtonLF>());
    addChildComponent (reanalyzeButton);

    // The menu bar, the title labels, the tabs and the bell.
    headerBar.titleLook().sparklesEnabled = model.fileNameSparkles;
    addAndMakeVisible (headerBar);

    // Summary page: pattern preview.
    patternPlayButton.setButtonText ("PLAY");
    addChildComponent (patternPlayButton);
    for (auto* b : { &midiModeButton, &audioModeButton })
    {
        b->setClickingTogglesState (true);
        b->setRadioGroupId (100);
        b->setLookAndFeel (&LookAndFeelHolder::shared<SiliconeToggleLF>());
        addChildComponent (*b);
    }
    midiModeButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    audioModeButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    midiModeButton.setToggleState (true, juce::dontSendNotification);
    midiModeButton.onClick = [this] { midiModePressed(); };
    audioModeButton.onClick = [this] { audioModePressed(); };

    setIcon (prevPatternButton, EditorIcons::arrowLeftSvg());
    setIcon (nextPatternButton, EditorIcons::arrowRightSvg());
    for (auto* b : { &prevPatternButton, &nextPatternButton })
    {
        b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff101218));
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff101218));
        b->setLookAndFeel (&LookAndFeelHolder::shared<ScreenButtonStyleLF>());
    }
    addChildComponent (prevPatternButton);
    addChildComponent (nextPatternButton);
    styleReadout (patternInfoLabel, "1/3 | Bar 12 (0:24 - 0:26)", 11.5f);
    addChildComponent (patternInfoLabel);

    for (auto* b : { &jumpToEditorButton, &jumpToExtractorButton })
    {
        b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff101115));
        b->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
        b->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        b->setLookAndFeel (&LookAndFeelHolder::shared<SiliconeToggleLF>());
        addChildComponent (*b);
    }
    jumpToEditorButton.onClick = [this] { selectTab (1); };
    jumpToExtractorButton.onClick = [this] { selectTab (2); };

    setIcon (patternDownloadButton, EditorIcons::downloadSvg());
    setIcon (samplesDownloadButton, EditorIcons::downloadSvg());
    setIcon (patternDragButton, EditorIcons::exportSvg());
    setIcon (samplesDragButton, EditorIcons::exportSvg());
    setIcon (summaryUndoButton, EditorIcons::undoSvg());
    setIcon (sampleUndoButton, EditorIcons::undoSvg());
    setIcon (summaryRedoButton, EditorIcons::redoSvg());
    setIcon (sampleRedoButton, EditorIcons::redoSvg());
    patternDownloadButton.setTooltip ("Download");
    samplesDownloadButton.setTooltip ("Download");
    patternDragButton.setTooltip (
        "Drag & Drop MIDI patterns. GarageBand / Logic: hold SHIFT while dragging to get ONE MIDI "
        "file with each instrument on its own drum-kit note.");
    samplesDragButton.setTooltip ("Export (Drag & Drop)");
    for (auto* b : { &patternDownloadButton, &patternDragButton, &summaryUndoButton, &summaryRedoButton,
                     &samplesDownloadButton, &samplesDragButton, &sampleUndoButton, &sampleRedoButton })
        addChildComponent (*b);

    // Best Samples panel.
    styleCaption (instrumentCaption, "INSTRUMENT:", 12.0f, juce::Justification::centredRight);
    styleCaption (lengthCaption, "LENGTH:", 12.0f, juce::Justification::centredRight);
    styleCaption (versionsCaption, "VERSIONS", 11.0f, juce::Justification::centredRight);
    instrumentDisplay.setText ("KICK");
    lengthDisplay.setText ("---");
    for (auto* c : std::initializer_list<juce::Component*>{ &instrumentCaption, &lengthCaption, &versionsCaption,
                                                            &instrumentDisplay, &lengthDisplay })
        addChildComponent (*c);
    for (int i = 0; i < 4; ++i)
    {
        auto& b = versionButtons[(size_t) i];
        b.setButtonText (juce::String (i + 1));
        b.setClickingTogglesState (true);
        b.setRadioGroupId (300);
        b.setConnectedEdges ((i > 0 ? juce::Button::ConnectedOnLeft : 0)
                             | (i < 3 ? juce::Button::ConnectedOnRight : 0));
        b.setLookAndFeel (&LookAndFeelHolder::shared<SiliconeToggleLF>());
        addChildComponent (b);
    }
    versionButtons[0].setToggleState (true, juce::dontSendNotification);

    for (int i = 0; i < 2; ++i)
    {
        auto& b = barPageButtons[(size_t) i];
        b.setButtonText (juce::String (i + 1));
        b.setClickingTogglesState (true);
        b.setRadioGroupId (500);
        b.setLookAndFeel (&LookAndFeelHolder::shared<SiliconeToggleLF>());
        b.setConnectedEdges (i == 0 ? juce::Button::ConnectedOnRight : juce::Button::ConnectedOnLeft);
        addChildComponent (b);
    }
    barPageButtons[0].setToggleState (true, juce::dontSendNotification);

    for (int i = 0; i < 9; ++i)
    {
        auto& b = summaryInstrumentButtons[(size_t) i];
        b.setButtonText (InstrumentTable::info (InstrumentTable::rowAt (i)).label);
        applyButtonColour (b, panelButtonColour);
        b.setLookAndFeel (&LookAndFeelHolder::shared<GridChannelButtonLF>());
        const bool unavailable = InstrumentTable::rowAt (i) == PatternRow::Shaker;
        b.setClickingTogglesState (! unavailable);
        if (unavailable)
            b.setTooltip ("Currently Unavailable");
        addChildComponent (b);
    }

    styleCaption (patternsTitleLabel, "Most Frequent MIDI Patterns", 14.0f);
    styleCaption (samplesTitleLabel, "Best Samples", 14.0f);
    addChildComponent (patternsTitleLabel);
    addChildComponent (samplesTitleLabel);

    // The two workspaces; the lanes scroll with the editor's thin scroll bars.
    for (auto* bar : { &drumEditor.viewport.getVerticalScrollBar(), &drumEditor.viewport.getHorizontalScrollBar() })
        bar->setLookAndFeel (&LookAndFeelHolder::shared<ZorvelScrollbarLF>());
    drumEditor.viewport.setScrollBarThickness (10);
    addChildComponent (drumEditor);   // the sample extractor's panel goes right above it (wireExtractor)
    // The extractor's two modes, shown in the transport row: each passes its click to the panel's
    // own mode button, which switches the panel's form.
    for (auto* b : { &extractorAiBuilderButton, &extractorEditorExportButton })
    {
        b->setRadioGroupId (2001);
        b->setClickingTogglesState (true);
        addChildComponent (*b);
    }
    extractorAiBuilderButton.setToggleState (true, juce::dontSendNotification);
    extractorAiBuilderButton.onClick = [this]
    {
        if (extractorPanel != nullptr)
            extractorPanel->aiBuilderButton.triggerClick();
    };
    extractorEditorExportButton.onClick = [this]
    {
        if (extractorPanel != nullptr)
            extractorPanel->editorExportButton.triggerClick();
    };

    // The transport row and the stem strips.
    transportBar = std::make_unique<TransportBar> (*transportActions, *tempoActions);
    transportBar->getProperties().set ("page", true);
    addAndMakeVisible (*transportBar);
    audioProcessor.setMetronomeVolume ((float) transportBar->metronomeSlider().getValue());
    activePlayButton = &transportBar->playButton();

    tooltipWindow.setLookAndFeel (&LookAndFeelHolder::shared<CustomTooltipLF>());

    stemStrip = std::make_unique<StemStrip> (*transportActions);
    stemStrip->getProperties().set ("page", true);
    addAndMakeVisible (*stemStrip);
}

void TessikAudioProcessorEditor::applyStandaloneDefaultColours()
{
    auto& lf = juce::LookAndFeel::getDefaultLookAndFeel();
    lf.setColour (juce::ResizableWindow::backgroundColourId, Palette::background);
    lf.setColour (juce::Label::textColourId, Palette::textBright);
    lf.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff0c1018));
    lf.setColour (juce::TextButton::buttonOnColourId, accentTeal.withAlpha (0.35f));
    lf.setColour (juce::TextButton::textColourOffId, Palette::textBright);
    lf.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    lf.setColour (juce::ComboBox::backgroundColourId, Palette::field);
    lf.setColour (juce::ComboBox::outlineColourId, juce::Colours::white.withAlpha (0.1f));
    lf.setColour (juce::ComboBox::textColourId, Palette::textBright);
    lf.setColour (juce::ComboBox::arrowColourId, accentTeal);
    lf.setColour (juce::PopupMenu::backgroundColourId, Palette::background);
    lf.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff131d26));
    lf.setColour (juce::PopupMenu::textColourId, Palette::textBright);
    lf.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
    lf.setColour (juce::ListBox::backgroundColourId, Palette::field);
    lf.setColour (juce::ListBox::outlineColourId, juce::Colours::white.withAlpha (0.08f));
    lf.setColour (juce::ToggleButton::textColourId, Palette::textBright);
    lf.setColour (juce::ToggleButton::tickColourId, accentCyan);
    lf.setColour (juce::ToggleButton::tickDisabledColourId, accentTeal);
    lf.setColour (juce::ScrollBar::thumbColourId, accentTeal.withAlpha (0.55f));
}

void TessikAudioProcessorEditor::FlyoutDismissListener::mouseDown (const juce::MouseEvent& event)
{
    editor.handleWindowPress (event);
}
