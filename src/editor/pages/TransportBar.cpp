/*
 * Builds the transport row, turns presses and edits into calls on TransportActions or
 * TempoActions, and lays its controls out from an EditorLayout. The constructor's callbacks hold
 * references to both action objects, so these must outlive the controls. Children are added
 * hidden: applyControlStates decides what is shown, and place gives them their bounds. shownTempo
 * holds the last tempo reported or set; the tempo box's change handler and setTempo both compare
 * against it, so a change that leaves the text as it was does not count as an edit.
 */
#include "editor/pages/TransportBar.h"
#include "editor/actions/TempoActions.h"
#include "editor/actions/TransportActions.h"
#include "editor/pages/ControlStateApply.h"
#include "engine/TempoControls.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include "lookandfeel/MediaButtonStyleLF.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ResetGridButtonLF.h"
#include "lookandfeel/SquareButtonLookAndFeel.h"
#include "lookandfeel/StartFaderHorizontalLF.h"
#include "lookandfeel/TimeSigComboLF.h"
#include "lookandfeel/ZorvelFonts.h"

namespace
{
// Sets the text without notifying, so styling a label never looks like an edit of it.
void styleCaption (juce::Label& label, const juce::String& text, float height)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (ZorvelFonts::sans (height, true));
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, Palette::textWhite);
}

// Starts from the caption style and adds the box around it. showTempoState later replaces the
// outline and text colours of the dynamic average.
void styleReadout (juce::Label& label, const juce::String& text, float height)
{
    styleCaption (label, text, height);
    label.setColour (juce::Label::backgroundColourId, Palette::panel);
    label.setColour (juce::Label::outlineColourId, Palette::accent);
}

// Picks the text colour from the button's enablement at the moment of the call. A later setEnabled
// does not update it, so change the enablement first and colour afterwards.
void colourButton (juce::Button& button, juce::Colour colour)
{
    button.setColour (juce::TextButton::buttonColourId, colour);
    button.setColour (juce::TextButton::textColourOffId,
                      button.isEnabled() ? Palette::textWhite : Palette::disabledText);
    button.setColour (juce::TextButton::buttonOnColourId, colour.brighter (0.2f));
}
}

// Hover and press changes arrive here as well as toggles, so the repaint is limited to a real
// change of the toggle state. The base class still gets each call.
void TransportBar::ToggleMediaButton::buttonStateChanged()
{
    if (lit != getToggleState())
    {
        lit = getToggleState();
        repaint();
    }
    MediaButton::buttonStateChanged();
}

