/*
 * Drives a panel for choosing a drum sample, editing it per pad and version, and stepping through
 * the hits of a channel. A choice in the tree or the instrument list leads to selectPad, which
 * loads the store's record into the controls. Edits travel back through readControls and
 * commitPadSettings, while store.isUpdatingControls keeps a load from being taken for an edit. Hit
 * navigation is kept by browser, and sound is requested through callbacks that the owner may leave
 * unset. The constructor builds the controls first, then wires the store and selects pad 0.
 */
#include "extractor/ui/SampleExtractorComponent.h"
#include "lookandfeel/Palette.h"
#include "core/InstrumentTable.h"
#include "editor/services/DialogService.h"
#include "editor/services/ExternalDragService.h"
#include "extractor/ExtractorReadouts.h"
#include "extractor/PadEnvelopeRules.h"
#include "extractor/ui/ExtractorFonts.h"
#include <cmath>

namespace
{
const juce::Colour grey = Palette::textGrey;

// Wraps the given path strings in a 24 x 24 SVG document and lets JUCE parse it. The caller owns
// the result, which is null when the text does not parse as XML, so test it before using it
// directly.
std::unique_ptr<juce::Drawable> lineIcon (std::initializer_list<const char*> paths, const char* stroke)
{
    juce::String svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\" "
                       "fill=\"none\" stroke=\""
        + juce::String (stroke) + "\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\">";
    for (auto* p : paths)
        svg << "<path d=\"" << p << "\"/>";
    svg << "</svg>";
    if (auto xml = juce::parseXML (svg))
        return juce::Drawable::createFromSVG (*xml);
    return {};
}

// Looks the label up in the instrument table. A label without a channel gives a negative index,
// which must not reach channelAt, so such pads take the plain cyan.
juce::Colour padColour (const juce::String& text)
{
    const int c = InstrumentTable::channelIndexForLabel (text);
    return c >= 0 ? juce::Colour (InstrumentTable::info (InstrumentTable::channelAt (c)).padColour) : Palette::padCyan;
}

// Without a dialog service the message is dropped, so callers need not test the pointer
// themselves.
void showBox (DialogService* dialogs, const juce::String& title, const juce::String& message)
{
    if (dialogs == nullptr)
        return;
    MessageBoxRequest box;
    box.icon = MessageBoxRequest::Icon::warning;
    box.title = title;
    box.message = message;
    box.buttons = { "OK" };
    dialogs->show (box, nullptr);
}

// Replaces NaN and both infinities by the fallback; other values pass unchanged. Rounding a NaN to
// a sample index or storing it in a record would give a meaningless result.
double finiteOr (double v, double fallback)
{
    return std::isfinite (v) ? v : fallback;
}
}

//==============================================================================
SampleExtractorComponent::SampleExtractorComponent (DialogService* dialogService, ExternalDragService* drag)
    : dialogs (dialogService)
    , externalDrag (drag)
{
    // setLookAndFeel stores a reference and takes no ownership, so the destructor detaches these
    // objects again.
    sideScrollBar.setLookAndFeel (&scrollBarLF);
    sideScrollBar.addListener (this);
    addChildComponent (sideScrollBar);
    // This timer feeds the side scroll bar and the LED boxes by polling. useFrameClock stops it
    // when an outside clock calls frameTick instead.
    startTimerHz (30);

    buildControls();

    store.readControls = [this] { return readControls(); };
    store.onPadSelected = [this] (int pad, int version)
    {
        // selectPad calls store.selectPad itself. Without this test, a notification raised by that
        // call would enter selectPad a second time in the middle of loading.
        if (! selectingPad)
            selectPad (pad, version);
    };
    store.previewCurrentSample = [this] (bool play) { previewCurrentSample (play); };
    store.onPadSettingsChanged = [this] (int pad, int version)
    {
        if (onPadSettingsChanged)
            onPadSettingsChanged (pad, version);
    };
    store.onEdited = [this]
    {
        if (onEdited)
            onEdited();
    };
    store.onPadsReset = [this]
    {
        if (onPadsReset)
            onPadsReset();
    };
    store.onUndoRedoStateChanged = [this] (bool canUndo, bool canRedo)
    {
        undoButton.setEnabled (canUndo);
        redoButton.setEnabled (canRedo);
        if (onUndoRedoStateChanged)
            onUndoRedoStateChanged (canUndo, canRedo);
    };
    // Comes after the hooks above are set, so whatever the store reports during this first
    // selection already reaches the panel.
    store.selectPad (0, 0);

    // The buttons (pads and version cards too), knobs, faders, labels and lists draw into
    // pictures of their own, which they draw again only when they change (each repaints
    // itself on a new state, value, text, colour or availability): a repaint of the panel
    // copies them instead of drawing them anew.
    for (auto* child : getChildren())
        if (dynamic_cast<juce::Button*> (child) != nullptr || dynamic_cast<juce::Slider*> (child) != nullptr
            || dynamic_cast<juce::Label*> (child) != nullptr || dynamic_cast<juce::ComboBox*> (child) != nullptr)
            child->setBufferedToImage (true);

    // Last step, because it decides visibility and places children that must exist by now; several
    // were added hidden and first appear here.
    refreshPanelLayout();
}

// Undoes the links to members before those members are destroyed: the timer first, so no callback
// runs during teardown, then the listeners and the look-and-feel objects. The tree view holds a
// plain pointer to its root item, so it must let go of the root before treeRoot frees it.
SampleExtractorComponent::~SampleExtractorComponent()
{
    stopTimer();
    sideScrollBar.removeListener (this);
    exportButton.removeMouseListener (&exportDrag);
    exportHitButton.removeMouseListener (&hitExportDrag);
    detachLookAndFeels();
    sampleTree.setRootItem (nullptr);
    treeRoot.reset();
}

// JUCE expects a LookAndFeel to outlive the components that use it. Setting null makes a component
// fall back to its parent's or the default one, so the member objects can then be destroyed in
// whatever order.
void SampleExtractorComponent::detachLookAndFeels()
{
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &hitFilterCombo, &prevHitButton, &nextHitButton, &hitLabel, &validCountLabel, &totalCountLabel,
             &runAnalysisButton, &aiBuilderButton, &editorExportButton, &reverseButton, &normalizeButton, &sampleTree,
             &sideScrollBar })
        c->setLookAndFeel (nullptr);
    for (auto& p : pads)
        p.setLookAndFeel (nullptr);
    for (auto& c : versionCards)
        c.setLookAndFeel (nullptr);
    for (auto* s : sliders())
        s->setLookAndFeel (nullptr);
    // And whatever else a child was given since.
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

// The order is a contract: loadControls pairs these pointers with its values array by index, and
// setupSlider uses the same positions for sliderCaptions. Moving one entry here alone would load,
// for example, a pan value into the gain slider.
std::array<juce::Slider*, 16> SampleExtractorComponent::sliders() noexcept
{
    return { &startSlider, &endSlider,   &gainSlider,    &panSlider,     &delaySlider, &attackSlider,
             &holdSlider,  &decaySlider, &sustainSlider, &releaseSlider, &pitchSlider, &fineSlider,
             &driveSlider, &punchSlider, &toneSlider,    &widthSlider };
}

