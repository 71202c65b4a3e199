/*
 * Builds the controls of both panels once, then works in two directions. Clicks and drags go out
 * through SummaryActions and ExportActions; what the controls show comes back through
 * refreshPatterns, which reads the model, and through the small show and set methods. Toggles are
 * written back without a notification, so showing a state does not set off an action. Controls are
 * added hidden, setLayout gives them bounds and applyControlStates their screen states. The
 * actions and the model are held by reference and must outlive the page.
 */
#include "editor/pages/SummaryPage.h"
#include "editor/pages/ControlStateApply.h"
#include "core/InstrumentTable.h"
#include "editor/EditorIcons.h"
#include "lookandfeel/GridChannelButtonLF.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include "lookandfeel/MediaButtonStyleLF.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/RerunAnalysisButtonLF.h"
#include "lookandfeel/ResetGridButtonLF.h"
#include "lookandfeel/ScreenButtonStyleLF.h"
#include "lookandfeel/SiliconeToggleLF.h"
#include "lookandfeel/ZorvelFonts.h"

namespace
{
void styleCaption (juce::Label& label, const juce::String& text, float height,
                   juce::Justification justification = juce::Justification::centred)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (ZorvelFonts::sans (height, true));
    label.setJustificationType (justification);
    label.setColour (juce::Label::textColourId, Palette::textWhite);
}

void styleReadout (juce::Label& label, const juce::String& text, float height)
{
    styleCaption (label, text, height);
    label.setColour (juce::Label::backgroundColourId, Palette::panel);
    label.setColour (juce::Label::outlineColourId, Palette::accent);
}

void setIcon (juce::DrawableButton& button, const char* svg)
{
    // The icons' grey strokes light up in the accent under the mouse.
    auto normal = EditorIcons::fromSvg (svg);
    // The alpha is left out of the string, as the SVG colour is six digits after the hash: an
    // opaque 0xFF33AAFF becomes #33AAFF.
    auto over = EditorIcons::fromSvg (svg, "#9AA0A6", "#" + Palette::accentBright.toDisplayString (false));
    // setImages copies both drawables, so the local ones may go when this function returns.
    button.setImages (normal.get(), over.get());
    button.setColour (juce::DrawableButton::backgroundColourId, Palette::clear);
    button.setColour (juce::DrawableButton::backgroundOnColourId, Palette::clear);
}

// The panel-body colours of the page's text buttons.
void panelColours (juce::Button& button)
{
    button.setColour (juce::TextButton::buttonColourId, Palette::panel);
    button.setColour (juce::TextButton::textColourOffId, Palette::textWhite);
    button.setColour (juce::TextButton::buttonOnColourId, Palette::panel.brighter (0.2f));
}

}

//==============================================================================
SummaryPage::PatternPlayButton::PatternPlayButton()
{
    setButtonText ("PLAY");
    setClickingTogglesState (true);
    // The button's own body, text and outline are clear because the face covers it and does the
    // drawing; the button itself is there for its toggle state.
    for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                     juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        setColour (id, Palette::clear);
    setColour (juce::ComboBox::outlineColourId, Palette::clear);
    face.setLookAndFeel (&LookAndFeelHolder::shared<MediaButtonStyleLF>());
    // The face lies on top and gets the press, and it calls the button's onClick directly. That
    // skips the button's own toggling, so the lit state waits for refreshPatterns to copy it from
    // the model. The callback is looked up at the click, which lets buildPatternPanel assign it
    // after this constructor.
    face.onClick = [this]
    {
        if (onClick)
            onClick();
    };
    addAndMakeVisible (face);
}

void SummaryPage::PatternPlayButton::resized()
{
    face.setBounds (getLocalBounds());
}

// Runs for hover and press changes too, and for toggles set without a notification, which is how
// refreshPatterns lights the face. Comparing first keeps the other changes from repainting it.
void SummaryPage::PatternPlayButton::buttonStateChanged()
{
    juce::TextButton::buttonStateChanged();
    if (face.lit != getToggleState())
    {
        face.lit = getToggleState();
        face.repaint();
    }
}

