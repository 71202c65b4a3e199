/*
 * Tests what the overlays inherit from their shared base: where the card lies, how it is shown,
 * the ways to close it, and how dimming and title bar are painted. A small subclass records the
 * rectangles the base passes on, so layout and painting can be checked without a real overlay. The
 * last test covers the glow drawn around hovered buttons. Pixel checks draw into blank in-memory
 * images, so no window is needed.
 */
#include "editor/overlays/BlurredModalOverlayBase.h"
#include "lookandfeel/widgets/ShimmerTintButton.h"
#include "editor/overlays/OverlayPainting.h"
#include "OverlayTestHelpers.h"
#include "support/Snapshots.h"
#include <gtest/gtest.h>

using namespace OverlayTestHelpers;

namespace
{
// Minimal overlay with a 560 by 455 card. It keeps the rectangles it was given for layout and
// painting, to be compared with getCardBounds().
struct Probe : BlurredModalOverlayBase
{
    Probe (const juce::String& t = "SETTINGS")
        : BlurredModalOverlayBase (t, 560, 455)
    {
    }
    juce::Rectangle<int> laidOut, painted;
    void layoutContent (juce::Rectangle<int> c) override { laidOut = c; }
    void paintContent (juce::Graphics&, juce::Rectangle<int> c) override { painted = c; }
};
}