// Runs once from the constructor, before the store's hooks are set. Start values are set without
// notification, so building the panel does not count as editing a pad.
void SampleExtractorComponent::buildControls()
{
    const auto white85 = Palette::sheen.withAlpha (0.85f);

    instrumentLabel.setFont (ExtractorFonts::plain (14.0f));
    instrumentLabel.setColour (juce::Label::textColourId, grey);
    addAndMakeVisible (instrumentLabel);

    for (const auto& info : InstrumentTable::channels())
        instrumentCombo.addItem (info.laneName, info.comboId);
    // The extra entry takes the id after the number of drum channels, so the table's combo ids
    // must stay clear of it.
    instrumentCombo.addItem ("PERC / OTHER", kNumDrumChannels + 1);
    instrumentCombo.setSelectedId (1, juce::dontSendNotification);
    instrumentCombo.onChange = [this] { onInstrumentComboChanged(); };
    addAndMakeVisible (instrumentCombo);

    for (auto* b : { &aiBuilderButton, &editorExportButton })
    {
        // The shared group id makes the two buttons exclude each other. Group ids work among
        // siblings, so version cards (3001) and pads (8888) need numbers of their own.
        b->setRadioGroupId (2001);
        b->setClickingTogglesState (true);
        b->setColour (juce::TextButton::buttonColourId, Palette::buttonSlate);
        b->setLookAndFeel (&menuLF);
        addAndMakeVisible (*b);
    }
    aiBuilderButton.setToggleState (true, juce::dontSendNotification);
    aiBuilderButton.onClick = [this]
    {
        // In mode 0 a preview goes to onPreviewSample with the current sample name; in mode 1 it
        // plays a hit through auditionHit instead. selectSample and previewCurrentSample both
        // branch on this value.
        mode = 0;
        refreshPanelLayout();
    };
    editorExportButton.onClick = [this]
    {
        mode = 1;
        refreshPanelLayout();
    };

    runAnalysisButton.setLookAndFeel (&exportBtnLF);
    addAndMakeVisible (runAnalysisButton);

    libraryTitleLabel.setFont (ExtractorFonts::bold (13.0f));
    libraryTitleLabel.setColour (juce::Label::textColourId, Palette::textWhite);
    addAndMakeVisible (libraryTitleLabel);
    inspectTitleLabel.setFont (ExtractorFonts::bold (13.0f));
    inspectTitleLabel.setColour (juce::Label::textColourId, white85);
    inspectTitleLabel.setJustificationType (juce::Justification::centredLeft);
    addChildComponent (inspectTitleLabel);

    libraryIcon = lineIcon ({ "m16 6 4 14", "M12 6v14", "M8 8v12", "M4 4v16" }, "#FFFFFF");
    // replaceColour looks for the given colour, so the stroke passed to lineIcon and
    // Palette::textWhite have to agree for the icon to turn translucent.
    if (libraryIcon != nullptr)
        libraryIcon->replaceColour (Palette::textWhite, Palette::sheen.withAlpha (0.6f));

    for (auto* l : { &selectedInstrumentLabel, &versionCaptionLabel, &lengthCaptionLabel })
    {
        l->setFont (ExtractorFonts::bold (13.0f));
        l->setColour (juce::Label::textColourId, white85);
        l->setJustificationType (juce::Justification::centredRight);
        addAndMakeVisible (*l);
    }
    for (auto* l : { &instrumentLed, &versionLed, &lengthLed })
    {
        l->setColour (LedDisplayBox::textColourId, Palette::accentBright);
        addAndMakeVisible (*l);
    }

    sampleTree.setLookAndFeel (&treeLF);
    sampleTree.setColour (juce::TreeView::backgroundColourId, Palette::clear);
    sampleTree.setDefaultOpenness (true);
    sampleTree.setIndentSize (10);
    // The side scroll bar on the left scrolls the tree; its own bars would double it.
    if (auto* vp = sampleTree.getViewport())
        vp->setScrollBarsShown (false, false, true, true);
    addAndMakeVisible (sampleTree);
    // Fills the tree before a song is known. With no availability hook set yet, no instrument is
    // skipped, and index -1 with an empty name makes the first folder the selected one.
    rebuildSampleTree ("My_Awesome_Beat", -1, {});

    // Icons: normal in grey, hover in the accent colour.
    const auto iconPair =
        [this] (juce::DrawableButton& button, std::initializer_list<const char*> paths, const char* tooltip)
    {
        auto normal = lineIcon (paths, "#9AA0A6");
        auto over = lineIcon (paths, "#66FCF1");
        button.setImages (normal.get(), over.get());
        button.setColour (juce::DrawableButton::backgroundColourId, Palette::clear);
        button.setColour (juce::DrawableButton::backgroundOnColourId, Palette::clear);
        button.setTooltip (tooltip);
        // icons takes ownership of the drawables after the button has been given their raw
        // pointers.
        icons.push_back (std::move (normal));
        icons.push_back (std::move (over));
        addAndMakeVisible (button);
    };
    const std::initializer_list<const char*> undoPaths{ "M9 14 4 9l5-5",
                                                        "M4 9h10.5a5.5 5.5 0 0 1 5.5 5.5a5.5 5.5 0 0 1-5.5 5.5H11" };
    const std::initializer_list<const char*> redoPaths{ "m15 14 5-5-5-5",
                                                        "M20 9H9.5A5.5 5.5 0 0 0 4 14.5A5.5 5.5 0 0 0 9.5 20H13" };
    iconPair (undoButton, undoPaths, "Undo (Ctrl+Z)");
    iconPair (redoButton, redoPaths, "Redo (Ctrl+Y)");
    undoButton.setEnabled (false);
    redoButton.setEnabled (false);
    undoButton.onClick = [this] { undo(); };
    redoButton.onClick = [this] { redo(); };
    iconPair (downloadButton, { "M12 17V3", "m6 11 6 6 6-6", "M19 21H5" }, "Download All Samples");
    iconPair (exportButton, { "M3 5v14", "M21 12H7", "m15 18 6-6-6-6" }, "Export All Samples (Drag & Drop)");
    iconPair (timelineUndoButton, undoPaths, "Undo (Ctrl+Z)");
    iconPair (timelineRedoButton, redoPaths, "Redo (Ctrl+Y)");
    // These two step through the owner's timeline history, which is separate from the pad history
    // that undo and redo reach through the store.
    timelineUndoButton.onClick = [this]
    {
        if (onTimelineUndo)
            onTimelineUndo();
    };
    timelineRedoButton.onClick = [this]
    {
        if (onTimelineRedo)
            onTimelineRedo();
    };

    for (int i = 0; i < 16; ++i)
    {
        auto& pad = pads[(size_t) i];
        const auto text = PadTable::label (i);
        pad.setButtonText (text);
        pad.setLookAndFeel (&fpcPadLF);
        pad.setColour (juce::TextButton::buttonColourId, padColour (text));
        // Pad 7 starts out unavailable, and isPadAvailable keeps refusing it later whatever the
        // availability hook says.
        setPadAvailable (i, i != 7);
        addAndMakeVisible (pad);
    }

    for (int i = 0; i < 4; ++i)
    {
        auto& card = versionCards[(size_t) i];
        card.setButtonText ("VERSION " + juce::String (i + 1));
        card.setRadioGroupId (3001);
        card.setClickingTogglesState (true);
        card.setColour (juce::TextButton::buttonColourId, Palette::panel);
        card.setLookAndFeel (&versionCardLF);
        // Added hidden; refreshPanelLayout, selectPad and setEmbeddedMode decide when the cards
        // show.
        addChildComponent (card);
    }
    versionCards[0].setToggleState (true, juce::dontSendNotification);

    // Sliders.
    setupSlider (startSlider, 0, "START", 0, 100, 0, " %", true, -1);
    setupSlider (endSlider, 1, "END", 0, 100, 100, " %", true, -1);
    setupSlider (gainSlider, 2, "GAIN", -24, 24, 0, " dB", true, -1);
    setupSlider (panSlider, 3, "PAN", -100, 100, 0, {}, true, 0);
    // The time ranges given here are starting values. selectPad widens them before loading a
    // record, and updateEnvelopeRanges then fits them to the sample.
    setupSlider (delaySlider, 4, "DELAY", 0, 500, 0, " ms", false, -1);
    setupSlider (attackSlider, 5, "ATT", 0, 500, 0.5, " ms", false, -1);
    setupSlider (holdSlider, 6, "HOLD", 5, 2000, 100, " ms", false, -1);
    setupSlider (decaySlider, 7, "DEC", 2, 2000, 5, " ms", false, -1);
    setupSlider (sustainSlider, 8, "SUS", 0, 100, 70, " %", false, -1);
    setupSlider (releaseSlider, 9, "REL", 5, 5000, 10, " ms", false, -1);
    setupSlider (pitchSlider, 10, "PITCH", -12, 12, 0, " st", false, -1);
    // setupSlider gives knobs a step of 0.1; pitch is set again to move in whole semitones,
    // leaving the parts between to FINE.
    pitchSlider.setRange (-12.0, 12.0, 1.0);
    setupSlider (fineSlider, 11, "FINE", -100, 100, 0, " ct", false, -1);
    setupSlider (driveSlider, 12, "DRIVE", 0, 100, 0, "%", false, -1);
    setupSlider (punchSlider, 13, "PUNCH", 0, 100, 0, "%", false, -1);
    setupSlider (toneSlider, 14, "TONE", -50, 50, 0, {}, false, 0);
    setupSlider (widthSlider, 15, "WIDTH", 0, 100, 50, "%", false, 50);

    addAndMakeVisible (eqView);
    // The EQ follows the same three steps as the sliders in setupSlider: a snapshot when a drag
    // starts, a commit on each change, and a preview when the drag ends.
    eqView.onBandChanged = [this] { commitPadSettings (-1); };
    eqView.onBandDragStart = [this] { pushUndoSnapshot(); };
    eqView.onBandDragEnd = [this] { previewCurrentSample (true); };
    eqLabel.setFont (ExtractorFonts::bold (9.0f));
    eqLabel.setColour (juce::Label::textColourId, grey);
    eqLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (eqLabel);

    // The button flips its own state before onClick runs, which is why reverseClicked has to turn
    // it back for a moment when it takes the undo snapshot.
    reverseButton.setClickingTogglesState (true);
    reverseButton.setLookAndFeel (&actionPadLF);
    reverseButton.onClick = [this] { reverseClicked(); };
    addAndMakeVisible (reverseButton);
    // Has no click toggling: its lit state is worked out from the gain by syncNormalizeToggle, so
    // it can also change when the gain slider moves.
    normalizeButton.setLookAndFeel (&actionPadLF);
    normalizeButton.onClick = [this] { normalizeClicked(); };
    addAndMakeVisible (normalizeButton);
    resetButton.setColour (juce::TextButton::buttonColourId, Palette::red.withAlpha (0.2f));
    resetButton.setColour (juce::TextButton::buttonOnColourId, Palette::red.withAlpha (0.5f));
    resetButton.setColour (juce::TextButton::textColourOffId, Palette::textWhite);
    resetButton.onClick = [this] { resetClicked(); };
    addAndMakeVisible (resetButton);
    // Without keyboard focus the component would not receive the undo and redo keys handled in
    // keyPressed.
    setWantsKeyboardFocus (true);

    // Hit browser.
    auto left = lineIcon ({ "M6 8L2 12L6 16", "M2 12H22" }, "#FFFFFF");
    auto right = lineIcon ({ "M18 8L22 12L18 16", "M2 12H22" }, "#FFFFFF");
    prevHitButton.setImages (left.get());
    nextHitButton.setImages (right.get());
    icons.push_back (std::move (left));
    icons.push_back (std::move (right));
    for (auto* b : { &prevHitButton, &nextHitButton })
    {
        b->setColour (juce::DrawableButton::backgroundColourId, Palette::clear);
        b->setColour (juce::DrawableButton::backgroundOnColourId, Palette::clear);
        b->setLookAndFeel (&screenButtonLF);
        addAndMakeVisible (*b);
    }
    prevHitButton.onClick = [this] { previousHit(); };
    nextHitButton.onClick = [this] { nextHit(); };

    for (auto* l : { &hitLabel, &totalCountLabel, &validCountLabel })
    {
        l->setJustificationType (juce::Justification::centred);
        l->setColour (juce::Label::textColourId, Palette::textWhite);
        l->setColour (juce::Label::outlineColourId, Palette::sheen.withAlpha (0.0f));
        l->setLookAndFeel (&digitalScreenLF);
        l->setFont (ExtractorFonts::bold (13.0f));
        addAndMakeVisible (*l);
    }
    for (auto* l : { &totalCaptionLabel, &validCaptionLabel })
    {
        l->setFont (ExtractorFonts::bold (13.0f));
        l->setColour (juce::Label::textColourId, Palette::textWhite);
        l->setJustificationType (juce::Justification::centredRight);
        addAndMakeVisible (*l);
    }
    browseLabel.setFont (ExtractorFonts::bold (13.0f));
    browseLabel.setColour (juce::Label::textColourId, Palette::textWhite);
    browseLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (browseLabel);

    // The code that reads this list tests for id 1 and treats other ids as valid hits only, so an
    // entry added later would filter too unless those tests change.
    hitFilterCombo.addItem ("All Hits", 1);
    hitFilterCombo.addItem ("Valid Hits", 2);
    hitFilterCombo.setSelectedId (1, juce::dontSendNotification);
    hitFilterCombo.setLookAndFeel (&hitComboLF);
    hitFilterCombo.onChange = [this] { hitFilterChanged(); };
    addAndMakeVisible (hitFilterCombo);

    for (auto* b : { &setAsVersion1Button, &downloadSampleButton, &exportHitButton })
    {
        b->setColour (juce::TextButton::textColourOffId, Palette::textWhite);
        b->setColour (juce::TextButton::textColourOnId, Palette::textWhite);
        addAndMakeVisible (*b);
    }
    setAsVersion1Button.onClick = [this]
    {
        if (onSetAsVersion1)
            onSetAsVersion1();
    };

    // Drags out of the window: the export icon hands the editor the start of a drag of all
    // samples; the hit export button drags the inspected hit's file.
    exportDrag.onDrag = [this]
    {
        if (onExportDragStart)
            onExportDragStart();
    };
    // The listener watches the button for a drag while its normal clicks go on working. It is a
    // member of this panel, so the destructor removes it.
    exportButton.addMouseListener (&exportDrag, false);
    hitExportDrag.onDrag = [this]
    {
        // The file is asked for when the drag begins, so it belongs to the hit inspected at that
        // moment. An empty path, no drag service or a hidden panel means no drag starts.
        const auto path = getHitExportFile ? getHitExportFile() : juce::String();
        if (path.isNotEmpty() && externalDrag != nullptr && isShowing())
            externalDrag->dragFiles ({ path }, &exportHitButton, nullptr);
    };
    exportHitButton.addMouseListener (&hitExportDrag, false);
}

