/*
 * Lays out the pattern summary page and ties its controls to the model. A control's callback
 * passes the action to the model and then calls refresh, which copies the model's state back into
 * the controls, so the model decides what the buttons show. The two jump buttons only forward to
 * the owner's callbacks. States set from code use dontSendNotification, which keeps refresh from
 * setting off the callbacks that call it.
 */
#include "drumeditor/ui/PatternSummaryComponent.h"
#include "core/InstrumentTable.h"
#include "drumeditor/ui/DrumEditorIcons.h"
#include "lookandfeel/Palette.h"

PatternSummaryComponent::PatternSummaryComponent (PatternSummaryModel& m)
    : model (m), grid (m)
{
    // Changes only this page's own instance, so combo boxes that use another DrumEditorLook keep
    // their outline.
    look.setColour (juce::ComboBox::outlineColourId, Palette::accent);
    setLookAndFeel (&look);

    for (int r = 0; r < 9; ++r)
    {
        auto* b = instrumentButtons.add (new juce::TextButton (InstrumentTable::info (InstrumentTable::rowAt (r)).label));
        // The last row starts off and does not toggle. refresh sets both properties again from the
        // model's availability.
        b->setClickingTogglesState (r != 8);
        b->setToggleState (r != 8, juce::dontSendNotification);
        b->onClick = [this, r, b]
        {
            // A toggling button has already flipped when onClick runs, so this offers the new
            // state to the model, whose answer may overrule it.
            const bool shown = model.instrumentClicked (r, b->getToggleState());
            b->setToggleState (shown, juce::dontSendNotification);
            refresh();
        };
        addAndMakeVisible (b);
    }

    timeSignature.setName ("Time Signature");
    timeSignature.addItem ("4/4", 1);
    timeSignature.addItem ("8/4", 2);
    timeSignature.setSelectedId (1, juce::dontSendNotification);
    // Id 2 means two bars, and any other id, including 0 for no selection, means one.
    timeSignature.onChange = [this] { model.applyPatternLength (timeSignature.getSelectedId() == 2 ? 2 : 1); refresh(); };
    addAndMakeVisible (timeSignature);

    for (auto* b : { &pageOne, &pageTwo })
    {
        // The group id makes the two page buttons exclusive. JUCE groups buttons by id within one
        // parent, so the MIDI and AUDIO pair needs a different id.
        b->setRadioGroupId (7301);
        b->setClickingTogglesState (true);
        addAndMakeVisible (*b);
    }
    pageOne.setToggleState (true, juce::dontSendNotification);
    pageOne.onClick = [this] { model.setPage (0); refresh(); };
    pageTwo.onClick = [this] { model.setPage (1); refresh(); };

    for (auto* b : { &midiButton, &audioButton })
    {
        b->setRadioGroupId (7302);
        b->setClickingTogglesState (true);
        addAndMakeVisible (*b);
    }
    midiButton.setToggleState (true, juce::dontSendNotification);
    midiButton.onClick = [this] { model.setMidiMode (true); refresh(); };
    audioButton.onClick = [this] { model.setMidiMode (false); refresh(); };

    prevButton.onClick = [this] { model.previousPattern(); refresh(); };
    nextButton.onClick = [this] { model.nextPattern(); refresh(); };
    playButton.onClick = [this] { model.togglePatternPlayback(); refresh(); };
    undoButton.onClick = [this] { model.undoSummaryGrid(); refresh(); };
    redoButton.onClick = [this] { model.redoSummaryGrid(); refresh(); };
    // The owner may leave either jump callback unset, and its button then does nothing.
    jumpToEditor.onClick = [this] { if (onJumpToEditor) onJumpToEditor(); };
    jumpToExtractor.onClick = [this] { if (onJumpToExtractor) onJumpToExtractor(); };
    for (auto* b : { &prevButton, &nextButton, &playButton, &undoButton, &redoButton, &jumpToEditor, &jumpToExtractor })
        addAndMakeVisible (*b);

    patternInfo.setName ("PatternInfo");
    patternInfo.setJustificationType (juce::Justification::centred);
    patternInfo.setFont (DrumEditorIcons::font (14.0f, true));
    patternInfo.setColour (juce::Label::textColourId, juce::Colours::white);
    patternInfo.setColour (juce::Label::backgroundColourId, Palette::panel);
    patternInfo.setColour (juce::Label::outlineColourId, Palette::accent);
    addAndMakeVisible (patternInfo);
    addAndMakeVisible (grid);
    // Must come after the buttons are created, because refresh and the layout it runs index all
    // nine of them.
    refresh();
}