SummaryPage::DragOutButton::DragOutButton (const juce::String& name,
                                           std::function<void (const juce::MouseEvent&)> startDrag)
    : juce::DrawableButton (name, juce::DrawableButton::ImageFitted)
    , dragStarted (std::move (startDrag))
{
}

void SummaryPage::DragOutButton::mouseDown (const juce::MouseEvent& e)
{
    // Rearmed at each press, so one press starts at most one drag however far the mouse goes on.
    started = false;
    juce::DrawableButton::mouseDown (e);
}

void SummaryPage::DragOutButton::mouseDrag (const juce::MouseEvent& e)
{
    juce::DrawableButton::mouseDrag (e);
    // A shaky click must not become a drag: 4 pixels of movement start nothing, 5 start the drag.
    if (! started && e.getDistanceFromDragStart() > 4)
    {
        // Set before the call, so drag events that arrive while it runs do not start a second one.
        started = true;
        dragStarted (e);
    }
}

//==============================================================================
SummaryPage::SummaryPage (SummaryActions& summaryActions, ExportActions& exportActions,
                          const PatternSummaryModel& patterns)
    : actions (summaryActions)
    , exports (exportActions)
    , model (patterns)
    , patternDrag ("Drag", [this] (const juce::MouseEvent& e) { exports.dragFrequentPattern (e.mods.isShiftDown()); })
    , samplesDrag ("Export", [this] (const juce::MouseEvent&) { actions.dragBestSamples (samplesDrag); })
{
    setInterceptsMouseClicks (false, true);
    buildPatternPanel();
    buildSamplesPanel();
}

SummaryPage::~SummaryPage()
{
    // The controls only borrow their look and feels, so the pointers are dropped while the
    // children still exist.
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
    // The face is a child of patternPlay and not of the page, so the loop above does not reach it.
    patternPlay.face.setLookAndFeel (nullptr);
}