// Gives a slider its style, range and the shared editing steps: a drag start saves an undo
// snapshot, each value change goes through sliderValueChanged, and the drag end plays the result.
// captionIndex must match the slider's position in sliders().
void SampleExtractorComponent::setupSlider (juce::Slider& s, int captionIndex, const juce::String& caption, double lo,
                                            double hi, double initial, const juce::String& suffix, bool fader,
                                            double resetValue)
{
    if (fader)
    {
        applyFaderStyle (s, true);
        s.setRange (lo, hi, 0.01);
    }
    else
    {
        applyKnobStyle (s);
        s.setRange (lo, hi, 0.1);
    }
    s.setNumDecimalPlacesToDisplay (0);
    s.setColour (juce::Slider::textBoxTextColourId, Palette::textWhite);
    s.setColour (juce::Slider::textBoxOutlineColourId, Palette::clear);
    s.setName (caption);
    s.setTextValueSuffix (suffix);
    // Set before onValueChange exists and without notification, so the start value does not run
    // the commit path.
    s.setValue (initial, juce::dontSendNotification);
    // The reset value counts only when it is not below the minimum. DELAY passes -1 with a minimum
    // of 0 and gets no double-click reset, while WIDTH passes 50 within 0 to 100 and returns to
    // 50.
    if (resetValue >= lo)
        s.setDoubleClickReturnValue (true, resetValue);
    s.onDragStart = [this] { pushUndoSnapshot(); };
    s.onDragEnd = [this] { previewCurrentSample (true); };
    s.onValueChange = [this, &s] { sliderValueChanged (s); };
    addAndMakeVisible (s);

    auto& label = sliderCaptions[(size_t) captionIndex];
    label.setText (caption, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (ExtractorFonts::bold (9.0f));
    label.setColour (juce::Label::textColourId, grey);
    addAndMakeVisible (label);
}

// Knobs have no text box, so the popup on drag and hover is where their value can be read. Safe to
// call again on a slider that had the fader style, since it replaces style, text box, look and
// popup together.
void SampleExtractorComponent::applyKnobStyle (juce::Slider& s)
{
    s.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    s.setLookAndFeel (&knobLF);
    s.setPopupDisplayEnabled (true, true, nullptr, 2000);
    s.setColour (juce::Slider::rotarySliderFillColourId, Palette::padCyan);
}

// With snapping off, a press on the track does not make the value jump to the mouse; dragging
// moves it from where it was. The popup is switched off in case the slider was styled as a knob
// before.
void SampleExtractorComponent::applyFaderStyle (juce::Slider& s, bool withTextBox)
{
    s.setSliderStyle (juce::Slider::LinearVertical);
    s.setSliderSnapsToMousePosition (false);
    if (withTextBox)
        s.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 45, 12);
    else
        s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    s.setLookAndFeel (&faderLF);
    s.setPopupDisplayEnabled (false, false, nullptr);
}

//==============================================================================
bool SampleExtractorComponent::keyPressed (const juce::KeyPress& key)
{
    const auto m = key.getModifiers();
    // With Ctrl held, the text character can be a control code: Ctrl+Z may arrive as 26, which is
    // below the space character (32), so the key code of the letter is used instead.
    auto c = key.getTextCharacter();
    if (c < ' ' || c == 0)
        c = (juce::juce_wchar) key.getKeyCode();
    switch (ExtractorNames::keyActionFor (c, m.isCtrlDown() || m.isCommandDown(), m.isShiftDown(), m.isAltDown()))
    {
        case ExtractorNames::KeyAction::undo: undo(); return true;
        case ExtractorNames::KeyAction::redo: redo(); return true;
        case ExtractorNames::KeyAction::none: break;
    }
    // Returning false lets JUCE offer the key to the parent components.
    return false;
}

//==============================================================================
// Hit browser
int SampleExtractorComponent::setChannelProfile (const juce::String& name)
{
    // Besides looking up the combo id that it returns, this sets the capture window that
    // auditionHit uses, so calling it just for the id also changes which part of the song is
    // played around a hit.
    const auto p = ExtractorNames::channelProfile (name);
    capturePreMs = p.preMs;
    capturePostMs = p.postMs;
    return p.instrumentId;
}

// Hands a channel's hits and envelope to the browser and shows the outcome. waveform is kept as a
// plain pointer without ownership, so the caller must keep the thumbnail alive while the panel
// uses it.
void SampleExtractorComponent::setChannelSource (int channelId, const juce::AudioThumbnail* waveform,
                                                 std::vector<double> hitTimes, std::vector<double> envelope,
                                                 double lengthSeconds, float threshold)
{
    waveformSource = waveform;
    const bool same = channelId == browser.channelId();
    const bool loadFirst =
        browser.setChannelSource (channelId, std::move (hitTimes), std::move (envelope), lengthSeconds, threshold);
    juce::ignoreUnused (same);
    // A channel without hits has nothing to inspect, so the audio of the previous channel's hit is
    // dropped; otherwise playInspectedHit would still play it.
    if (! browser.hasHits())
    {
        inspectedHitTime = -1.0;
        // An empty buffer here means one channel with zero samples, the same form clearSample
        // leaves. The test avoids resizing a buffer that already has it.
        if (hitAudio.getNumSamples() > 0 || hitAudio.getNumChannels() != 1)
            hitAudio.setSize (1, 0);
    }
    if (loadFirst)
    {
        // front() needs a non-empty list, so this relies on the browser asking for a first load
        // only when it has hits.
        const double t = browser.hitTimes().front();
        if (onHitSelected)
            onHitSelected (t);
        if (onHitNavigated)
            onHitNavigated (t);
    }
    updateHitBrowserLabels();
    repaint();
}

// Replaces just the times and leaves the labels as they are; updateHitBrowserLabels brings the
// readouts up to date.
void SampleExtractorComponent::updateHitTimes (std::vector<double> hitTimes)
{
    browser.updateHitTimes (std::move (hitTimes));
}

void SampleExtractorComponent::setMaskingLists (std::vector<double> kick, std::vector<double> snare,
                                                std::vector<double> hats, std::vector<double> toms)
{
    browser.setMaskingLists (std::move (kick), std::move (snare), std::move (hats), std::move (toms));
}

std::vector<bool> SampleExtractorComponent::computeValidHits() const
{
    return browser.computeValidHits();
}

