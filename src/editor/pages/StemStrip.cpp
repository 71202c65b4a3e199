/*
 * Holds each stem's mix in its own controls and tells TransportActions when it changes. The
 * callbacks pass no values, so a reader fetches them through isStemOn, gainDb and pan.
 * Construction adds the controls hidden; place gives them bounds from the layout and
 * applyControlStates their screen states. The callbacks capture the actions by reference, so that
 * object must stay alive as long as the strip can take input.
 */
#include "editor/pages/StemStrip.h"
#include "editor/StemStripValues.h"
#include "editor/actions/TransportActions.h"
#include "editor/pages/ControlStateApply.h"
#include "lookandfeel/CustomRotaryKnobLookAndFeel.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include "lookandfeel/StemButtonLookAndFeel.h"

StemStrip::StemStrip (TransportActions& actions)
{
    setInterceptsMouseClicks (false, true);
    for (int i = 0; i < numStems; ++i)
        setupStrip (i, actions);
}

StemStrip::~StemStrip() = default;

void StemStrip::setupStrip (int i, TransportActions& actions)
{
    const juce::Colour colour (StemStripValues::stemColour (i));
    auto& m = meters[(size_t) i];
    m.colour = colour;
    addChildComponent (m);

    auto& toggle = toggles[(size_t) i];
    toggle.setButtonText (StemStripValues::stemName (i));
    toggle.setClickingTogglesState (true);
    // The first stem alone starts on, and silently, so that building the strip sends no mix.
    toggle.setToggleState (i == 0, juce::dontSendNotification);
    toggle.setLookAndFeel (&LookAndFeelHolder::shared<StemButtonLookAndFeel>());
    toggle.onClick = [&actions] { actions.stemMixChanged(); };
    addChildComponent (toggle);

    auto& knobLook = LookAndFeelHolder::shared<CustomRotaryKnobLookAndFeel>();
    auto& gain = gains[(size_t) i];
    gain.setName ("GAIN");
    gain.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    gain.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    gain.setNumDecimalPlacesToDisplay (0);
    gain.setTextValueSuffix (" dB");
    gain.setRange (StemStripValues::minGainDb, StemStripValues::maxGainDb, 0.1);
    // A skew above 1 gives the upper end more of the travel: halfway round the knob lies about 73%
    // of the way up the range, since 0.5 to the power 1/2.18 is about 0.73.
    gain.setSkewFactor (2.18);
    gain.setColour (juce::Slider::rotarySliderFillColourId, colour);
    gain.setLookAndFeel (&knobLook);
    gain.setValue (0.0, juce::dontSendNotification);
    gain.onValueChange = [&gain, &actions]
    {
        // The snapped value goes back without a notification, which would run this callback again,
        // and before stemMixChanged, so a reader of gainDb gets the snapped gain.
        const auto snapped = StemStripValues::snapGainDb (gain.getValue());
        if (snapped != gain.getValue())
            gain.setValue (snapped, juce::dontSendNotification);
        actions.stemMixChanged();
    };
    addChildComponent (gain);

    auto& p = pans[(size_t) i];
    p.setName ("PAN");
    p.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    p.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    p.setRange (-1.0, 1.0, 0.01);
    p.setColour (juce::Slider::rotarySliderFillColourId, colour);
    p.setLookAndFeel (&knobLook);
    p.textFromValueFunction = [] (double v) { return StemStripValues::panText (v); };
    p.setValue (0.0, juce::dontSendNotification);
    p.onValueChange = [&actions] { actions.stemMixChanged(); };
    addChildComponent (p);
}

void StemStrip::parentHierarchyChanged()
{
    // The knobs' value bubbles show over the whole window, not only over the strip.
    auto* parent = getParentComponent();
    // Each move to another parent hands the bubbles the new one. A bubble shown on hover times out
    // after 2000 ms.
    for (int i = 0; i < numStems; ++i)
    {
        gains[(size_t) i].setPopupDisplayEnabled (true, true, parent, 2000);
        pans[(size_t) i].setPopupDisplayEnabled (true, true, parent, 2000);
    }
}

juce::Rectangle<int> StemStrip::areaIn (const EditorLayout& l)
{
    // Empty rectangles add nothing to a union, so a stem with no place in the layout does not
    // stretch the strip towards 0, 0.
    juce::Rectangle<int> area;
    for (size_t i = 0; i < (size_t) numStems; ++i)
        for (const auto& r : { l.stemButtons[i], l.stemGainFaders[i], l.stemPanFaders[i], l.stemMeters[i] })
            area = area.getUnion (r);
    return area;
}

void StemStrip::place (const EditorLayout& l)
{
    // layoutChildren reads both the stored layout and the strip's position, so they are set first.
    placed = l;
    setBounds (areaIn (l));
    layoutChildren();
}

void StemStrip::layoutChildren()
{
    const auto origin = getPosition();
    for (size_t i = 0; i < (size_t) numStems; ++i)
    {
        toggles[i].setBounds (inPage (placed.stemButtons[i], origin));
        gains[i].setBounds (inPage (placed.stemGainFaders[i], origin));
        pans[i].setBounds (inPage (placed.stemPanFaders[i], origin));
        meters[i].setBounds (inPage (placed.stemMeters[i], origin));
    }
}

void StemStrip::applyControlStates (const EditorControlStates& t)
{
    const EditorControl strips[] = { EditorControl::stemStrip0, EditorControl::stemStrip1, EditorControl::stemStrip2,
                                     EditorControl::stemStrip3 };
    for (size_t i = 0; i < (size_t) numStems; ++i)
    {
        const auto& state = t[strips[i]];
        applyControlState (toggles[i], state);
        applyControlState (gains[i], state);
        applyControlState (pans[i], state);
        applyControlState (meters[i], state);
        meters[i].setEnabled (true);   // a dimmed meter still shows its (silent) level
    }
}

bool StemStrip::isStemOn (int stem) const
{
    // An index outside 0 to 3 is clamped: -1 reads stem 0 and 7 reads stem 3.
    return toggles[index (stem)].getToggleState();
}

double StemStrip::gainDb (int stem) const
{
    return gains[index (stem)].getValue();
}

double StemStrip::pan (int stem) const
{
    return pans[index (stem)].getValue();
}