TransportBar::TransportBar (TransportActions& transport, TempoActions& tempoActions)
{
    // The second argument has to stay true: with false, the controls inside the bar would get no
    // clicks either.
    setInterceptsMouseClicks (false, true);

    // Media buttons.
    for (auto* b : { &play, &stop, &loop, &metronome })
    {
        // setLookAndFeel takes no ownership; the shared instance has to outlive the buttons that
        // use it.
        b->setLookAndFeel (&LookAndFeelHolder::shared<MediaButtonStyleLF>());
        addChildComponent (*b);
    }
    play.onClick = [&transport] { transport.playPressed(); };
    stop.onClick = [&transport] { transport.stopPressed(); };
    loop.onClick = [&transport] { transport.loopPressed(); };
    metronome.onClick = [&transport] { transport.metronomePressed(); };
    // Hands over the control that was pressed. The tempo box makes the same request with itself,
    // so the receiver can tell the two apart.
    metronome.onRightClick = [this, &transport] { transport.tempoTapperRequested (metronome); };

    metronomeLevel.setSliderStyle (juce::Slider::LinearHorizontal);
    metronomeLevel.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    metronomeLevel.setRange (0.0, 3.0);
    // The starting level is set silently and before onValueChange is assigned, so building the bar
    // does not call metronomeLevelChanged.
    metronomeLevel.setValue (1.7, juce::dontSendNotification);
    metronomeLevel.setColour (juce::Slider::thumbColourId, Palette::accent);
    metronomeLevel.setColour (juce::Slider::trackColourId, Palette::sliderTrack);
    metronomeLevel.setLookAndFeel (&LookAndFeelHolder::shared<StartFaderHorizontalLF>());
    metronomeLevel.onValueChange = [this, &transport] { transport.metronomeLevelChanged (metronomeLevel.getValue()); };
    addChildComponent (metronomeLevel);

    // Tempo.
    styleCaption (bpmCaptionLabel, "BPM", 12.0f);
    addChildComponent (bpmCaptionLabel);
    // Must equal the initial shownTempo, or the first change would be compared with a tempo the
    // box never showed.
    tempoValue.value = 120.0;
    // A change of the box's own (drag, typed value) reaches the grid when the shown tempo moved.
    tempoValue.onValueChange = [this, &tempoActions]
    {
        // tempo() rounds and clamps, and the result goes back into the box so that it keeps no
        // hidden decimals. A drag to 120.004 becomes 120.0, which gives the same text as before,
        // and the handler stops without reporting an edit.
        const auto now = tempo();
        tempoValue.value = now;
        if (FlStyleBpmBox::textFor (now) == FlStyleBpmBox::textFor (shownTempo))
            return;
        // Stored before the action runs, so that a setTempo call with the same value from inside
        // tempoEdited reports no change.
        shownTempo = now;
        tempoActions.tempoEdited();
    };
    tempoValue.onRightClick = [this, &transport] { transport.tempoTapperRequested (tempoValue); };
    addChildComponent (tempoValue);

    styleReadout (dynamicAverage, "---", 16.0f);
    addChildComponent (dynamicAverage);
    match.setTooltip ("Match Fixed BPM to Dynamic Average");
    colourButton (match, Palette::muteRed);
    match.onClick = [&tempoActions] { tempoActions.matchPressed(); };
    addChildComponent (match);

    // The button flips its own state before onClick runs, so the handler below passes on the new
    // state, not the old one. bpmDebug works the same way.
    dynamicGrid.setClickingTogglesState (true);
    dynamicGrid.setLookAndFeel (&LookAndFeelHolder::shared<SquareButtonLookAndFeel>());
    dynamicGrid.setColour (juce::TextButton::buttonColourId, Palette::panel);
    dynamicGrid.onClick = [this, &tempoActions] { tempoActions.dynamicGridToggled (dynamicGrid.getToggleState()); };
    addChildComponent (dynamicGrid);

    bpmDebug.setClickingTogglesState (true);
    bpmDebug.setLookAndFeel (&LookAndFeelHolder::shared<SquareButtonLookAndFeel>());
    bpmDebug.setTooltip ("Open Dynamic BPM Measure-by-Measure Debug Window");
    bpmDebug.setColour (juce::TextButton::buttonColourId, Palette::panel);
    bpmDebug.onClick = [this, &transport] { transport.bpmDebugToggled (bpmDebug.getToggleState()); };
    addChildComponent (bpmDebug);

    resetGrid.setTooltip ("Reset grid using detected tempo");
    colourButton (resetGrid, Palette::panel);
    resetGrid.setLookAndFeel (&LookAndFeelHolder::shared<ResetGridButtonLF>());
    resetGrid.onClick = [&tempoActions] { tempoActions.resetGridPressed(); };
    addChildComponent (resetGrid);

    // Ids start at 1 because a ComboBox uses 0 for "nothing selected". The first choice is made
    // without notification, so timeSignatureChanged is not called during construction.
    timeSignature.addItem ("4/4", 1);
    timeSignature.addItem ("8/4", 2);
    timeSignature.setSelectedId (1, juce::dontSendNotification);
    timeSignature.setJustificationType (juce::Justification::centred);
    timeSignature.setLookAndFeel (&LookAndFeelHolder::shared<TimeSigComboLF>());
    timeSignature.onChange = [&transport] { transport.timeSignatureChanged(); };
    addChildComponent (timeSignature);

    // Read-outs.
    styleCaption (timeCaption, "TIME", 12.0f);
    styleReadout (time, "00:00.00", 16.0f);
    styleCaption (outCaption, "OUT", 12.0f);
    styleCaption (cpuCaption, "CPU", 12.0f);
    styleReadout (cpu, "--%", 16.0f);
    for (auto* c :
         std::initializer_list<juce::Component*>{ &timeCaption, &time, &outCaption, &output, &cpuCaption, &cpu })
        addChildComponent (*c);
}

TransportBar::~TransportBar()
{
    // These three callbacks capture this. They are emptied before the members are destroyed, so
    // nothing that happens during that teardown can call them.
    metronome.onRightClick = nullptr;
    tempoValue.onRightClick = nullptr;
    tempoValue.onValueChange = nullptr;
}

// getUnion ignores an empty rectangle, so the empty starting area adds nothing and a control
// without a place in the layout does not stretch the bar. For example, (10, 10, 20, 20) and (40,
// 10, 20, 20) give (10, 10, 50, 20).
juce::Rectangle<int> TransportBar::areaIn (const EditorLayout& l)
{
    juce::Rectangle<int> area;
    for (const auto& r :
         { l.playButton, l.stopButton, l.loopButton, l.metronomeButton, l.metronomeSlider, l.tempoBox, l.bpmCaption,
           l.dynamicAverageLabel, l.matchButton, l.dynamicGridButton, l.resetGridButton, l.bpmDebugButton,
           l.timeSignatureBox, l.timeCaption, l.timeDisplay, l.cpuCaption, l.cpuDisplay, l.outCaption, l.outputMeter })
        area = area.getUnion (r);
    return area;
}

// The order matters: layoutChildren reads both the stored layout and the bar's position, so the
// two must be up to date before it runs.
void TransportBar::place (const EditorLayout& l)
{
    placed = l;
    setBounds (areaIn (l));
    layoutChildren();
}

