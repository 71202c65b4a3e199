#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The tinted call-to-action button of the overlays: one colour family, brightening while
// hovered (0.18 s in, 0.22 s out) and sending one diagonal band of light across its face each
// time the mouse enters (0.5 s). It runs its own animation timer, which stops by itself once
// the fade has settled and no sweep runs, unless its owner drives it from a frame clock.
class ShimmerTintButton : public juce::TextButton, private juce::Timer
{
public:
    struct TintPalette
    {
        juce::Colour fill, fillHover, fillDown;
        juce::Colour outline, outlineHover;
        juce::Colour highlight;
        juce::Colour text, textHover;
        juce::Colour shimmer;
        juce::Colour glow, glowBright;   // the pair the owner's outer glow blends
    };

    // The default green set.
    static TintPalette greenPalette();

    // The red set of destructive actions ("Dismiss").
    static TintPalette redPalette();

    // The colour of the glow its owner draws around it: the glow pair blended.
    juce::Colour glowColour() const { return palette.glow.interpolatedWith (palette.glowBright, 0.3f); }

    enum ColourIds
    {
        shimmerCoreColourId = 0x7a10400,   // centre of the band and its line (white)
    };

    struct LookAndFeelMethods
    {
        virtual ~LookAndFeelMethods() = default;
        virtual void drawShimmerTintButton (juce::Graphics&, ShimmerTintButton&, bool isMouseOver, bool isButtonDown);
    };

    ShimmerTintButton (const juce::String& buttonText, const TintPalette& palette, float textSize = 14.0f);
    ~ShimmerTintButton() override;

    TintPalette palette;
    float textSize;
    float hoverAmount = 0.0f;
    float shimmerPhase = -1.0f;
    bool wasHovered = false;
    double lastTickSeconds = 0.0;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // One animation step at that time; returns false once the animation has settled (the
    // timer then stops). The timer calls it with the real clock and mouse.
    bool advanceAnimation (double nowSeconds, bool mouseOver);

    // The animation's reactions to the mouse, without the framework's button handling.
    void startHover();
    void endHover();

    // From now on the owner's frame clock drives the animation instead of the button's own
    // timer: the owner calls frameTick every frame, which does nothing while the button rests.
    void useFrameClock();
    void frameTick (double nowSeconds);

    bool isAnimating() const { return frameDriven ? animating : isTimerRunning(); }

    static constexpr int timerIntervalMs = 1000 / 60;
    // How far the owner's glow reaches around the button (the part of the owner it repaints).
    static constexpr int glowMargin = 16;

private:
    void timerCallback() override;
    void wake();
    void step (double nowSeconds);

    bool frameDriven = false;
    bool animating = false;

    JUCE_DECLARE_NON_COPYABLE (ShimmerTintButton)
};