// Asks the browser for a hit near the given time within from and to. The browser does not watch
// the filter list or the sample name, so both are passed in first, as in the other navigation
// methods. On false the labels stay, and in neither case is a hit played or reported.
bool SampleExtractorComponent::selectNearestHit (double seconds, double from, double to)
{
    browser.setValidOnly (hitFilterCombo.getSelectedId() != 1);
    browser.setSampleName (currentSampleName);
    const bool chosen = browser.selectNearestHit (seconds, from, to);
    if (chosen)
        updateHitBrowserLabels();
    return chosen;
}

// The sample name goes in first because the browser builds its label texts after that.
void SampleExtractorComponent::updateHitBrowserLabels()
{
    browser.setSampleName (currentSampleName);
    const auto labels = browser.updateLabels();
    hitLabel.setText (labels.hit, juce::dontSendNotification);
    validCountLabel.setText (labels.valid, juce::dontSendNotification);
    totalCountLabel.setText (labels.total, juce::dontSendNotification);
}

// Plays a hit by its time, or the browser's current hit when seconds is negative. The current hit
// is played from hitAudio when both hooks exist; otherwise a range of the song around the hit is
// requested. NaN and infinity are ignored.
void SampleExtractorComponent::auditionHit (double seconds)
{
    double t = seconds;
    bool isCurrent = false;
    if (! std::isfinite (seconds))
        return;
    if (seconds < 0.0)
    {
        if (! browser.hasHits())
            return;
        t = browser.currentHitTime();
        isCurrent = true;
    }
    if (t < 0.0)
        return;

    // onHitSelected comes first because playInspectedHit plays whatever hitAudio holds once that
    // handler has returned.
    if (isCurrent && onHitSelected && onPlayBuffer)
    {
        onHitSelected (t);
        playInspectedHit();
        return;
    }
    if (! onAuditionRange)
        return;
    eqView.clearSpectrum();
    // The start and end fractions cut into the window around the hit. With 20 ms before and 180 ms
    // after, the window is 0.2 s; a hit at 10 s with fractions 0.25 and 0.75 plays from 10 - 0.02
    // + 0.05 = 10.03 s to 10 - 0.02 + 0.15 = 10.13 s.
    const double pre = capturePreMs / 1000.0, window = pre + capturePostMs / 1000.0;
    const double start = t - pre + (float) hitStartFraction * window;
    const double end = t - pre + (float) hitEndFraction * window;
    onAuditionRange (start, end);
    if (isCurrent && onHitSelected)
        onHitSelected (t);
}

// Copies the chosen part of hitAudio, fades its edges and passes it to onPlayBuffer, leaving
// hitAudio itself untouched.
void SampleExtractorComponent::playInspectedHit()
{
    const int n = hitAudio.getNumSamples();
    if (n <= 0 || hitAudio.getNumChannels() <= 0)
    {
        // With no audio loaded, the range around the hit is played instead. The time must not be
        // negative: auditionHit would take that as the current hit and could call back into this
        // method.
        if (inspectedHitTime >= 0.0)
            auditionHit (inspectedHitTime);
        return;
    }
    // The limits keep at least one sample. For n = 1000, fractions 0.25 and 0.75 give 250 to 750;
    // if both were 1.0, a would be held at 999 and b at 1000.
    const int a = juce::jlimit (0, n - 1, (int) std::lround (n * finiteOr (hitStartFraction, 0.0)));
    const int b = juce::jlimit (a + 1, n, (int) std::lround (n * finiteOr (hitEndFraction, 1.0)));
    const int len = b - a;
    juce::AudioBuffer<float> region (hitAudio.getNumChannels(), len);
    for (int ch = 0; ch < hitAudio.getNumChannels(); ++ch)
        region.copyFrom (ch, 0, hitAudio, ch, a, len);
    // Carries the buffer's cleared mark over to the copy, so a silent hit stays marked as silent.
    if (hitAudio.hasBeenCleared())
        region.clear();

    const double r = sampleRate > 0.0 ? sampleRate : 44100.0;
    // A 5 ms fade against clicks, at least 16 samples but at most a quarter of the region. At
    // 44100 Hz that is 220 samples, yet a region of 500 samples cuts it to 125.
    int fadeIn = juce::jmax (16, (int) (r * 0.005));
    if (fadeIn > len / 4)
        fadeIn = len / 4;
    // The fade out is 10 ms, capped at a third: 441 samples at 44100 Hz become 166 for a region of
    // 500. A quarter plus a third is less than the whole, so the two fades cannot overlap.
    int fadeOut = juce::jmax (16, (int) (r * 0.01));
    if (fadeOut > len / 3)
        fadeOut = len / 3;
    for (int ch = 0; ch < region.getNumChannels(); ++ch)
    {
        // In a region shorter than four samples the cap rounds down to 0, and the ramp is skipped.
        if (fadeIn > 0)
            region.applyGainRamp (ch, 0, fadeIn, 0.0f, 1.0f);
        if (fadeOut > 0)
            region.applyGainRamp (ch, len - fadeOut, fadeOut, 1.0f, 0.0f);
    }

    eqView.clearSpectrum();
    // region is a local buffer, so a handler that plays it later needs a copy of its own.
    if (onPlayBuffer)
        onPlayBuffer (region, false);
    else if (inspectedHitTime >= 0.0)
        auditionHit (inspectedHitTime);
}

// Steps the browser back, then updates the labels, tells the owner and plays the new hit, in that
// order. When the browser reports no step, nothing is reported or played. The -1 tells auditionHit
// to take the hit the browser now stands on.
void SampleExtractorComponent::previousHit()
{
    browser.setValidOnly (hitFilterCombo.getSelectedId() != 1);
    browser.setSampleName (currentSampleName);
    if (! browser.stepPrevious())
        return;
    updateHitBrowserLabels();
    if (onHitNavigated)
        onHitNavigated (browser.currentHitTime());
    repaint();
    auditionHit (-1.0);
}

// The counterpart of previousHit; both must keep passing the filter and sample name before the
// step, or the browser would move by an outdated choice.
void SampleExtractorComponent::nextHit()
{
    browser.setValidOnly (hitFilterCombo.getSelectedId() != 1);
    browser.setSampleName (currentSampleName);
    if (! browser.stepNext())
        return;
    updateHitBrowserLabels();
    if (onHitNavigated)
        onHitNavigated (browser.currentHitTime());
    repaint();
    auditionHit (-1.0);
}

void SampleExtractorComponent::hitFilterChanged()
{
    browser.setValidOnly (hitFilterCombo.getSelectedId() != 1);
    browser.setSampleName (currentSampleName);
    // The owner is told and a hit played only if the browser returns true. The labels are
    // refreshed in both cases, since the texts are produced under the new filter.
    if (browser.applyFilterChange())
    {
        if (onHitNavigated)
            onHitNavigated (browser.currentHitTime());
        auditionHit (-1.0);
    }
    updateHitBrowserLabels();
    repaint();
}

//==============================================================================
// Sample tree
SampleExtractorComponent::ExtractorTreeItem::ExtractorTreeItem (juce::String itemName, bool folder, Callback cb,
                                                                bool available)
    : name (std::move (itemName))
    , isFolder (folder)
    , isAvailable (available)
    , callback (std::move (cb))
{
}

juce::String SampleExtractorComponent::ExtractorTreeItem::parentName() const
{
    // The root item has no parent and the cast then gives null, so it reports an empty name.
    if (auto* p = dynamic_cast<ExtractorTreeItem*> (getParentItem()))
        return p->name;
    return {};
}

// Draws the row itself, including the small arrow of a folder. x is the left edge of the text: 2
// for the root, 14 for a folder with leaves to clear the arrow, which ends at 9, and 0 for the
// rest.
void SampleExtractorComponent::ExtractorTreeItem::paintItem (juce::Graphics& g, int width, int height)
{
    float x = 0.0f;
    if (isFolder)
    {
        g.setColour (Palette::sheen.withAlpha (0.9f));
        g.setFont (ExtractorFonts::bold (12.0f));
        if (getParentItem() == nullptr)
            x = 2.0f;
        else if (getNumSubItems() > 0)
        {
            const float c = (float) height / 2.0f;
            juce::Path tri;
            // y grows downwards, so the open arrow has its tip at the top and points up; the
            // closed one points right.
            if (isOpen())
                tri.addTriangle (3.0f, c + 1.5f, 9.0f, c + 1.5f, 6.0f, c - 2.5f);
            else
                tri.addTriangle (3.5f, c - 3.0f, 3.5f, c + 3.0f, 8.5f, c);
            g.setColour (Palette::sheen.withAlpha (0.4f));
            g.fillPath (tri);
            // The arrow was filled in a fainter colour, so the text colour has to be set again.
            g.setColour (Palette::sheen.withAlpha (0.9f));
            x = 14.0f;
        }
    }
    else
    {
        const bool sel = isSelected();
        g.setColour (sel ? Palette::accentBright : Palette::sheen.withAlpha (isAvailable ? 0.5f : 0.2f));
        g.setFont (sel ? ExtractorFonts::bold (10.5f) : ExtractorFonts::plain (10.5f));
    }
    g.drawText (name, juce::Rectangle<float> (x, 0.0f, juce::jmax (0.0f, (float) width - x), (float) height),
                juce::Justification::centredLeft, true);
}

// Selecting a leaf with the mouse leads to itemSelectionChanged as well as this method.
// justSelected marks that the callback has had its turn, so the sample is not loaded twice, while
// a click on a leaf that was already selected plays it again. Folders with leaves open or close
// here, except the root.
void SampleExtractorComponent::ExtractorTreeItem::itemClicked (const juce::MouseEvent&)
{
    if (getNumSubItems() > 0 && getParentItem() != nullptr)
        setOpen (! isOpen());
    else if (! justSelected && callback)
        callback (name, parentName());
    justSelected = false;
}

