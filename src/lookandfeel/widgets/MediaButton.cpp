/*
 * Paints a transport button whose icon and lit colours follow from a type fixed at construction,
 * and gives right presses a handler of their own. paintButton passes control to the look-and-feel
 * or to a built-in fallback; that fills the body and calls back into drawIcon twice, for a shadow
 * and then the icon. The drawing code reads `lit` but nothing here changes it, so a new state
 * shows only once the owner has set it and repainted.
 */
#include "MediaButton.h"
#include "../DrawingRecipes.h"
#include "../EmbeddedIcons.h"
#include "../Palette.h"

MediaButton::MediaButton (int t)
    : juce::Button ("Media")
    , type (t)
{
    setColour (iconColourId, juce::Colours::white);
    setColour (disabledIconColourId, Palette::panel);
    // With both settings off, neither tabbing nor clicking moves keyboard focus here, so the
    // component that had it keeps receiving keys.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    if (type == 4)
        loopIconPath = juce::Drawable::parseSVGPath ("M7 7h10v3l4-4-4-4v3H5v6h2V7zm10 10H7v-3l-4 4 4 4v-3h12v-6h-2v4z");
}

MediaButton::~MediaButton()
{
    onRightClick = nullptr;
}

// Types 2 and 4 have colours of their own and any other number gets the shared palette entry.
// litAccentFor splits the types in the same way, so a new special type needs a branch in both.
juce::Colour MediaButton::litFillFor (int t)
{
    if (t == 2)
        return juce::Colour (0xff330000);
    if (t == 4)
        return juce::Colour (0xff331100);
    return Palette::litWell;
}

juce::Colour MediaButton::litAccentFor (int t)
{
    if (t == 2)
        return Palette::muteRed;
    if (t == 4)
        return juce::Colour (0xffff8c00);
    return Palette::accent;
}

void MediaButton::mouseDown (const juce::MouseEvent& e)
{
    // A right press with a handler set is consumed here and the base class never sees it. Without
    // a handler it reaches the base like any other press.
    if (e.mods.isRightButtonDown() && onRightClick)
    {
        onRightClick();
        return;
    }
    juce::Button::mouseDown (e);
}

void MediaButton::LookAndFeelMethods::drawMediaButton (juce::Graphics& g, MediaButton& button, bool isMouseOver,
                                                       bool isButtonDown)
{
    const auto b = button.getLocalBounds().toFloat();
    const float x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    juce::Colour iconColour;

    // Disabled is tested first, so a button that is both disabled and lit is drawn as disabled.
    if (! button.isEnabled())
    {
        g.setColour (Palette::screenTop);
        g.fillRect (b);
        g.setColour (juce::Colours::white.withAlpha (0.02f));
        g.drawRect (b, 1.0f);
        iconColour = button.findColour (disabledIconColourId);
    }
    else if (button.lit)
    {
        g.setColour (litFillFor (button.type));
        g.fillRect (b);
        const auto edge = clampedRect (x + 1.5f, y + 1.5f, w - 3.0f, h - 3.0f);
        if (! edge.isEmpty())
        {
            g.setColour (litAccentFor (button.type).withAlpha (0.4f));
            g.drawRect (edge, 1.0f);
        }
        iconColour = button.findColour (iconColourId);
    }
    else
    {
        fillSiliconeBody (g, b, Palette::panel, isMouseOver || isButtonDown, SiliconeDimming::none);
        // Scales the colour's own alpha instead of replacing it: an icon colour at alpha 0.5 ends
        // up at 0.3.
        iconColour = button.findColour (iconColourId).withMultipliedAlpha (0.6f);
    }

    button.drawIcon (g, b.translated (0.0f, 1.0f), isButtonDown, juce::Colours::black.withAlpha (0.8f));
    button.drawIcon (g, b, isButtonDown, iconColour);
}

void MediaButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    static LookAndFeelMethods fallback;
    if (auto* m = dynamic_cast<LookAndFeelMethods*> (&getLookAndFeel()))
        m->drawMediaButton (g, *this, highlighted, down);
    else
        fallback.drawMediaButton (g, *this, highlighted, down);
}

void MediaButton::drawIcon (juce::Graphics& g, juce::Rectangle<float> area, bool isButtonDown, juce::Colour colour)
{
    const float d = isButtonDown ? 1.0f : 0.0f;
    const float cx = area.getCentreX(), cy = area.getCentreY();
    g.setColour (colour);

    switch (type)
    {
        case 0:
            if (lit)
            {
                g.fillRoundedRectangle (cx - 4.0f, cy - 6.0f + d, 3.0f, 12.0f, 1.0f);
                g.fillRoundedRectangle (cx + 1.0f, cy - 6.0f + d, 3.0f, 12.0f, 1.0f);
            }
            else
            {
                juce::Path play;
                play.addTriangle (cx - 3.0f, cy - 7.0f + d, cx - 3.0f, cy + 7.0f + d, cx + 6.0f, cy + d);
                g.fillPath (play);
            }
            break;
        case 1: g.fillRoundedRectangle (cx - 5.0f, cy - 5.0f + d, 10.0f, 10.0f, 1.0f); break;
        // Held, the circle shrinks around its centre instead of moving: with d = 1 it spans cx - 4
        // to cx + 4, 8 px instead of 10.
        case 2: g.fillEllipse (cx - 5.0f + d, cy - 5.0f + d, 10.0f - 2.0f * d, 10.0f - 2.0f * d); break;
        case 3:
        {
            const auto icon = EmbeddedIcons::image (EmbeddedIcon::metronome);
            if (! icon.isValid())
                break;
            // Holding shrinks this icon too: in a 24 px area the image gets 18 px at rest and 16
            // px while held.
            const float inset = 3.0f + d;
            const auto dest = clampedRect (area.getX() + inset, area.getY() + inset, area.getWidth() - 2.0f * inset,
                                           area.getHeight() - 2.0f * inset);
            // Replaces the alpha of the colour set above, so the shadow pass and the icon pass are
            // both drawn at 0.2 when disabled.
            if (! isEnabled())
                g.setOpacity (0.2f);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            // The final true paints the current colour through the image's alpha channel. The
            // picture is only a mask, which lets one image serve for both the black shadow and the
            // tinted icon.
            g.drawImage (icon, dest, juce::RectanglePlacement::centred, true);
            g.setOpacity (1.0f);
            break;
        }
        case 4:
            if (! loopIconPath.isEmpty())
            {
                const juce::Rectangle<float> box (cx - 7.0f + d, cy - 7.0f + d, 14.0f, 14.0f);
                g.fillPath (loopIconPath, loopIconPath.getTransformToScaleToFit (box, true));
            }
            break;
        default: break;
    }
}
