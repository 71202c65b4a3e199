// Construction of the editor: members, their texts and looks, the callbacks of the
// editor's own controls, and the order of the start-up work.
#include "editor/TessikAudioProcessorEditor.h"
#include "editor/actions/EditorDeviceActions.h"
#include "editor/actions/EditorExportActions.h"
#include "editor/actions/EditorSessionActions.h"
#include "editor/actions/EditorSummaryActions.h"
#include "editor/actions/EditorTempoActions.h"
#include "editor/actions/EditorTransportActions.h"
#include "editor/EditorIcons.h"
#include "lookandfeel/Wordmark.h"
#include "lookandfeel/CustomTooltipLF.h"
#include "lookandfeel/ResetGridButtonLF.h"
#include "lookandfeel/SiliconeToggleLF.h"
#include "lookandfeel/StemButtonLookAndFeel.h"
#include "lookandfeel/ZorvelScrollbarLF.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelFonts.h"

std::atomic<int> TessikAudioProcessorEditor::liveInstances{ 0 };

namespace
{
const juce::Colour accentTeal = Palette::accent;
const juce::Colour accentCyan = Palette::accentBright;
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
    summaryActions = std::make_unique<EditorSummaryActions> (*this);
    summaryView = std::make_unique<SummaryPage> (*summaryActions, *exportActions, patternSummary);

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
    model.beatGrid.dynamicMode = isDynamicGridTheDefault();
    transportBar->dynamicGridButton().setToggleState (model.beatGrid.dynamicMode, juce::dontSendNotification);
    if (! model.beatGrid.dynamicMode && model.beatGrid.baseGridBpm > 0.0)
    {
        transportBar->setTempo (juce::jlimit (30.0, 240.0, model.beatGrid.baseGridBpm));
        audioProcessor.setBpm (model.beatGrid.baseGridBpm);
    }

    wireDrumWorkspace();   // after the editor's own wiring: the summary controls end up on the pattern model

    // A session the processor holds (the host's project, or this view opened before).
    restoreAppState();

    addMouseListener (&flyoutDismissListener, true);

    // Last, the silent update check of an editor that runs on the program's own services
    // (a test's fakes reach no network).
    if (ownServices != nullptr)
        requestUpdateCheck (true);
}

void TessikAudioProcessorEditor::buildChildren()
{
    // The drop, mode and start screens with the library tables (shown on every screen but
    // the results).
    addAndMakeVisible (welcomePage);

    addChildComponent (overviewBar);

    // The menu bar, the title labels, the tabs and the bell.
    headerBar.titleLook().sparklesEnabled = model.fileNameSparkles;
    addAndMakeVisible (headerBar);

    // The AI SUMMARY tab's controls (and the extractor's two in the transport row).
    summaryView->getProperties().set ("page", true);
    addAndMakeVisible (*summaryView);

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
    lf.setColour (juce::TextButton::buttonColourId, Palette::defaultButtonBody);
    lf.setColour (juce::TextButton::buttonOnColourId, accentTeal.withAlpha (0.35f));
    lf.setColour (juce::TextButton::textColourOffId, Palette::textBright);
    lf.setColour (juce::TextButton::textColourOnId, Palette::textWhite);
    lf.setColour (juce::ComboBox::backgroundColourId, Palette::field);
    lf.setColour (juce::ComboBox::outlineColourId, Palette::sheen.withAlpha (0.1f));
    lf.setColour (juce::ComboBox::textColourId, Palette::textBright);
    lf.setColour (juce::ComboBox::arrowColourId, accentTeal);
    lf.setColour (juce::PopupMenu::backgroundColourId, Palette::background);
    lf.setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::defaultMenuHighlight);
    lf.setColour (juce::PopupMenu::textColourId, Palette::textBright);
    lf.setColour (juce::PopupMenu::highlightedTextColourId, Palette::textWhite);
    lf.setColour (juce::ListBox::backgroundColourId, Palette::field);
    lf.setColour (juce::ListBox::outlineColourId, Palette::sheen.withAlpha (0.08f));
    lf.setColour (juce::ToggleButton::textColourId, Palette::textBright);
    lf.setColour (juce::ToggleButton::tickColourId, accentCyan);
    lf.setColour (juce::ToggleButton::tickDisabledColourId, accentTeal);
    lf.setColour (juce::ScrollBar::thumbColourId, accentTeal.withAlpha (0.55f));
}

void TessikAudioProcessorEditor::FlyoutDismissListener::mouseDown (const juce::MouseEvent& event)
{
    editor.handleWindowPress (event);
}