void SampleExtractorComponent::ExtractorTreeItem::itemSelectionChanged (bool isNowSelected)
{
    // Losing the selection is ignored; otherwise moving from one leaf to another would call back
    // for both.
    if (! isNowSelected)
        return;
    justSelected = true;
    if (callback)
        callback (name, parentName());
}

// Builds a fresh tree from the instruments that are present and marks one folder as selected, by
// name if selectName matches, else by index. The view must drop the old root before that root is
// freed.
void SampleExtractorComponent::rebuildSampleTree (const juce::String& rootName, int selectIndex,
                                                  const juce::String& selectName)
{
    sampleTree.setRootItem (nullptr);
    treeRoot.reset();
    auto cb = [this] (const juce::String& item, const juce::String& parent)
    {
        // The items call this on every selection, so code that selects an item itself sets
        // suppressTreeCallbacks to avoid loading and playing a sample.
        if (! suppressTreeCallbacks)
            selectSample (item, parent, true);
    };
    treeRoot = std::make_unique<ExtractorTreeItem> (rootName, true, cb);

    for (const auto& name : ExtractorNames::treeInstruments())
    {
        if (isSampleAvailable && ! isSampleAvailable (name))
            continue;
        // addSubItem takes ownership, so the folders and leaves made with new are freed together
        // with treeRoot.
        auto* folder = new ExtractorTreeItem (name, true, cb);
        const auto slots = slotsFor (name);
        // Leaves exist only for slots that are present, so a leaf's position is not its version.
        // With slots 0 and 2 filled, the second leaf belongs to version index 2; selectTreeItem
        // therefore searches by name.
        for (int v = 0; v < 4; ++v)
            if (slots[(size_t) v])
                folder->addSubItem (new ExtractorTreeItem (ExtractorNames::versionLeafNames()[v], false, cb));
        treeRoot->addSubItem (folder);
    }

    // The pads depend on the same availability hook as the folders, so both are refreshed
    // together, even when no folder results and the method returns early.
    updatePadAvailability();
    sampleTree.setRootItem (treeRoot.get());
    sampleTree.setRootItemVisible (true);

    const int folders = treeRoot->getNumSubItems();
    if (folders <= 0)
        return;
    int index = -1;
    if (selectName.isNotEmpty())
    {
        const auto c = canonicalDrumName (selectName);
        for (int i = 0; i < folders; ++i)
            if (auto* f = dynamic_cast<ExtractorTreeItem*> (treeRoot->getSubItem (i)); f != nullptr && f->name == c)
                index = i;
    }
    // An index outside the folders falls back to the first one. With 5 folders, -1 and 5 both
    // become 0.
    if (index < 0)
        index = (selectIndex >= 0 && selectIndex < folders) ? selectIndex : 0;
    // The item still receives the notification and runs its own handler, but the shared callback
    // stays quiet until the setter restores the flag at the end of the scope.
    const juce::ScopedValueSetter<bool> quiet (suppressTreeCallbacks, true);
    treeRoot->getSubItem (index)->setSelected (true, true, juce::sendNotification);
}

// Moves the highlight to an instrument's version without loading anything; an instrument that has
// no folder leaves the tree unchanged.
void SampleExtractorComponent::selectTreeItem (const juce::String& instrumentName, int version)
{
    if (treeRoot == nullptr)
        return;
    const auto c = canonicalDrumName (instrumentName);
    for (int i = 0; i < treeRoot->getNumSubItems(); ++i)
    {
        auto* folder = dynamic_cast<ExtractorTreeItem*> (treeRoot->getSubItem (i));
        if (folder == nullptr || folder->name != c)
            continue;
        folder->setOpen (true);
        const juce::ScopedValueSetter<bool> quiet (suppressTreeCallbacks, true);
        // Leaves are named by their slot, so look the version's own leaf up by name.
        juce::TreeViewItem* target = nullptr;
        const auto leafName =
            (version >= 0 && version < 4) ? ExtractorNames::versionLeafNames()[version] : juce::String();
        for (int j = 0; j < folder->getNumSubItems(); ++j)
            if (auto* leaf = dynamic_cast<ExtractorTreeItem*> (folder->getSubItem (j));
                leaf != nullptr && leaf->name == leafName)
                target = leaf;
        // If the version has no leaf, the first leaf stands in, and a folder without leaves is
        // selected itself.
        if (target == nullptr)
            target = folder->getNumSubItems() > 0 ? folder->getSubItem (0) : folder;
        target->setSelected (true, true, juce::sendNotification);
        return;
    }
}

//==============================================================================
// Pads and version cards
SampleAvailability::VersionSlots SampleExtractorComponent::slotsFor (const juce::String& instrument) const
{
    // An empty name cannot be looked up, so it is treated as having four versions, as is the case
    // where neither hook is set. When both hooks exist, versionSlots wins, because it can describe
    // gaps that a plain count cannot.
    if (instrument.isEmpty())
        return SampleAvailability::slotsFromCount (4);
    if (versionSlots)
        return versionSlots (instrument);
    if (versionCount)
        return SampleAvailability::slotsFromCount (versionCount (instrument));
    return SampleAvailability::slotsFromCount (4);
}

// Sets the toggles without notification. An index outside 0 to 3 turns them all off.
void SampleExtractorComponent::showVersionCard (int v)
{
    for (int i = 0; i < 4; ++i)
        versionCards[(size_t) i].setToggleState (i == v, juce::dontSendNotification);
}

// Reads the version from the cards, not from the store, and takes version 0 if no card is lit.
int SampleExtractorComponent::getActiveVersion() const
{
    for (int i = 0; i < 4; ++i)
        if (versionCards[(size_t) i].getToggleState())
            return i;
    return 0;
}

// Deselects in the store while keeping its version, then clears the pad buttons without
// notification.
void SampleExtractorComponent::clearPadSelection()
{
    store.selectPad (ExtractorNames::noPad, store.getActiveVersion());
    for (auto& p : pads)
        p.setToggleState (false, juce::dontSendNotification);
}

// Leaves each buffer with one channel and no samples, and marks the inspected hit as none with -1.
// The envelope ranges are then worked out for the empty source.
void SampleExtractorComponent::clearSample()
{
    sampleAudio.setSize (1, 0);
    displayAudio.setSize (1, 0);
    hitAudio.setSize (1, 0);
    inspectedHitTime = -1.0;
    updateEnvelopeRanges();
    repaint();
}

// Turns a chosen tree item into an instrument and version, then brings pads, cards, controls and
// instrument list into line and asks for a preview. The order matters: the old pad is saved before
// selectPad replaces the control values.
void SampleExtractorComponent::selectSample (const juce::String& itemName, const juce::String& parentName, bool play)
{
    juce::String instrument = itemName;
    // Counted from 1 here, unlike the card indices. An item that is not a version leaf keeps the
    // active version.
    int number = getActiveVersion() + 1;
    if (ExtractorNames::isVersionLeaf (itemName))
    {
        // The second character of a leaf's name is its version number: a 3 there gives number 3,
        // which becomes index 2 below.
        number = itemName.substring (1, 2).getIntValue();
        instrument = ExtractorNames::isRootName (parentName) ? itemName : parentName;
    }
    currentSampleName = canonicalDrumName (instrument);

    // An instrument that has no pad of its own leaves the store's present pad selected.
    int pad = store.getSelectedPad();
    const int p = ExtractorNames::padIndexForInstrument (currentSampleName);
    if (p != ExtractorNames::noPad)
    {
        // The controls still show the old pad, so its values are stored now; after the switch they
        // would belong to another record.
        if (p != store.getSelectedPad())
            commitPadSettings (-1);
        pad = p;
        for (int i = 0; i < 16; ++i)
            pads[(size_t) i].setToggleState (i == p, juce::dontSendNotification);
    }

    int v = (number >= 1 && number <= 4) ? number - 1 : getActiveVersion();
    // The wanted version may be absent for this instrument, so the slots have the last word before
    // the card is lit and the record loaded.
    v = SampleAvailability::availableOr (slotsFor (currentSampleName), v);
    showVersionCard (v);
    selectPad (pad, v);

    // selectPad may have replaced currentSampleName with the pad's own instrument, so the profile
    // is looked up after it.
    const int id = setChannelProfile (currentSampleName);
    instrumentCombo.setSelectedId (id, juce::dontSendNotification);
    if (onInstrumentSelected)
        onInstrumentSelected (id);

    if (isSampleAvailableFor (currentSampleName))
    {
        sampleMissing = false;
        // Here inspectedHitTime may be -1, which makes auditionHit play the browser's current hit.
        if (mode == 1)
        {
            if (play)
                auditionHit (inspectedHitTime);
        }
        else if (onPreviewSample && currentSampleName.isNotEmpty())
            onPreviewSample (currentSampleName, play);
    }
    else
    {
        // previewCurrentSample tests this flag, so the knobs of a missing sample do not trigger
        // playback. Emptying the buffers also removes the previous sample's audio.
        sampleMissing = true;
        clearSample();
    }
    refreshPanelLayout();
}

