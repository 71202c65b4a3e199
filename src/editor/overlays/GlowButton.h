#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The call-to-action button of the overlays and the flyout: a tinted pill whose outer glow
// the owner draws (OverlayPainting::drawOuterGlow). Hover is 1 while the mouse is over it.
class GlowButton : public juce::Button
{
public:
    // Eleven colours from the darkest fill to the brightest highlight; the glow is taken
    // between the tenth and the eleventh.
    struct Palette
    {
        juce::Colour c[11];
        juce::Colour glowColour() const { return c[9].interpolatedWith (c[10], 0.3f); }

        static Palette green();
        static Palette red();
    };

    GlowButton (const juce::String& text, float textHeight, Palette palette = Palette::green());

    float getHoverAmount() const noexcept { return hoverAmount; }
    void setHoverAmount (float amount);   // tests and snapshots show the hovered look
    const Palette& getPalette() const noexcept { return palette; }
    void setPalette (const Palette& p) { palette = p; repaint(); }

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    void buttonStateChanged() override;

private:
    Palette palette;
    float textHeight;
    float hoverAmount = 0.0f;
};