void SummaryPage::buildPatternPanel()
{
    addChildComponent (patternPlay);
    patternPlay.onClick = [this] { actions.togglePatternPlayback(); };

    for (auto* b : { &midiMode, &audioMode })
    {
        // Radio groups work among the children of one parent, so 100 for the modes, 500 for the
        // bar pages and 300 for the versions need to differ within this page. In a group a click
        // on the lit button leaves it lit, and its onClick still runs.
        b->setClickingTogglesState (true);
        b->setRadioGroupId (100);
        b->setLookAndFeel (&LookAndFeelHolder::shared<SiliconeToggleLF>());
        addChildComponent (*b);
    }
    midiMode.setConnectedEdges (juce::Button::ConnectedOnRight);
    audioMode.setConnectedEdges (juce::Button::ConnectedOnLeft);
    // MIDI is lit before its onClick exists and without a notification, so building the page asks
    // for no mode change.
    midiMode.setToggleState (true, juce::dontSendNotification);
    midiMode.onClick = [this] { actions.setPatternMode (true); };
    audioMode.onClick = [this] { actions.setPatternMode (false); };

    setIcon (prevPattern, EditorIcons::arrowLeftSvg());
    setIcon (nextPattern, EditorIcons::arrowRightSvg());
    for (auto* b : { &prevPattern, &nextPattern })
    {
        b->setLookAndFeel (&LookAndFeelHolder::shared<ScreenButtonStyleLF>());
        addChildComponent (*b);
    }
    prevPattern.onClick = [this] { actions.stepPattern (-1); };
    nextPattern.onClick = [this] { actions.stepPattern (1); };
    // Sample text until refreshPatterns puts the model's label here.
    styleReadout (patternInfo, "1/3 | Bar 12 (0:24 - 0:26)", 11.5f);
    addChildComponent (patternInfo);

    for (int i = 0; i < 2; ++i)
    {
        auto& b = barPages[(size_t) i];
        // Buttons count from 1, the actions from 0: the button marked 2 asks for page 1.
        b.setButtonText (juce::String (i + 1));
        b.setClickingTogglesState (true);
        b.setRadioGroupId (500);
        b.setLookAndFeel (&LookAndFeelHolder::shared<SiliconeToggleLF>());
        b.setConnectedEdges (i == 0 ? juce::Button::ConnectedOnRight : juce::Button::ConnectedOnLeft);
        b.onClick = [this, i] { actions.showBarPage (i); };
        addChildComponent (b);
    }
    // The callbacks are already in place here, so the notification is held back: it would ask for
    // a bar page during construction.
    barPages[0].setToggleState (true, juce::dontSendNotification);

    // This button is finished in buildSamplesPanel, which gives it its look and adds it to the
    // page together with the extractor's jump button.
    jumpToEditor.onClick = [this] { actions.openPatternInDrumEditor(); };
    setIcon (patternDownload, EditorIcons::downloadSvg());
    setIcon (patternDrag, EditorIcons::exportSvg());
    setIcon (summaryUndo, EditorIcons::undoSvg());
    setIcon (summaryRedo, EditorIcons::redoSvg());
    patternDownload.setTooltip ("Download");
    patternDrag.setTooltip ("Drag & Drop MIDI patterns. GarageBand / Logic: hold SHIFT while dragging to get ONE MIDI "
                            "file with each instrument on its own drum-kit note.");
    patternDownload.onClick = [this] { exports.exportFrequentPatterns(); };
    summaryUndo.onClick = [this] { actions.summaryUndo(); };
    summaryRedo.onClick = [this] { actions.summaryRedo(); };
    for (auto* b :
         std::initializer_list<juce::Component*>{ &patternDownload, &patternDrag, &summaryUndo, &summaryRedo })
        addChildComponent (*b);

    for (int i = 0; i < 9; ++i)
    {
        auto& b = instrumentRows[(size_t) i];
        b.setButtonText (InstrumentTable::info (InstrumentTable::rowAt (i)).label);
        panelColours (b);
        b.setLookAndFeel (&LookAndFeelHolder::shared<GridChannelButtonLF>());
        // SHAKER is fixed as unavailable from the start; the other rows toggle until
        // refreshPatterns asks the model which of them are available.
        const bool unavailable = InstrumentTable::rowAt (i) == PatternRow::Shaker;
        b.setClickingTogglesState (! unavailable);
        if (unavailable)
            b.setTooltip ("Currently Unavailable");
        // What is sent is the button's position, not a row number, because refreshPatterns can put
        // another row's label on it. The toggle state is read after the click has changed it, so
        // true means the button was just switched on; one that does not toggle sends the state it
        // had.
        b.onClick = [this, i] { actions.instrumentClicked (i, instrumentRows[(size_t) i].getToggleState()); };
        addChildComponent (b);
    }

    styleCaption (patternsTitle, "Most Frequent MIDI Patterns", 14.0f);
    addChildComponent (patternsTitle);
}

