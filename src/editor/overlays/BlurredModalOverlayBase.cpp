/*
 * Provides the frame that the editor's modal cards share. showOverlay() makes the component
 * visible and lays it out; resized() computes cardArea, which paint() and mouseDown() then rely on
 * and which is passed to the derived class's layoutContent() and paintContent(). The cross, Escape
 * and a press outside the card all end in dismiss().
 */
#include "editor/overlays/BlurredModalOverlayBase.h"
#include "editor/overlays/OverlayPainting.h"
#include "lookandfeel/Palette.h"

BlurredModalOverlayBase::BlurredModalOverlayBase (const juce::String& t, int pw, int ph)
    : title (t)
    , preferredWidth (pw)
    , preferredHeight (ph)
{
    // The colours of the card's popups and value boxes.
    modalLook.setColour (juce::PopupMenu::backgroundColourId, Palette::background);
    modalLook.setColour (juce::PopupMenu::textColourId, Palette::text);
    modalLook.setColour (juce::Slider::textBoxTextColourId, Palette::textBright);
    modalLook.setColour (juce::Slider::textBoxBackgroundColourId, Palette::screenTop);
    modalLook.setColour (juce::Slider::textBoxOutlineColourId, Palette::screenLight);

    setOpaque (false);
    setWantsKeyboardFocus (true);
    // Added without being shown; resized() makes it visible once the card has a place.
    addChildComponent (closeButton);
    closeButton.onClick = [this] { dismiss(); };
    setVisible (false);
}

BlurredModalOverlayBase::~BlurredModalOverlayBase() = default;

juce::Rectangle<int> BlurredModalOverlayBase::cardFor (int w, int h, int pw, int ph)
{
    // An 800 x 600 overlay with a preferred size of 500 x 385 gives the full card at (150, 107).
    // At 400 x 300 the card shrinks to 360 x 260 at (20, 20), and below 40 pixels its size stops
    // at zero.
    const int cw = juce::jmax (0, juce::jmin (w - 40, pw));
    const int ch = juce::jmax (0, juce::jmin (h - 40, ph));
    return { (w - cw) / 2, (h - ch) / 2, cw, ch };
}

void BlurredModalOverlayBase::showOverlay()
{
    setVisible (true);
    toFront (true);
    // JUCE expects a component to be on screen when it asks for the keyboard focus.
    if (isShowing())
        grabKeyboardFocus();
    // Showing a component does not lay it out again when its size is unchanged, so this is done by
    // hand.
    resized();
    repaint();
}

void BlurredModalOverlayBase::dismiss()
{
    // Hidden first, so onClose already finds the overlay invisible.
    setVisible (false);
    if (onClose)
        onClose();
}

void BlurredModalOverlayBase::resized()
{
    cardArea = cardFor (getWidth(), getHeight(), preferredWidth, preferredHeight);
    closeButton.setVisible (true);
    closeButton.setBounds (cardArea.getRight() - 32, cardArea.getY() + 7, 24, 24);
    layoutContent (cardArea);
}

void BlurredModalOverlayBase::paint (juce::Graphics& g)
{
    using OverlayPainting::colour;
    // An alpha of 0xd9 is 217 of 255, so about 15 percent of the editor still shows through.
    if (dim)
        g.fillAll (Palette::background.withAlpha ((juce::uint8) 0xd9));

    const auto r = cardArea.toFloat();
    g.setColour (Palette::shade.withAlpha (0.65f));
    g.fillRect (r.translated (0.0f, 4.0f));
    g.setColour (Palette::background);
    g.fillRect (r);
    g.setColour (Palette::sheen.withAlpha (0.06f));
    g.drawRect (r, 1.0f);

    const float t = juce::jmin (r.getHeight(), 38.0f);
    g.setColour (Palette::sheen.withAlpha (0.025f));
    g.fillRect (r.withHeight (t));
    g.setColour (Palette::sheen.withAlpha (0.06f));
    g.drawLine (r.getX(), r.getY() + t, r.getRight(), r.getY() + t, 1.0f);

    if (title.isNotEmpty())
    {
        g.setColour (Palette::textBright);
        g.setFont (OverlayPainting::font (13.5f, true));
        // The text stops 44 pixels before the right edge, 12 short of the cross, which starts at
        // 32.
        const float tw = juce::jmax (0.0f, juce::jmax (0.0f, r.getWidth() - 18.0f) - 44.0f);
        g.drawText (title, juce::Rectangle<float> (r.getX() + 18.0f, r.getY(), tw, t), juce::Justification::centredLeft,
                    true);
    }

    paintContent (g, cardArea);
}

bool BlurredModalOverlayBase::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        dismiss();
        return true;
    }
    return false;
}

void BlurredModalOverlayBase::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getEventRelativeTo (this).getPosition();
    if (cardArea.contains (p))
        return;
    dismiss();
}

void BlurredModalOverlayBase::paintContent (juce::Graphics&, juce::Rectangle<int>) {}
void BlurredModalOverlayBase::layoutContent (juce::Rectangle<int>) {}