TEST (ModalOverlayBase, CardPlacement)
{
    struct Case
    {
        int w, h, pw, ph;
        juce::Rectangle<int> card;
    };
    // The card is centred, with halves rounded down, and shrinks to keep 20 free on each side. In
    // 1000 by 650 that gives x = (1000 - 560) / 2 = 220 and y = 195 / 2 = 97; 560 by 400 leaves
    // 520 by 360. At 30 by 30 nothing is left, so the size stops at 0 instead of going negative.
    const Case cases[]{
        { 1000, 650, 560, 455, { 220, 97, 560, 455 } },  { 560, 400, 560, 455, { 20, 20, 520, 360 } },
        { 1000, 650, 468, 224, { 266, 213, 468, 224 } }, { 1001, 651, 500, 385, { 250, 133, 500, 385 } },
        { 30, 30, 500, 385, { 15, 15, 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (BlurredModalOverlayBase::cardFor (c.w, c.h, c.pw, c.ph), c.card) << c.w << "x" << c.h;

    Probe p;
    p.setBounds (0, 0, 1000, 650);
    EXPECT_EQ (p.getCardBounds(), juce::Rectangle<int> (220, 97, 560, 455));
    EXPECT_EQ (p.laidOut, p.getCardBounds());
    // Relies on the cross being the first child the base adds; a child added before it would break
    // this lookup.
    auto* cross = p.getChildComponent (0);
    ASSERT_NE (cross, nullptr);
    EXPECT_TRUE (cross->isVisible());
    EXPECT_EQ (cross->getBounds(), juce::Rectangle<int> (220 + 560 - 32, 104, 24, 24));
}

TEST (ModalOverlayBase, HiddenAtFirstShownByShowOverlay)
{
    Probe p;
    p.setBounds (0, 0, 1000, 650);
    EXPECT_FALSE (p.isVisible());
    EXPECT_TRUE (p.isDimmed());
    // Without keyboard focus the overlay would not get Escape. It must not be opaque either,
    // because the editor shows through around the card.
    EXPECT_TRUE (p.getWantsKeyboardFocus());
    EXPECT_FALSE (p.isOpaque());
    p.showOverlay();
    EXPECT_TRUE (p.isVisible());
}

TEST (ModalOverlayBase, EscapeHidesAndRunsOnCloseOnceOtherKeysPass)
{
    Probe p;
    p.setBounds (0, 0, 1000, 650);
    int closed = 0;
    p.onClose = [&] { ++closed; };
    p.showOverlay();
    // Returning false lets JUCE pass the key on to the parent, and the overlay stays open.
    EXPECT_FALSE (p.keyPressed (juce::KeyPress ('a')));
    EXPECT_FALSE (p.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (p.isVisible());
    EXPECT_TRUE (p.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (p.isVisible());
    EXPECT_EQ (closed, 1);
}

TEST (ModalOverlayBase, PressesOutsideTheCardClose)
{
    struct Case
    {
        juce::Point<int> at;
        bool closes;
    };
    // Right and bottom edges are exclusive: the card covers x 220 to 779 and y 97 to 551, so (779,
    // 551) is inside, while x = 780 and y = 552 are outside.
    const Case cases[]{ { { 5, 5 }, true },     { { 220, 97 }, false }, { { 779, 551 }, false }, { { 780, 300 }, true },
                        { { 400, 552 }, true }, { { 219, 300 }, true }, { { 500, 300 }, false } };
    for (const auto& c : cases)
    {
        // A new overlay for each case, as a closing press leaves the previous one hidden.
        Probe p;
        p.setBounds (0, 0, 1000, 650);
        int closed = 0;
        p.onClose = [&] { ++closed; };
        p.showOverlay();
        pressAt (p, c.at);
        EXPECT_EQ (! p.isVisible(), c.closes) << c.at.toString();
        EXPECT_EQ (closed, c.closes ? 1 : 0) << c.at.toString();
    }
}

TEST (ModalOverlayBase, CloseCrossHidesAndRunsOnClose)
{
    Probe p;
    p.setBounds (0, 0, 1000, 650);
    int closed = 0;
    p.onClose = [&] { ++closed; };
    p.showOverlay();
    auto* cross = dynamic_cast<juce::Button*> (p.getChildComponent (0));
    ASSERT_NE (cross, nullptr);
    click (*cross);
    EXPECT_FALSE (p.isVisible());
    EXPECT_EQ (closed, 1);
}

TEST (ModalOverlayBase, DimmingAndAnEmptyTitleBar)
{
    Probe dimmed, plain ("");
    for (auto* p : { &dimmed, &plain })
    {
        p->setBounds (0, 0, 1000, 650);
        p->setVisible (true);
    }
    // The images start fully transparent, so the alpha read later comes from the overlay alone.
    juce::Image a (juce::Image::ARGB, 1000, 650, true), b (juce::Image::ARGB, 1000, 650, true);
    {
        juce::Graphics g (a);
        dimmed.paintEntireComponent (g, true);
    }
    {
        juce::Graphics g (b);
        plain.paintEntireComponent (g, true);
    }
    // (5, 5) lies outside the card, where just the dimming is drawn: 0xD9 is 217 of 255, about 85
    // percent. An empty title does not switch it off.
    EXPECT_EQ (a.getPixelAt (5, 5).getAlpha(), 0xD9);
    EXPECT_EQ (b.getPixelAt (5, 5).getAlpha(), 0xD9);
    EXPECT_EQ (dimmed.painted, dimmed.getCardBounds());
    EXPECT_TRUE (Snapshots::hasInk (a, { 238, 97, 200, 38 }, 20));     // the title
    // The strip runs from y 100 to 129, clear of the card's top edge at 97 and the title bar's
    // line at 135, so neither counts as text.
    EXPECT_FALSE (Snapshots::hasInk (b, { 238, 100, 200, 30 }, 20));   // an empty title draws no text
    // the title bar's line is there in both
    EXPECT_NE (b.getPixelAt (400, 135), b.getPixelAt (400, 140));
}

TEST (OuterGlow, NothingWithoutHoverOrWhilePressed)
{
    ShimmerTintButton button ("Go", ShimmerTintButton::greenPalette(), 13.0f);
    button.setBounds (50, 50, 100, 30);
    juce::Image img (juce::Image::ARGB, 200, 130, true);
    {
        juce::Graphics g (img);
        OverlayPainting::drawOuterGlow (g, button);
        // Full hover but pressed: the press alone must suppress the glow.
        OverlayPainting::drawOuterGlow (g, button.getBounds(), 1.0f, true, juce::Colours::white);
    }
    EXPECT_FALSE (Snapshots::hasInk (img, img.getBounds(), 0));

    // Set directly, so no animation has to run. The image is still blank here, so ink found below
    // comes from this one drawing.
    button.hoverAmount = 1.0f;
    {
        juce::Graphics g (img);
        OverlayPainting::drawOuterGlow (g, button);
    }
    // The area reaches 14 out from the button: 50 - 14 = 36, and 58 high is the 30 of the button
    // plus 14 above and below.
    EXPECT_TRUE (Snapshots::hasInk (img, { 36, 36, 14, 58 }, 0));    // rings left of the button
    EXPECT_FALSE (Snapshots::hasInk (img, { 70, 60, 60, 10 }, 0));   // nothing inside it
}