PatternSummaryComponent::~PatternSummaryComponent()
{
    // The look member is destroyed before the Component base class, so the component has to let go
    // of it first.
    setLookAndFeel (nullptr);
}

void PatternSummaryComponent::refresh()
{
    patternInfo.setText (model.label, juce::dontSendNotification);
    for (int r = 0; r < 9; ++r)
    {
        auto* b = instrumentButtons[r];
        const bool available = model.isSummaryInstrumentAvailable (r);
        b->setClickingTogglesState (available);
        // An unavailable row shows as off whatever its mute flag says, and an available one shows
        // as on while it is not muted.
        b->setToggleState (available && ! model.rowMuted[(size_t) r], juce::dontSendNotification);
        // Row 8 keeps its own text whatever its availability. For the other rows an empty string
        // means that no tooltip appears.
        b->setTooltip (r == 8 ? "Currently Unavailable" : available ? juce::String() : "No sample detected in this song");
    }
    // With a single bar there is no second page to switch to, so both page buttons are disabled.
    const bool twoBars = model.timeSigBars == 2;
    pageOne.setEnabled (twoBars);
    pageTwo.setEnabled (twoBars);
    pageOne.setToggleState (model.page == 0, juce::dontSendNotification);
    pageTwo.setToggleState (model.page == 1, juce::dontSendNotification);
    undoButton.setEnabled (model.canUndo());
    redoButton.setEnabled (model.canRedo());
    playButton.setButtonText (model.previewActive ? "STOP" : "PLAY");
    // Called directly because the order of the instrument buttons comes from the model, and a
    // change there does not alter the component's size.
    resized();
    repaint();
}

void PatternSummaryComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF0B0C10));
    g.setColour (Palette::accentBright);
    g.setFont (DrumEditorIcons::font (15.0f, true));
    g.drawText ("MOST FREQUENT PATTERNS", getLocalBounds().removeFromTop (30).reduced (12, 0), juce::Justification::centredLeft);
}

void PatternSummaryComponent::resized()
{
    auto area = getLocalBounds().reduced (12);
    // With the margin of 12 the controls start at y = 34, just below the 30 pixels that paint uses
    // for the title.
    area.removeFromTop (22);
    auto top = area.removeFromTop (30);
    prevButton.setBounds (top.removeFromLeft (60));
    top.removeFromLeft (6);
    patternInfo.setBounds (top.removeFromLeft (280));
    top.removeFromLeft (6);
    nextButton.setBounds (top.removeFromLeft (60));
    top.removeFromLeft (16);
    timeSignature.setBounds (top.removeFromLeft (80));
    top.removeFromLeft (10);
    pageOne.setBounds (top.removeFromLeft (30));
    top.removeFromLeft (4);
    pageTwo.setBounds (top.removeFromLeft (30));
    top.removeFromLeft (16);
    playButton.setBounds (top.removeFromLeft (70));
    top.removeFromLeft (6);
    midiButton.setBounds (top.removeFromLeft (60));
    top.removeFromLeft (2);
    audioButton.setBounds (top.removeFromLeft (60));

    // Each call cuts a strip off what is left, so the order matters: the top and bottom rows go
    // first, and the grid gets the remainder.
    auto bottom = area.removeFromBottom (30);
    undoButton.setBounds (bottom.removeFromLeft (70));
    bottom.removeFromLeft (6);
    redoButton.setBounds (bottom.removeFromLeft (70));
    jumpToExtractor.setBounds (bottom.removeFromRight (170));
    bottom.removeFromRight (8);
    jumpToEditor.setBounds (bottom.removeFromRight (150));
    area.removeFromBottom (8);
    area.removeFromTop (10);

    auto buttons = area.removeFromLeft (100);
    area.removeFromLeft (8);
    grid.setBounds (area);
    const auto order = model.summaryButtonOrder();
    const float rowHeight = buttons.getHeight() / 9.0f;
    // Buttons and grid share the same top and height, so each button lines up with its grid row.
    // Here d is the place on screen and order[d] the button's index. At a height of 360 each row
    // is 40 high, so d = 2 starts 80 below the top and its button is 36 high after trimming.
    for (int d = 0; d < 9; ++d)
        instrumentButtons[order[(size_t) d]]->setBounds (juce::Rectangle<float> ((float) buttons.getX(), buttons.getY() + d * rowHeight,
                                                                                  (float) buttons.getWidth(), rowHeight).reduced (0.0f, 2.0f).toNearestInt());
}
