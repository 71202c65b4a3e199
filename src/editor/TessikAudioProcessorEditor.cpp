// Construction of the editor: members, their texts and looks, the callbacks of the
// editor's own controls, and the order of the start-up work.
#include "editor/TessikAudioProcessorEditor.h"
#include "editor/actions/EditorDeviceActions.h"
#include "editor/actions/EditorExportActions.h"
#include "editor/actions/EditorSessionActions.h"
#include "editor/actions/EditorTempoActions.h"
#include "editor/EditorIcons.h"
#include "lookandfeel/Wordmark.h"
#include "editor/StemStripValues.h"
#include "core/InstrumentTable.h"
#include "lookandfeel/DisplayFont.h"
#include "lookandfeel/CustomTooltipLF.h"
#include "lookandfeel/GridChannelButtonLF.h"
#include "lookandfeel/MenuBarButtonStyleLF.h"
#include "lookandfeel/RerunAnalysisButtonLF.h"
#include "lookandfeel/ResetGridButtonLF.h"
#include "lookandfeel/ScreenButtonStyleLF.h"
#include "lookandfeel/SiliconeToggleLF.h"
#include "lookandfeel/SquareButtonLookAndFeel.h"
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
    activePlayButton = &playButton;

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
    dynamicGridButton.setToggleState (dynamicMode, juce::dontSendNotification);
    if (! dynamicMode && baseGridBpm > 0.0)
    {
        tempoBox.setText (juce::String (juce::jlimit (30.0, 240.0, baseGridBpm), 2), juce::dontSendNotification);
        audioProcessor.setBpm (baseGridBpm);
    }

    wireDrumWorkspace();   // after the editor's own wiring: the summary controls end up on the pattern model

    // A session the processor holds (the host's project, or this view opened before).
    restoreAppState();

    addMouseListener (&flyoutDismissListener, true);

    // Last, the panel seams nothing else filled, and the silent update check of an editor
    // that runs on the program's own services (a test's fakes reach no network).
    wirePanelSeams();
    if (ownServices != nullptr && requestUpdateCheck != nullptr)
        requestUpdateCheck (true);
}