void SummaryPage::buildSamplesPanel()
{
    resetAll.setTooltip ("Reset all samples and extractor settings");
    panelColours (resetAll);
    resetAll.setLookAndFeel (&LookAndFeelHolder::shared<ResetGridButtonLF>());
    resetAll.onClick = [this] { actions.resetAllPads(); };
    addChildComponent (resetAll);
    reanalyze.setTooltip ("Re-run sample analysis");
    panelColours (reanalyze);
    reanalyze.setLookAndFeel (&LookAndFeelHolder::shared<RerunAnalysisButtonLF>());
    reanalyze.onClick = [this] { actions.confirmReanalyzeSamples(); };
    addChildComponent (reanalyze);

    for (auto* b : { &jumpToEditor, &jumpToExtractor })
    {
        b->setColour (juce::TextButton::buttonColourId, Palette::jumpBody);
        b->setColour (juce::TextButton::textColourOffId, Palette::textWhite);
        b->setColour (juce::TextButton::textColourOnId, Palette::textWhite);
        b->setLookAndFeel (&LookAndFeelHolder::shared<SiliconeToggleLF>());
        addChildComponent (*b);
    }
    jumpToExtractor.onClick = [this] { actions.openSampleExtractor(); };

    setIcon (samplesDownload, EditorIcons::downloadSvg());
    setIcon (samplesDrag, EditorIcons::exportSvg());
    setIcon (sampleUndo, EditorIcons::undoSvg());
    setIcon (sampleRedo, EditorIcons::redoSvg());
    samplesDownload.setTooltip ("Download");
    samplesDrag.setTooltip ("Export (Drag & Drop)");
    samplesDownload.onClick = [this] { actions.exportBestSamples(); };
    sampleUndo.onClick = [this] { actions.sampleUndo(); };
    sampleRedo.onClick = [this] { actions.sampleRedo(); };
    for (auto* b : std::initializer_list<juce::Component*>{ &samplesDownload, &samplesDrag, &sampleUndo, &sampleRedo })
        addChildComponent (*b);

    styleCaption (instrumentCaption, "INSTRUMENT:", 12.0f, juce::Justification::centredRight);
    styleCaption (lengthCaption, "LENGTH:", 12.0f, juce::Justification::centredRight);
    styleCaption (versionsCaption, "VERSIONS", 11.0f, juce::Justification::centredRight);
    // Both texts stand until showBestSample and showSampleLength replace them.
    instrumentReadout.setText ("KICK");
    lengthReadout.setText ("---");
    for (auto* c : std::initializer_list<juce::Component*>{ &instrumentCaption, &lengthCaption, &versionsCaption,
                                                            &instrumentReadout, &lengthReadout })
        addChildComponent (*c);
    for (int i = 0; i < 4; ++i)
    {
        auto& b = versions[(size_t) i];
        b.setButtonText (juce::String (i + 1));
        b.setClickingTogglesState (true);
        b.setRadioGroupId (300);
        // The edges join inside the row: version 1 connects on the right, 2 and 3 on both sides, 4
        // on the left.
        b.setConnectedEdges ((i > 0 ? juce::Button::ConnectedOnLeft : 0)
                             | (i < 3 ? juce::Button::ConnectedOnRight : 0));
        b.setLookAndFeel (&LookAndFeelHolder::shared<SiliconeToggleLF>());
        b.onClick = [this, i] { actions.selectSampleVersion (i); };
        addChildComponent (b);
    }
    versions[0].setToggleState (true, juce::dontSendNotification);

    styleCaption (samplesTitle, "Best Samples", 14.0f);
    addChildComponent (samplesTitle);
}

//==============================================================================
void SummaryPage::setLayout (const EditorLayout& l)
{
    // Each control placed below has to be counted in the union, here or in the three groups after
    // it. A control left out could lie outside the page's bounds, where it is clipped and gets no
    // clicks.
    const juce::Rectangle<int> areas[] = { l.patternDragButton, l.patternDownloadButton, l.jumpToEditorButton,
                                           l.summaryUndoButton, l.summaryRedoButton,     l.patternsTitleLabel,
                                           l.patternPlayButton, l.midiModeButton,        l.audioModeButton,
                                           l.prevPatternButton, l.patternInfoLabel,      l.nextPatternButton,
                                           l.samplesDragButton, l.samplesDownloadButton, l.jumpToExtractorButton,
                                           l.sampleUndoButton,  l.sampleRedoButton,      l.samplesTitleLabel,
                                           l.versionsCaption,   l.instrumentCaption,     l.instrumentDisplay,
                                           l.lengthCaption,     l.lengthDisplay,         l.resetAllButton,
                                           l.reanalyzeButton };
    juce::Rectangle<int> bounds;
    for (const auto& a : areas)
        bounds = bounds.getUnion (a);
    for (const auto* group : { &l.barPageButtons[0], &l.barPageButtons[1] })
        bounds = bounds.getUnion (*group);
    for (const auto& a : l.summaryInstrumentButtons)
        bounds = bounds.getUnion (a);
    for (const auto& a : l.versionButtons)
        bounds = bounds.getUnion (a);
    // Fixed before the first place call, which shifts by it: with the page at 100, 50 a control at
    // 120, 80 in the editor goes to 20, 30.
    origin = bounds.getPosition();
    setBounds (bounds);

    place (patternDrag, l.patternDragButton);
    place (patternDownload, l.patternDownloadButton);
    place (jumpToEditor, l.jumpToEditorButton);
    place (summaryUndo, l.summaryUndoButton);
    place (summaryRedo, l.summaryRedoButton);
    place (patternsTitle, l.patternsTitleLabel);
    place (patternPlay, l.patternPlayButton);
    place (midiMode, l.midiModeButton);
    place (audioMode, l.audioModeButton);
    place (prevPattern, l.prevPatternButton);
    place (patternInfo, l.patternInfoLabel);
    place (nextPattern, l.nextPatternButton);
    // The loops run over the control arrays, so the layout must supply at least 2 bar page, 9
    // instrument and 4 version rectangles.
    for (size_t i = 0; i < barPages.size(); ++i)
        place (barPages[i], l.barPageButtons[i]);
    for (size_t i = 0; i < instrumentRows.size(); ++i)
        place (instrumentRows[i], l.summaryInstrumentButtons[i]);

    place (samplesDrag, l.samplesDragButton);
    place (samplesDownload, l.samplesDownloadButton);
    place (jumpToExtractor, l.jumpToExtractorButton);
    place (sampleUndo, l.sampleUndoButton);
    place (sampleRedo, l.sampleRedoButton);
    place (samplesTitle, l.samplesTitleLabel);
    for (size_t i = 0; i < versions.size(); ++i)
        place (versions[i], l.versionButtons[i]);
    place (versionsCaption, l.versionsCaption);
    place (instrumentCaption, l.instrumentCaption);
    place (instrumentReadout, l.instrumentDisplay);
    place (lengthCaption, l.lengthCaption);
    place (lengthReadout, l.lengthDisplay);
    place (resetAll, l.resetAllButton);
    place (reanalyze, l.reanalyzeButton);
}