// The layout's rectangles share the coordinates of the bar's own bounds, while child bounds count
// from the bar's top left corner; inPage gets that corner to convert them. With the bar at x =
// 100, a control at 130 in the layout belongs at 30.
void TransportBar::layoutChildren()
{
    const auto origin = getPosition();
    const auto& l = placed;
    play.setBounds (inPage (l.playButton, origin));
    stop.setBounds (inPage (l.stopButton, origin));
    loop.setBounds (inPage (l.loopButton, origin));
    metronome.setBounds (inPage (l.metronomeButton, origin));
    metronomeLevel.setBounds (inPage (l.metronomeSlider, origin));
    tempoValue.setBounds (inPage (l.tempoBox, origin));
    bpmCaptionLabel.setBounds (inPage (l.bpmCaption, origin));
    dynamicAverage.setBounds (inPage (l.dynamicAverageLabel, origin));
    match.setBounds (inPage (l.matchButton, origin));
    dynamicGrid.setBounds (inPage (l.dynamicGridButton, origin));
    resetGrid.setBounds (inPage (l.resetGridButton, origin));
    bpmDebug.setBounds (inPage (l.bpmDebugButton, origin));
    timeSignature.setBounds (inPage (l.timeSignatureBox, origin));
    timeCaption.setBounds (inPage (l.timeCaption, origin));
    time.setBounds (inPage (l.timeDisplay, origin));
    cpuCaption.setBounds (inPage (l.cpuCaption, origin));
    cpu.setBounds (inPage (l.cpuDisplay, origin));
    outCaption.setBounds (inPage (l.outCaption, origin));
    output.setBounds (inPage (l.outputMeter, origin));
}

void TransportBar::applyControlStates (const EditorControlStates& t)
{
    using C = EditorControl;
    // A new control needs a row here as well as an entry in areaIn and layoutChildren. Without the
    // row it would stay hidden, because the constructor adds children without showing them.
    const std::pair<juce::Component*, C> rows[] = {
        { &play, C::play },
        { &stop, C::stop },
        { &loop, C::loop },
        { &metronome, C::metronome },
        { &metronomeLevel, C::metronomeSlider },
        { &tempoValue, C::tempoBox },
        { &bpmCaptionLabel, C::bpmCaption },
        { &time, C::timeDisplay },
        { &timeCaption, C::timeCaption },
        { &outCaption, C::outCaption },
        { &output, C::outputMeter },
        { &cpuCaption, C::cpuCaption },
        { &cpu, C::cpuDisplay },
        { &dynamicGrid, C::dynamicGrid },
        { &resetGrid, C::resetGrid },
        { &bpmDebug, C::bpmDebug },
        { &match, C::match },
        { &dynamicAverage, C::dynamicAverage },
        { &timeSignature, C::timeSignature },
    };
    for (const auto& [component, id] : rows)
        applyControlState (*component, t[id]);
}

// An average of zero or less counts as no average, even in dynamic mode, and leads to the grey,
// disabled look.
void TransportBar::showTempoState (bool dynamicMode, double dynamicAverageBpm, bool matched)
{
    dynamicAverage.setColour (juce::Label::backgroundColourId, Palette::panel);
    if (dynamicMode && dynamicAverageBpm > 0.0)
    {
        const auto colour = matched ? Palette::matchedGreen : Palette::muteRed;
        dynamicAverage.setColour (juce::Label::outlineColourId, colour);
        dynamicAverage.setColour (juce::Label::textColourId, Palette::textWhite);
        // Enabled before colouring, because colourButton reads isEnabled() to choose the text
        // colour. The other branch keeps the same order.
        match.setEnabled (true);
        colourButton (match, colour);
    }
    else
    {
        dynamicAverage.setColour (juce::Label::outlineColourId, Palette::idleOutline);
        dynamicAverage.setColour (juce::Label::textColourId, Palette::idleText);
        match.setEnabled (false);
        // The branch above leaves the button's text alone; this one puts "Match" back, whatever
        // was set through matchButton() in the meantime.
        match.setButtonText ("Match");
        colourButton (match, Palette::idleOutline);
    }
}

// Rounds first and clamps last, so the result cannot leave the box's range through rounding. For
// example, 127.456 becomes 12745.6, then 12746, then 127.46, provided that is in range.
double TransportBar::tempo() const
{
    // The box shows hundredths; the tempo is what it shows.
    return TempoControls::clampToBox (std::round (tempoValue.value * 100.0) / 100.0);
}

// Applies the same rounding and clamping as tempo(), so a value set here reads back unchanged.
// With 120.0 shown, setting 120.001 returns false and setting 120.01 returns true if the text
// shows hundredths.
bool TransportBar::setTempo (double bpm)
{
    const auto value = TempoControls::clampToBox (std::round (bpm * 100.0) / 100.0);
    // Has to be worked out before shownTempo is overwritten on the next line.
    const bool changed = FlStyleBpmBox::textFor (value) != FlStyleBpmBox::textFor (shownTempo);
    shownTempo = value;
    // Tests the box's own number, not the text: the box may hold extra decimals that need
    // replacing even when the method returns false.
    if (tempoValue.value != value)
    {
        tempoValue.value = value;
        tempoValue.repaint();
    }
    return changed;
}