void TessikAudioProcessorEditor::buildChildren()
{
    // Library tables: shown in the lower part of every screen but the results.
    addAndMakeVisible (fullMixesTable);
    addAndMakeVisible (isolatedDrumsTable);

    // Header.
    headerTitleLabel.setText ("ZORVEL", juce::dontSendNotification);
    headerTitleLabel.setFont (ZorvelFonts::sans (26.0f, true));
    headerTitleLabel.setJustificationType (juce::Justification::centredLeft);
    headerTitleLabel.setColour (juce::Label::textColourId, accentCyan);
    addChildComponent (headerTitleLabel);

    addChildComponent (overviewBar);

    titleLabel.setFont (getDisplayFont (27.0f, 0.08f));
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    titleLook.sparklesEnabled = model.fileNameSparkles;
    titleLook.clock = [this] { return services.clock.nowMs(); };
    titleLabel.setLookAndFeel (&titleLook);
    addChildComponent (titleLabel);

    styleCaption (bpmCaptionLabel, "BPM", 12.0f);
    addChildComponent (bpmCaptionLabel);
    styleReadout (tempoBox, juce::String (baseGridBpm, 2), 16.0f);
    addChildComponent (tempoBox);

    styleReadout (dynamicAverageLabel, "---", 16.0f);
    addChildComponent (dynamicAverageLabel);
    matchButton.setTooltip ("Match Fixed BPM to Dynamic Average");
    applyButtonColour (matchButton, Palette::muteRed);
    addChildComponent (matchButton);

    dynamicGridButton.setClickingTogglesState (true);
    dynamicGridButton.setLookAndFeel (&LookAndFeelHolder::shared<SquareButtonLookAndFeel>());
    dynamicGridButton.setColour (juce::TextButton::buttonColourId, panelButtonColour);
    dynamicGridButton.onClick = [this]
    {
        dynamicMode = dynamicGridButton.getToggleState();
        markUnsavedEdits();
    };
    addChildComponent (dynamicGridButton);

    bpmDebugButton.setClickingTogglesState (true);
    bpmDebugButton.setLookAndFeel (&LookAndFeelHolder::shared<SquareButtonLookAndFeel>());
    bpmDebugButton.setTooltip ("Open Dynamic BPM Measure-by-Measure Debug Window");
    bpmDebugButton.setColour (juce::TextButton::buttonColourId, panelButtonColour);
    addChildComponent (bpmDebugButton);

    resetGridButton.setTooltip ("Reset grid using detected tempo");
    applyButtonColour (resetGridButton, panelButtonColour);
    resetGridButton.setLookAndFeel (&LookAndFeelHolder::shared<ResetGridButtonLF>());
    addChildComponent (resetGridButton);
    resetAllButton.setTooltip ("Reset all samples and extractor settings");
    applyButtonColour (resetAllButton, panelButtonColour);
    resetAllButton.setLookAndFeel (&LookAndFeelHolder::shared<ResetGridButtonLF>());
    addChildComponent (resetAllButton);
    reanalyzeButton.setTooltip ("Re-run sample analysis");
    applyButtonColour (reanalyzeButton, panelButtonColour);
    reanalyzeButton.setLookAndFeel (&LookAndFeelHolder::shared<RerunAnalysisButtonLF>());
    addChildComponent (reanalyzeButton);

    infoLabel.setVisible (false);
    addChildComponent (infoLabel);
    styleCaption (modePromptLabel, "SELECT ANALYSIS MODE", 12.0f);
    addChildComponent (modePromptLabel);

    // Buttons over painted cards: no text of their own, invisible faces.
    for (auto* card : { &fullMixCardButton, &drumsOnlyCardButton, &startAnalysisButton, &browseFilesButton })
    {
        card->setAlpha (0.0f);
        card->onStateChange = [this] { repaint(); };
        addChildComponent (*card);
    }
    fullMixCardButton.onClick = [this] { chooseAudioType ("FULL_MIX"); };
    drumsOnlyCardButton.onClick = [this] { chooseAudioType ("DRUMS_ONLY"); };

    // Menu bar.
    const char* menuNames[] = { "File", "Settings", "Library", "Help", "About" };
    for (size_t i = 0; i < menuButtons.size(); ++i)
    {
        menuButtons[i].setButtonText (menuNames[i]);
        menuButtons[i].setLookAndFeel (&LookAndFeelHolder::shared<MenuBarButtonStyleLF>());
        addAndMakeVisible (menuButtons[i]);
    }

    // Tabs.
    const char* tabNames[] = { "AI SUMMARY", "EDITOR & EXPORT", "SAMPLE EXTRACTOR" };
    const int tabEdges[] = { juce::Button::ConnectedOnRight,
                             juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                             juce::Button::ConnectedOnLeft };
    for (int i = 0; i < 3; ++i)
    {
        auto& b = tabButtons[(size_t) i];
        b.setButtonText (tabNames[i]);
        b.setClickingTogglesState (true);
        b.setRadioGroupId (200);
        b.setConnectedEdges (tabEdges[i]);
        b.setLookAndFeel (&LookAndFeelHolder::shared<SiliconeToggleLF>());
        b.onClick = [this, i]
        {
            if (tabButtons[(size_t) i].getToggleState())
                selectTab (i);
        };
        addChildComponent (b);
    }
    tabButtons[0].setToggleState (true, juce::dontSendNotification);

    const char* subTabNames[] = { "DRUMS & MIDI", "INSTRUMENTAL MIDI" };
    for (int i = 0; i < 2; ++i)
    {
        auto& b = subTabButtons[(size_t) i];
        b.setButtonText (subTabNames[i]);
        b.setClickingTogglesState (true);
        b.setRadioGroupId (400);
        b.setConnectedEdges (i == 0 ? juce::Button::ConnectedOnRight : juce::Button::ConnectedOnLeft);
        b.setLookAndFeel (&LookAndFeelHolder::shared<SiliconeToggleLF>());
        b.onClick = [this, i]
        {
            if (subTabButtons[(size_t) i].getToggleState())
                selectSubTab (i);
        };
        addChildComponent (b);
    }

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

    timeSignatureBox.addItem ("4/4", 1);
    timeSignatureBox.addItem ("8/4", 2);
    timeSignatureBox.setSelectedId (1, juce::dontSendNotification);
    timeSignatureBox.setJustificationType (juce::Justification::centred);
    timeSignatureBox.setLookAndFeel (&timeSignatureLook);
    timeSignatureBox.onChange = [this] { updateControlsForState(); };
    addChildComponent (timeSignatureBox);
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
    addChildComponent (drumEditor);
    addChildComponent (sampleExtractor);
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

    // Transport.
    playButton.setButtonText ("PLAY");
    stopButton.setButtonText ("STOP");
    loopButton.setButtonText ("LOOP");
    metronomeButton.setButtonText ("MET");
    for (auto* b : { &playButton, &stopButton, &loopButton, &metronomeButton })
    {
        b->setColour (juce::TextButton::buttonOnColourId, accentTeal);
        addChildComponent (*b);
    }
    playButton.onClick = [this] { playPressed(); };
    stopButton.onClick = [this] { stopPressed(); };
    loopButton.onClick = [this] { loopPressed(); };
    metronomeButton.onClick = [this] { metronomePressed(); };

    metronomeSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    metronomeSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    metronomeSlider.setRange (0.0, 3.0);
    metronomeSlider.setValue (1.7, juce::dontSendNotification);
    metronomeSlider.setColour (juce::Slider::thumbColourId, accentTeal);
    metronomeSlider.setColour (juce::Slider::trackColourId, juce::Colour (0xff12141a));
    metronomeSlider.onValueChange = [this] { metronomeSliderChanged(); };
    addChildComponent (metronomeSlider);
    audioProcessor.setMetronomeVolume ((float) metronomeSlider.getValue());

    // Read-outs.
    styleCaption (timeCaption, "TIME", 12.0f);
    styleReadout (timeDisplay, "00:00.00", 16.0f);
    styleCaption (outCaption, "OUT", 12.0f);
    styleCaption (cpuCaption, "CPU", 12.0f);
    styleReadout (cpuDisplay, "--%", 16.0f);
    for (auto* c : std::initializer_list<juce::Component*>{ &timeCaption, &timeDisplay, &outCaption, &outputMeter,
                                                            &cpuCaption, &cpuDisplay })
        addChildComponent (*c);

    tooltipWindow.setLookAndFeel (&LookAndFeelHolder::shared<CustomTooltipLF>());

    // Stem strips.
    for (int i = 0; i < 4; ++i)
        setupStemStrip (i, juce::Colour (StemStripValues::stemColour (i)));
}