void SummaryPage::place (juce::Component& c, juce::Rectangle<int> editorArea)
{
    // A control the screen does not show keeps an empty rectangle where the editor had it.
    c.setBounds (inPage (editorArea, origin));
}

void SummaryPage::applyControlStates (const EditorControlStates& t, int availableVersions)
{
    using C = EditorControl;
    const auto apply = [&t] (juce::Component& c, C id) { applyControlState (c, t[id]); };

    apply (resetAll, C::resetAll);
    apply (reanalyze, C::reanalyze);
    apply (patternsTitle, C::patternsTitle);
    apply (samplesTitle, C::samplesTitle);
    apply (patternPlay, C::patternPlay);
    apply (midiMode, C::midiMode);
    apply (audioMode, C::audioMode);
    apply (prevPattern, C::prevPattern);
    apply (nextPattern, C::nextPattern);
    apply (patternInfo, C::patternInfo);
    apply (jumpToEditor, C::jumpToEditor);
    apply (patternDownload, C::patternDownload);
    apply (patternDrag, C::patternDrag);
    apply (summaryUndo, C::summaryUndo);
    apply (summaryRedo, C::summaryRedo);
    apply (jumpToExtractor, C::jumpToExtractor);
    apply (samplesDownload, C::samplesDownload);
    apply (samplesDrag, C::samplesDrag);
    apply (sampleUndo, C::sampleUndo);
    apply (sampleRedo, C::sampleRedo);
    apply (barPages[0], C::barPage1);
    apply (barPages[1], C::barPage2);
    apply (instrumentCaption, C::instrumentCaption);
    apply (instrumentReadout, C::instrumentDisplay);
    apply (lengthCaption, C::lengthCaption);
    apply (lengthReadout, C::lengthDisplay);
    apply (versionsCaption, C::versionsCaption);

    const C versionIds[] = { C::version1, C::version2, C::version3, C::version4 };
    for (int i = 0; i < 4; ++i)
    {
        auto& b = versions[(size_t) i];
        const bool available = i < availableVersions;
        // The instrument rows' visibility stands for the summary page being on screen. On other
        // screens the versions keep their toggling, group and tooltip, and only the state below is
        // applied.
        if (t[C::summaryInstruments].visible)   // only on the summary page
        {
            b.setClickingTogglesState (available);
            // Group 0 is no group, which takes an unavailable button out of the radio set so that
            // it neither clears the others nor is cleared by them. Joining a group can switch
            // other buttons off, so it is done without a notification and selects no version.
            b.setRadioGroupId (available ? 300 : 0, juce::dontSendNotification);
            b.getProperties().set ("unavailable", ! available);
            b.setTooltip (available ? juce::String() : juce::String ("Version not available for this sample"));
        }
        apply (b, versionIds[(size_t) i]);
    }
    for (auto& b : instrumentRows)
        apply (b, C::summaryInstruments);
}