// Loads the record of a pad and version into the controls and updates cards and instrument list.
// Version -1 means the active one, and a version that is not available is replaced by the first
// that is.
void SampleExtractorComponent::selectPad (int pad, int version)
{
    if (! PadTable::isValidPad (pad))
    {
        // Every index outside 0..15 (-1 included) means "no pad".
        store.selectPad (ExtractorNames::noPad, store.getActiveVersion());
        return;
    }

    const auto instrument = ExtractorNames::padInstrument (pad);
    const auto slots = slotsFor (instrument);
    int v = version == -1 ? getActiveVersion() : version;
    if (! PadTable::isValidVersion (v) || ! slots[(size_t) v])
    {
        v = SampleAvailability::firstAvailable (slots);
        showVersionCard (v);
    }
    if (instrument.isNotEmpty())
        currentSampleName = canonicalDrumName (instrument);

    {
        // While this flag is set, commitPadSettings, fitEnvelopeToLength and updateEnvelopeRanges
        // return at once, so a half-loaded set of controls cannot be written into a record.
        const juce::ScopedValueSetter<bool> updating (store.isUpdatingControls, true);
        // A slider clips a value to its range. If release were still limited to 5000 from
        // setupSlider, a stored 8000 would load as 5000 and be saved that way by the next commit,
        // so the ranges are widened first.
        gainSlider.setRange (-24.0, 48.0, 0.1);
        delaySlider.setRange (0.0, 5000.0, 0.1);
        attackSlider.setRange (0.0, 5000.0, 0.1);
        holdSlider.setRange (5.0, 5000.0, 0.1);
        decaySlider.setRange (2.0, 5000.0, 0.1);
        releaseSlider.setRange (5.0, 10000.0, 0.1);
        const juce::ScopedValueSetter<bool> selecting (selectingPad, true);
        store.selectPad (pad, v);
        auto record = store.record (pad, v);
        // These floors are the minimum values of the two sliders above, applied to a local record
        // that is then loaded into the controls.
        record.attack = juce::jmax (0.0, record.attack);
        record.release = juce::jmax (5.0, record.release);
        loadControls (record);
    }

    if (instrument.isNotEmpty())
        if (const int id = ExtractorNames::comboIdForInstrument (instrument); id > 0)
            instrumentCombo.setSelectedId (id, juce::dontSendNotification);

    for (int i = 0; i < 4; ++i)
    {
        auto& card = versionCards[(size_t) i];
        const bool available = slots[(size_t) i];
        card.setVisible (! embedded);
        card.setEnabled (true);
        // An unavailable card neither toggles nor belongs to the radio group, so a click on it
        // cannot switch off the version that is lit.
        card.setClickingTogglesState (available);
        card.setRadioGroupId (available ? 3001 : 0, juce::dontSendNotification);
        card.setTooltip (available ? juce::String() : juce::String ("Version not available for this sample"));
        if (! available)
            card.setToggleState (false, juce::dontSendNotification);
        card.getProperties().set ("unavailable", ! available);
        // Changing a property does not repaint a component, and the cards draw into cached
        // pictures, so the new look needs this call.
        card.repaint();
    }
    // Lights the card again after the loop, which has changed groups and toggles.
    if (PadTable::isValidVersion (v) && slots[(size_t) v])
        showVersionCard (v);
    repaint();
}

bool SampleExtractorComponent::isPadAvailable (int pad) const
{
    // Pad 7 and indices outside the grid are refused before the hook is asked. Without a hook, the
    // remaining pads count as available.
    if (pad == 7 || ! PadTable::isValidPad (pad))
        return false;
    return ! isSampleAvailable || isSampleAvailable (canonicalDrumName (PadTable::label (pad)));
}

// pad indexes the array directly, so it must be 0 to 15. An unavailable pad leaves the radio
// group, so clicking it does not disturb the chosen pad.
void SampleExtractorComponent::setPadAvailable (int pad, bool available)
{
    auto& b = pads[(size_t) pad];
    b.setClickingTogglesState (available);
    b.setRadioGroupId (available ? 8888 : 0, juce::dontSendNotification);
    if (available)
    {
        b.getProperties().remove ("unavailable");
        b.setTooltip ({});
    }
    else
    {
        b.setToggleState (false, juce::dontSendNotification);
        b.getProperties().set ("unavailable", true);
        b.setTooltip (pad == 7 ? "Currently Unavailable" : "Not detected in this song");
    }
    b.repaint();
}

void SampleExtractorComponent::updatePadAvailability()
{
    for (int i = 0; i < 16; ++i)
        setPadAvailable (i, isPadAvailable (i));
}

juce::String SampleExtractorComponent::shortInstrumentName() const
{
    juce::String leaf;
    // Only a version leaf is passed on. With a folder or nothing selected, leaf stays empty and
    // the short name comes from the sample name alone.
    if (auto* item = dynamic_cast<ExtractorTreeItem*> (sampleTree.getSelectedItem (0));
        item != nullptr && ! item->isFolder)
        leaf = item->name;
    return ExtractorNames::shortInstrumentName (currentSampleName, leaf);
}

// Called when an edit ends. In mode 0 the play flag is passed to the owner, who is called even
// when it is false; in mode 1 a false flag does nothing.
void SampleExtractorComponent::previewCurrentSample (bool play)
{
    if (sampleMissing || ! isSampleAvailableFor (currentSampleName))
        return;
    if (mode == 1)
    {
        if (play)
            auditionHit (inspectedHitTime);
    }
    else if (onPreviewSample && currentSampleName.isNotEmpty())
        onPreviewSample (currentSampleName, play);
}

void SampleExtractorComponent::onInstrumentComboChanged()
{
    // Read before the other calls, since selectPad may set the list to another id while
    // onInstrumentSelected should get the user's choice.
    const int id = instrumentCombo.getSelectedId();
    if (id == 9)
    {
        // Puts the list back to the current sample without notification; otherwise onChange would
        // run again. Nothing has been committed or switched at this point.
        instrumentCombo.setSelectedId (setChannelProfile (currentSampleName), juce::dontSendNotification);
        showBox (dialogs, "Shaker", "Currently Unavailable");
        return;
    }
    // Stores the old pad's edits before the controls are filled for the new one.
    commitPadSettings (-1);
    selectTreeItem (instrumentCombo.getText(), getActiveVersion());
    refreshPanelLayout();
    const int t = ExtractorNames::thresholdIndexForId (id);
    // An id without a stored threshold uses 0.4, which also keeps a negative index away from the
    // array.
    setCurrentThreshold (t >= 0 ? channelThresholds[(size_t) t] : 0.4f);
    const int pad = ExtractorNames::padForComboText (instrumentCombo.getText());
    if (pad != ExtractorNames::noPad)
        selectPad (pad, -1);
    if (onInstrumentSelected)
        onInstrumentSelected (id);
}

//==============================================================================
// Pad editing
SampleEditParams SampleExtractorComponent::readControls() const
{
    // A stored record only ever holds finite values: a control that reports a non-finite
    // value keeps the field of the selected pad's record.
    const auto fallback = store.currentRecord();
    SampleEditParams p;
    const auto v = [] (const juce::Slider& s, double f) { return finiteOr (s.getValue(), f); };
    p.start = v (startSlider, fallback.start);
    // length holds the position of the END slider in percent, not a span: START 20 and END 80 give
    // start 20 and length 80.
    p.length = v (endSlider, fallback.length);
    p.gain = v (gainSlider, fallback.gain);
    p.pan = v (panSlider, fallback.pan);
    p.delay = v (delaySlider, fallback.delay);
    p.attack = v (attackSlider, fallback.attack);
    p.hold = v (holdSlider, fallback.hold);
    p.decay = v (decaySlider, fallback.decay);
    p.sustain = v (sustainSlider, fallback.sustain);
    p.release = v (releaseSlider, fallback.release);
    p.pitch = v (pitchSlider, fallback.pitch);
    p.fine = v (fineSlider, fallback.fine);
    p.drive = v (driveSlider, fallback.drive);
    p.punch = v (punchSlider, fallback.punch);
    p.tone = v (toneSlider, fallback.tone);
    p.width = v (widthSlider, fallback.width);
    const auto f = [] (float x, float fb) { return std::isfinite (x) ? x : fb; };
    // The bands are read by position as low, middle and high, which matches the order loadControls
    // puts them in.
    p.eqLowFreq = f (eqView.bands[0].frequency, fallback.eqLowFreq);
    p.eqLowGain = f (eqView.bands[0].gainDb, fallback.eqLowGain);
    p.eqMidFreq = f (eqView.bands[1].frequency, fallback.eqMidFreq);
    p.eqMidGain = f (eqView.bands[1].gainDb, fallback.eqMidGain);
    p.eqHighFreq = f (eqView.bands[2].frequency, fallback.eqHighFreq);
    p.eqHighGain = f (eqView.bands[2].gainDb, fallback.eqHighGain);
    p.reverse = reverseButton.getToggleState();
    p.normalize = normalizeButton.getToggleState();
    return p;
}

// Writes a record into the controls without notifications, so no commit or preview follows. Each
// slider clips to its present range, so callers widen or refit the ranges first. Non-finite
// numbers leave their slider as it was.
void SampleExtractorComponent::loadControls (const SampleEditParams& r)
{
    // Must keep the order of sliders(), because the two arrays are joined by index.
    const double values[16] = { r.start,   r.length,  r.gain,  r.pan,  r.delay, r.attack, r.hold, r.decay,
                                r.sustain, r.release, r.pitch, r.fine, r.drive, r.punch,  r.tone, r.width };
    auto all = sliders();
    for (size_t i = 0; i < all.size(); ++i)
        if (std::isfinite (values[i]))
            all[i]->setValue (values[i], juce::dontSendNotification);
    EqBands b{ EqBand{ r.eqLowFreq, r.eqLowGain }, EqBand{ r.eqMidFreq, r.eqMidGain },
               EqBand{ r.eqHighFreq, r.eqHighGain } };
    eqView.bands = EqViewMath::orderedBands (b);
    eqView.repaint();
    reverseButton.setToggleState (r.reverse, juce::dontSendNotification);
    normalizeButton.setToggleState (r.normalize, juce::dontSendNotification);
}