void TessikAudioProcessorEditor::setupStemStrip (int i, juce::Colour colour)
{
    auto& meter = stemMeters[(size_t) i];
    meter.colour = colour;
    addChildComponent (meter);

    auto& toggle = stemButtons[(size_t) i];
    toggle.setButtonText (StemStripValues::stemName (i));
    toggle.setClickingTogglesState (true);
    toggle.setToggleState (i == 0, juce::dontSendNotification);
    toggle.setLookAndFeel (&LookAndFeelHolder::shared<StemButtonLookAndFeel>());
    toggle.onClick = [this] { stemMixerChanged(); };
    addChildComponent (toggle);

    auto& gain = stemGainFaders[(size_t) i];
    gain.setName ("GAIN");
    gain.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    gain.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    gain.setPopupDisplayEnabled (true, true, this, 2000);
    gain.setNumDecimalPlacesToDisplay (0);
    gain.setTextValueSuffix (" dB");
    gain.setRange (StemStripValues::minGainDb, StemStripValues::maxGainDb, 0.1);
    gain.setSkewFactor (2.18);
    gain.setColour (juce::Slider::rotarySliderFillColourId, colour);
    gain.setValue (0.0, juce::dontSendNotification);
    gain.onValueChange = [this, &gain]
    {
        const auto snapped = StemStripValues::snapGainDb (gain.getValue());
        if (snapped != gain.getValue())
            gain.setValue (snapped, juce::dontSendNotification);
        stemMixerChanged();
    };
    addChildComponent (gain);

    auto& pan = stemPanFaders[(size_t) i];
    pan.setName ("PAN");
    pan.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    pan.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    pan.setPopupDisplayEnabled (true, true, this, 2000);
    pan.setRange (-1.0, 1.0, 0.01);
    pan.setColour (juce::Slider::rotarySliderFillColourId, colour);
    pan.textFromValueFunction = [] (double v) { return StemStripValues::panText (v); };
    pan.setValue (0.0, juce::dontSendNotification);
    pan.onValueChange = [this] { stemMixerChanged(); };
    addChildComponent (pan);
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
    if (editor.onFlyoutDismissPress != nullptr)
        editor.onFlyoutDismissPress (event);
}