void SummaryPage::refreshPatterns()
{
    patternInfo.setText (model.label, juce::dontSendNotification);
    patternPlay.setToggleState (model.previewActive, juce::dontSendNotification);
    summaryUndo.setEnabled (model.canUndo());
    summaryRedo.setEnabled (model.canRedo());
    for (int i = 0; i < 2; ++i)
        barPages[(size_t) i].setToggleState (model.page == i, juce::dontSendNotification);
    // Maps each button to the row it stands for. If order[0] is 3, the first button takes row 3's
    // label, availability and mute, so from here on the model is asked by row and the button found
    // by k.
    const auto order = model.summaryButtonOrder();
    for (size_t k = 0; k < instrumentRows.size(); ++k)
    {
        const int row = order[k];
        auto& b = instrumentRows[k];
        b.setButtonText (InstrumentTable::info (InstrumentTable::rowAt (row)).label);
        // A row without a sample does not toggle: its click only warns, and its tooltip says why.
        const bool available = model.isSummaryInstrumentAvailable (row);
        b.setClickingTogglesState (available);
        b.setTooltip (available                                                ? juce::String()
                          : InstrumentTable::rowAt (row) == PatternRow::Shaker ? "Currently Unavailable"
                                                                               : "No sample detected in this song");
        // A muted row is dark, and so is an unavailable one even when it is not muted.
        b.setToggleState (available && ! model.rowMuted[(size_t) row], juce::dontSendNotification);
    }
}

void SummaryPage::resetPatternControls()
{
    // refreshPatterns sets the bar pages' toggles but does not enable them again.
    for (auto& b : barPages)
        b.setEnabled (false);
    showBarPage (0);
    // The rows' toggles change and nothing else: their labels and tooltips stay as they were.
    for (int i = 0; i < 9; ++i)
        instrumentRows[(size_t) i].setToggleState (InstrumentTable::rowAt (i) != PatternRow::Shaker,
                                                   juce::dontSendNotification);
}

// Moves the light and calls no action, unlike a click on a bar page button. A page other than 0 or
// 1 turns both off.
void SummaryPage::showBarPage (int page)
{
    barPages[0].setToggleState (page == 0, juce::dontSendNotification);
    barPages[1].setToggleState (page == 1, juce::dontSendNotification);
}

void SummaryPage::showBestSample (const juce::String& instrument)
{
    instrumentReadout.setText (instrument);   // repaints only when the text changes
}

void SummaryPage::showSampleLength (double milliseconds)
{
    // A negative length shows as 0.0 ms, and 123.46 as 123.5 ms.
    lengthReadout.setText (juce::String (juce::jmax (0.0, milliseconds), 1) + " ms");
}

void SummaryPage::showVersion (int version, bool on)
{
    // Versions count from 0 here, so 0 to 3 are taken and others, such as -1, are ignored.
    // Lighting an available version puts out the others of its radio group; an unavailable one is
    // in no group and changes alone.
    if (juce::isPositiveAndBelow (version, (int) versions.size()))
        versions[(size_t) version].setToggleState (on, juce::dontSendNotification);
}

int SummaryPage::shownVersion() const
{
    // Later buttons win, so with the first and third lit the result is 2. A result of 0 can mean
    // the first version or none.
    int active = 0;
    for (int i = 0; i < (int) versions.size(); ++i)
        if (versions[(size_t) i].getToggleState())
            active = i;
    return active;
}

void SummaryPage::setSampleHistory (bool canUndo, bool canRedo)
{
    // The sample history comes from the caller, while refreshPatterns takes the pattern history
    // from the model.
    sampleUndo.setEnabled (canUndo);
    sampleRedo.setEnabled (canRedo);
}