void SampleExtractorComponent::commitPadSettings (int version)
{
    // Ignores changes made while the controls are being loaded, and does nothing without a
    // selected pad, as there is no record to write to.
    if (store.isUpdatingControls || ! store.hasSelectedPad())
        return;
    store.commitPadSettings (readControls(), version);
}

// Commits first, so the store holds what the controls show when it takes the snapshot.
void SampleExtractorComponent::pushUndoSnapshot()
{
    commitPadSettings (-1);
    store.pushUndoSnapshot();
}

void SampleExtractorComponent::undo()
{
    store.undo();
}
void SampleExtractorComponent::redo()
{
    store.redo();
}
void SampleExtractorComponent::updateUndoRedoButtons()
{
    store.updateUndoRedoButtons();
}
void SampleExtractorComponent::resetAllPads (bool undoable)
{
    store.resetAllPads (undoable);
}

// The embedded form prefers displayAudio if it has samples. The gain and range rules use this
// source, while sourceLengthMs measures sampleAudio in both forms.
const juce::AudioBuffer<float>& SampleExtractorComponent::shownSource() const
{
    return (embedded && displayAudio.getNumSamples() > 0) ? displayAudio : sampleAudio;
}

double SampleExtractorComponent::sourceLengthMs() const
{
    return PadEnvelopeRules::lengthMs (sampleAudio, sampleRate);
}

bool SampleExtractorComponent::isCymbalInstrument() const
{
    return PadEnvelopeRules::isCymbalInstrument (currentSampleName, store.getSelectedPad());
}

// Adjusts the envelope in a copy and loads it back with the flag set. It does not commit;
// sliderValueChanged does that once its other steps are done.
void SampleExtractorComponent::fitEnvelopeToLength()
{
    if (store.isUpdatingControls)
        return;
    auto c = readControls();
    PadEnvelopeRules::fitEnvelopeToLength (c, sourceLengthMs(), isCymbalInstrument());
    const juce::ScopedValueSetter<bool> updating (store.isUpdatingControls, true);
    loadControls (c);
}

// Refits the time and gain ranges to the shown audio. The values are read before the ranges
// change, because setRange can clip them, and are loaded back once the new ranges stand.
void SampleExtractorComponent::updateEnvelopeRanges()
{
    if (store.isUpdatingControls)
        return;
    const juce::ScopedValueSetter<bool> updating (store.isUpdatingControls, true);
    auto c = readControls();
    const auto& source = shownSource();
    const auto ranges =
        PadEnvelopeRules::updateEnvelopeRanges (c, PadEnvelopeRules::lengthMs (source, sampleRate),
                                                isCymbalInstrument(), PadEnvelopeRules::autoNormaliseGainDb (source));
    // Keeps the maximum at least 0.1 above the minimum, so a very short or empty sample cannot
    // give an empty range: 5 to 5 becomes 5 to 5.1.
    const auto apply = [] (juce::Slider& s, const PadEnvelopeRules::SliderRange& r)
    { s.setRange (r.minimum, juce::jmax (r.maximum, r.minimum + 0.1), r.step); };
    apply (delaySlider, ranges.delay);
    apply (attackSlider, ranges.attack);
    apply (holdSlider, ranges.hold);
    apply (decaySlider, ranges.decay);
    apply (releaseSlider, ranges.release);
    apply (gainSlider, ranges.gain);
    loadControls (c);
    store.isUpdatingControls = false;
    syncNormalizeToggle();
}

// Lets the gain decide whether the button is lit, so the light follows a gain set by hand as well.
// readControls stores the toggle in the record, so this has to run before a commit.
void SampleExtractorComponent::syncNormalizeToggle()
{
    const bool on = PadEnvelopeRules::isNormalisedGain (shownSource(), gainSlider.getValue());
    if (on != normalizeButton.getToggleState())
    {
        normalizeButton.setToggleState (on, juce::dontSendNotification);
        normalizeButton.repaint();
    }
}

// Handles an edit in a fixed order: limit start against end, fit the envelope, refit the ranges,
// then commit. The commit comes last so that the record holds the adjusted values and the updated
// normalize state.
void SampleExtractorComponent::sliderValueChanged (juce::Slider& s)
{
    if (store.isUpdatingControls)
        return;
    if (&s == &startSlider || &s == &endSlider)
    {
        auto c = readControls();
        if (&s == &startSlider)
            PadEnvelopeRules::constrainStartToEnd (c, sourceLengthMs());
        else
            PadEnvelopeRules::constrainEndToStart (c, sourceLengthMs());
        // The flag is set only inside this block. If it lasted longer, the fitting calls below
        // would see it and return without doing anything.
        const juce::ScopedValueSetter<bool> updating (store.isUpdatingControls, true);
        startSlider.setValue (c.start, juce::dontSendNotification);
        endSlider.setValue (c.length, juce::dontSendNotification);
    }
    fitEnvelopeToLength();
    updateEnvelopeRanges();
    commitPadSettings (-1);
    repaint();
}

void SampleExtractorComponent::reverseClicked()
{
    // The click has toggled the button already; the undo step keeps the state before it.
    const bool reversed = reverseButton.getToggleState();
    reverseButton.setToggleState (! reversed, juce::dontSendNotification);
    pushUndoSnapshot();
    reverseButton.setToggleState (reversed, juce::dontSendNotification);
    // Works on a copy of the controls, now with the button back in its new state, and loads the
    // result in one go.
    auto c = readControls();
    PadEnvelopeRules::reverseControls (c);
    {
        const juce::ScopedValueSetter<bool> updating (store.isUpdatingControls, true);
        // Both ranges go up to 10000 before the reversed values are loaded, so that a long time is
        // not clipped; updateEnvelopeRanges then sets them to suit the sample.
        attackSlider.setRange (0.0, 10000.0, 0.1);
        releaseSlider.setRange (5.0, 10000.0, 0.1);
        loadControls (c);
    }
    updateEnvelopeRanges();
    commitPadSettings (-1);
    repaint();
    previewCurrentSample (true);
}

void SampleExtractorComponent::normalizeClicked()
{
    pushUndoSnapshot();
    // The synchronous notification runs sliderValueChanged before the next line when the gain
    // changes. If the gain stays the same no callback comes, so the sync and commit below cover
    // that case.
    gainSlider.setValue (PadEnvelopeRules::gainAfterNormaliseClick (shownSource(), gainSlider.getValue()),
                         juce::sendNotificationSync);
    syncNormalizeToggle();
    commitPadSettings (-1);
    repaint();
    previewCurrentSample (true);
}

void SampleExtractorComponent::resetClicked()
{
    // The store is told which card is lit first, so the commit and the reset are aimed at the
    // version the user sees.
    store.setActiveVersion (getActiveVersion());
    if (! store.hasSelectedPad())
        return;
    commitPadSettings (-1);
    store.resetSelectedPad();
}

//==============================================================================
// Forms, layout and timer
void SampleExtractorComponent::setEmbeddedMode (bool shouldBeEmbedded)
{
    // Switches between the full panel and the compact one. Repeating the current mode does
    // nothing, which saves a restyle and a new layout.
    if (embedded == shouldBeEmbedded)
        return;
    embedded = shouldBeEmbedded;
    const bool full = ! embedded;

    for (juce::Component* c : std::initializer_list<juce::Component*>{ &undoButton,
                                                                       &redoButton,
                                                                       &resetButton,
                                                                       &aiBuilderButton,
                                                                       &editorExportButton,
                                                                       &libraryTitleLabel,
                                                                       &sampleTree,
                                                                       &sideScrollBar,
                                                                       &browseLabel,
                                                                       &hitFilterCombo,
                                                                       &hitLabel,
                                                                       &totalCaptionLabel,
                                                                       &totalCountLabel,
                                                                       &validCaptionLabel,
                                                                       &validCountLabel,
                                                                       &timelineUndoButton,
                                                                       &timelineRedoButton,
                                                                       &inspectTitleLabel,
                                                                       &runAnalysisButton,
                                                                       &prevHitButton,
                                                                       &nextHitButton,
                                                                       &setAsVersion1Button,
                                                                       &downloadSampleButton,
                                                                       &exportHitButton,
                                                                       &selectedInstrumentLabel,
                                                                       &versionCaptionLabel,
                                                                       &lengthCaptionLabel,
                                                                       &instrumentLed,
                                                                       &versionLed,
                                                                       &lengthLed,
                                                                       &exportButton,
                                                                       &downloadButton,
                                                                       &startSlider,
                                                                       &endSlider,
                                                                       &delaySlider,
                                                                       &attackSlider,
                                                                       &holdSlider,
                                                                       &decaySlider,
                                                                       &sustainSlider,
                                                                       &releaseSlider,
                                                                       &eqLabel })
        c->setVisible (full);
    for (auto& card : versionCards)
        card.setVisible (full);
    // Caption numbers follow setupSlider: 0 and 1 are START and END, 4 to 9 are DELAY to REL.
    for (int i : { 0, 1, 4, 5, 6, 7, 8, 9 })
        sliderCaptions[(size_t) i].setVisible (full);

    instrumentLabel.setVisible (full && mode == 1);
    instrumentCombo.setVisible (full && mode == 1);

    for (auto* s : { &gainSlider, &panSlider })
    {
        if (embedded)
            applyKnobStyle (*s);
        else
            applyFaderStyle (*s, true);
    }
    reverseButton.setVisible (true);
    normalizeButton.setVisible (true);

    for (int i = 0; i < 16; ++i)
    {
        // The cast gives both branches one common pointer type, which the conditional expression
        // needs.
        pads[(size_t) i].setLookAndFeel (embedded ? static_cast<juce::LookAndFeel*> (&embeddedPadLF) : &fpcPadLF);
        setPadAvailable (i, isPadAvailable (i));
        // The full panel starts from the mode, but resized below then applies the layout's own
        // choice for each pad. In the compact form the list of compact pads decides.
        bool visible = mode == 0;
        if (embedded)
            visible = std::find (ExtractorLayout::compactPads().begin(), ExtractorLayout::compactPads().end(), i)
                != ExtractorLayout::compactPads().end();
        pads[(size_t) i].setVisible (visible);
    }
    // The bounds have not changed, so JUCE would not ask for a new layout by itself.
    resized();
}

void SampleExtractorComponent::refreshPanelLayout()
{
    // In the compact form setEmbeddedMode controls what is visible; going on would bring back
    // controls that it has hidden.
    if (embedded)
        return;
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &instrumentLabel, &instrumentCombo, &sampleTree, &sideScrollBar, &libraryTitleLabel, &runAnalysisButton,
             &prevHitButton, &nextHitButton, &eqView, &eqLabel, &normalizeButton, &reverseButton })
        c->setVisible (true);
    for (auto& card : versionCards)
        card.setVisible (true);
    inspectTitleLabel.setVisible (false);
    // Hides the pads for now; resized at the end shows those the layout has marked visible, so it
    // must come after this loop.
    for (auto& p : pads)
        p.setVisible (false);
    aiBuilderButton.setVisible (false);
    editorExportButton.setVisible (false);

    for (auto* s :
         { &gainSlider, &panSlider, &pitchSlider, &fineSlider, &widthSlider, &driveSlider, &punchSlider, &toneSlider })
    {
        applyKnobStyle (*s);
        s->setVisible (true);
    }
    for (auto* s : { &startSlider, &endSlider })
    {
        applyFaderStyle (*s, false);
        s->setColour (juce::Slider::thumbColourId, Palette::accentBright);
        s->setVisible (true);
    }
    sliderCaptions[0].setVisible (true);
    sliderCaptions[1].setVisible (true);

    libraryTitleLabel.setText ("SAMPLE LIBRARY", juce::dontSendNotification);
    inspectTitleLabel.setText ("INSPECT WAVEFORM", juce::dontSendNotification);
    runAnalysisButton.setButtonText ("RUN AI ANALYSIS");
    runAnalysisButton.setColour (juce::TextButton::buttonColourId, Palette::success);
    resized();
    repaint();
}

// Gets the rectangles from ExtractorLayout and applies them. The pads, knobs, EQ and the two
// action buttons are placed in both forms; the remaining controls only in the full one. The last
// result is passed in along with the new bounds.
void SampleExtractorComponent::resized()
{
    areas = ExtractorLayout::compute (getLocalBounds(), embedded, areas);
    const auto& l = areas;

    for (int i = 0; i < 16; ++i)
    {
        pads[(size_t) i].setBounds (l.pads[(size_t) i]);
        if (! embedded)
            pads[(size_t) i].setVisible (l.padVisible[(size_t) i]);
    }
    if (embedded)
        inspectTitleLabel.setVisible (false);

    juce::Slider* knobs[ExtractorLayout::numKnobs] = { &gainSlider,  &panSlider,   &pitchSlider, &fineSlider,
                                                       &widthSlider, &driveSlider, &punchSlider, &toneSlider };
    for (int i = 0; i < ExtractorLayout::numKnobs; ++i)
        knobs[i]->setBounds (l.knobs[(size_t) i]);
    // These captions belong to the eight knobs placed above. Empty bounds keep them from being
    // drawn, whatever their visible flag says.
    for (int i : { 2, 3, 10, 11, 12, 13, 14, 15 })
        sliderCaptions[(size_t) i].setBounds ({});
    normalizeButton.setBounds (l.normalize);
    reverseButton.setBounds (l.reverse);
    eqView.setBounds (l.eqView);
    eqLabel.setBounds (l.eqLabel);

    if (embedded)
        return;

    undoButton.setBounds (l.undo);
    redoButton.setBounds (l.redo);
    resetButton.setBounds (l.reset);
    instrumentLabel.setBounds (l.instrumentLabel);
    instrumentCombo.setBounds (l.instrumentCombo);
    runAnalysisButton.setBounds (l.runAnalysis);
    libraryTitleLabel.setBounds (l.libraryTitle);
    sideScrollBar.setBounds (l.sideScrollBar);
    sampleTree.setBounds (l.sampleTree);
    inspectTitleLabel.setBounds (l.inspectTitle);
    timelineUndoButton.setBounds (l.timelineUndo);
    timelineRedoButton.setBounds (l.timelineRedo);
    browseLabel.setBounds (l.browseLabel);
    hitFilterCombo.setBounds (l.hitFilterCombo);
    validCountLabel.setBounds (l.validCount);
    validCaptionLabel.setBounds (l.validCaption);
    totalCountLabel.setBounds (l.totalCount);
    totalCaptionLabel.setBounds (l.totalCaption);
    prevHitButton.setBounds (l.prevHit);
    hitLabel.setBounds (l.hitLabel);
    nextHitButton.setBounds (l.nextHit);
    setAsVersion1Button.setBounds (l.setAsVersion1);
    downloadSampleButton.setBounds (l.downloadSample);
    exportHitButton.setBounds (l.exportHit);
    startSlider.setBounds (l.startSlider);
    sliderCaptions[0].setBounds (l.startCaption);
    endSlider.setBounds (l.endSlider);
    sliderCaptions[1].setBounds (l.endCaption);
    for (int i : { 0, 1 })
        sliderCaptions[(size_t) i].setFont (ExtractorFonts::plain (10.0f));
    // If the layout did not place the pad grid, these controls keep the bounds they had.
    if (l.padGridPlaced)
    {
        selectedInstrumentLabel.setBounds (l.selectedInstrumentLabel);
        instrumentLed.setBounds (l.instrumentLed);
        versionCaptionLabel.setBounds (l.versionCaption);
        versionLed.setBounds (l.versionLed);
        lengthCaptionLabel.setBounds (l.lengthCaption);
        lengthLed.setBounds (l.lengthLed);
        exportButton.setBounds (l.exportButton);
        downloadButton.setBounds (l.downloadButton);
        for (int i = 0; i < 4; ++i)
            versionCards[(size_t) i].setBounds (l.versionCards[(size_t) i]);
    }
    // These sliders take no space but must stay in existence: readControls and loadControls still
    // use them to hold the envelope values of the selected pad.
    for (auto* s : { &delaySlider, &attackSlider, &holdSlider, &decaySlider, &sustainSlider, &releaseSlider })
        s->setBounds ({});

    // Adding the panel's position turns the strip into the parent's coordinates: a strip at (10,
    // 20) in a panel at (100, 50) is reported at (110, 70).
    if (onTimelineBoundsChanged && l.hasOverviewStrip)
        onTimelineBoundsChanged (l.overviewStrip + getPosition());
}

// Hands the timing to an outside clock. From here on frameTick must be called regularly, or the
// LED boxes and the side scroll bar stop following the panel's state.
void SampleExtractorComponent::useFrameClock()
{
    stopTimer();
    eqView.useFrameClock();
}

void SampleExtractorComponent::frameTick (long frame)
{
    eqView.tick();
    // Every second frame is enough for the readouts: at 60 frames a second this gives 30 updates,
    // the same rate as the panel's own timer.
    if (frame % 2 == 0)
        timerCallback();
}

void SampleExtractorComponent::timerCallback()
{
    if (auto* vp = sampleTree.getViewport(); vp != nullptr && vp->getViewedComponent() != nullptr)
    {
        // The total is never smaller than the visible height, so a short tree gives a thumb that
        // fills the bar: 120 pixels of rows in a view of 300 give a total of 300.
        const double total = juce::jmax (vp->getHeight(), vp->getViewedComponent()->getHeight());
        // The limits are set before the current range, because the bar clips the current range to
        // them.
        sideScrollBar.setRangeLimits (0.0, total, juce::sendNotificationAsync);
        sideScrollBar.setCurrentRange (vp->getViewPositionY(), vp->getHeight(), juce::sendNotificationAsync);
    }

    const auto setLed = [] (LedDisplayBox& led, const juce::String& text)
    {
        led.setText (text);   // repaints only when the text changes
    };
    setLed (instrumentLed, ExtractorReadouts::instrumentText (currentSampleName));
    std::array<bool, 4> toggled{};
    for (size_t i = 0; i < 4; ++i)
        toggled[i] = versionCards[i].getToggleState();
    setLed (versionLed, ExtractorReadouts::versionText (toggled));
    // The length is worked out from sampleAudio and the two slider positions, so the box follows a
    // drag of START or END at the next tick.
    setLed (lengthLed,
            ExtractorReadouts::lengthText (startSlider.getValue(), endSlider.getValue(), sampleAudio.getNumSamples(),
                                           sampleRate));
}

// The other half of the link with timerCallback: dragging the bar scrolls the tree, and the timer
// copies the tree's position back. The horizontal position is kept, and a fractional start is cut
// to whole pixels, so 37.8 becomes 37.
void SampleExtractorComponent::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar != &sideScrollBar)
        return;
    if (auto* vp = sampleTree.getViewport())
        vp->setViewPosition (vp->getViewPositionX(), (int) newRangeStart);
}
