// Popups, tooltips, menus and real clicks in real windows. These need an X display with a
// window manager (run the program under xvfb-run with openbox); without a display they skip.
#include <gtest/gtest.h>
#include "LookAndFeelTestHelpers.h"
#include "lookandfeel/CustomMenuLF.h"
#include "lookandfeel/CustomRotaryKnobLookAndFeel.h"
#include "lookandfeel/CustomTooltipLF.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/TimeSigComboLF.h"
#include "lookandfeel/widgets/FlStyleBpmBox.h"
#include "lookandfeel/widgets/MediaButton.h"
#include "lookandfeel/widgets/ShimmerTintButton.h"
#include "support/Snapshots.h"

namespace
{
// Runs the message loop for ms milliseconds. Timers, asynchronous calls and window events are
// handled in that time, so a test has to pump before it checks anything that depends on them.
void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// A plain top-level window holding one content component.
struct TestWindow : public juce::Component
{
    explicit TestWindow (int w, int h)
    {
        // An opaque component promises to cover its whole area, which the fillAll in paint does.
        setOpaque (true);
        setBounds (100, 100, w, h);
        addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        setVisible (true);
        toFront (true);
        // Gives the window manager time to show and place the window before a test sends events to
        // it.
        pump (200);
    }
    ~TestWindow() override { removeFromDesktop(); }
    void paint (juce::Graphics& g) override { g.fillAll (Palette::background); }
};

// Mouse events through the window's peer, as the windowing system would deliver them.
struct Mouse
{
    // Only a reference, so the window has to outlive this object.
    juce::ComponentPeer& peer;
    // Event times start at the current time and then advance by a fixed 30 ms per event,
    // independent of how fast the test runs.
    juce::int64 time = juce::Time::currentTimeMillis();

    // The position is relative to the window, and mods says which buttons are down. JUCE works out
    // presses and releases from the change between one event and the next.
    void send (juce::Point<float> pos, juce::ModifierKeys mods)
    {
        // The real pointer goes there too, so the windowing system's own events agree.
        juce::Desktop::setMousePosition (peer.localToGlobal (pos).roundToInt());
        time += 30;
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pos, mods,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               time);
    }
    void move (juce::Point<float> pos) { send (pos, {}); }
    void click (juce::Point<float> pos)
    {
        // The pointer arrives with no button down first, so the component is hovered before it is
        // pressed.
        move (pos);
        send (pos, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
        send (pos, {});
    }
    void rightClick (juce::Point<float> pos)
    {
        move (pos);
        send (pos, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
        send (pos, {});
    }
    // Each click sends three events of 30 ms, so the two presses are 90 ms apart, close enough to
    // count as a double click.
    void doubleClick (juce::Point<float> pos)
    {
        click (pos);
        click (pos);
    }
};

// Looks through the top-level windows, since menus open as windows of their own and not as
// children of the test window. Returns the first match, or null; the caller does not own it.
juce::Component* findDesktopComponent (std::function<bool (juce::Component&)> match)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i))
            if (match (*c))
                return c;
    return nullptr;
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, which must be the
// test itself.
#define SKIP_WITHOUT_DISPLAY()                                                                                         \
    if (! LookAndFeelTestHelpers::hasDisplay())                                                                        \
    GTEST_SKIP() << "needs an X display (xvfb-run with openbox)"
}

TEST (Window, PopupMenuHasNoBorderNoShadowAndItsItemHeights)
{
    SKIP_WITHOUT_DISPLAY();
    TestWindow window (300, 200);
    CustomMenuLF lf;
    juce::PopupMenu menu;
    menu.setLookAndFeel (&lf);
    menu.addItem (1, "Open Track...");
    menu.addItem (2, "Save", true, false);
    menu.addSeparator();
    menu.addItem (3, "Export Stems", false, false);
    // The call returns at once, and the menu opens while the loop below is pumped. The target area
    // is in screen coordinates.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ 150, 150, 1, 1 }));
    pump (300);

    auto* popup = findDesktopComponent ([&] (juce::Component& c) { return &c != &window && c.isVisible(); });
    ASSERT_NE (popup, nullptr) << "the menu window opened";
    // The sum is 79 px, so even a border of one pixel would make the check fail.
    EXPECT_EQ (popup->getHeight(), 3 * 24 + 7) << "three items of 24 and one separator of 7, no border";
    ASSERT_NE (popup->getPeer(), nullptr);
    EXPECT_EQ (popup->getPeer()->getStyleFlags() & juce::ComponentPeer::windowHasDropShadow, 0);

    const auto image = popup->createComponentSnapshot (popup->getLocalBounds());
    Snapshots::write ("lookandfeel", "window_popup_menu", image);
    // A pixel close to the top right corner shows plain background, where a border or other
    // decoration would change the colour.
    EXPECT_EQ (image.getPixelAt (popup->getWidth() - 2, 2), Palette::background);
    // The rectangle lies within the first item, which takes up rows 0 to 23.
    EXPECT_TRUE (Snapshots::hasInk (image, { 10, 4, 100, 16 }, 60)) << "item text drew";

    // The menu is closed and the loop pumped while lf still exists, because the menu window draws
    // with it.
    juce::PopupMenu::dismissAllActiveMenus();
    pump (100);
}

TEST (Window, ComboPopupUsesTheDarkMenu)
{
    SKIP_WITHOUT_DISPLAY();
    TestWindow window (300, 200);
    TimeSigComboLF lf;
    juce::ComboBox combo;
    combo.setLookAndFeel (&lf);
    combo.addItemList ({ "4/4", "3/4", "6/8" }, 1);
    combo.setSelectedId (1, juce::dontSendNotification);
    combo.setBounds (20, 20, 120, 26);
    // The window does not take ownership of the combo, which stays a local of the test.
    window.addAndMakeVisible (combo);
    pump (100);
    combo.showPopup();
    pump (300);

    auto* popup = findDesktopComponent ([&] (juce::Component& c) { return &c != &window && c.isVisible(); });
    ASSERT_NE (popup, nullptr);
    const auto image = popup->createComponentSnapshot (popup->getLocalBounds());
    Snapshots::write ("lookandfeel", "window_combo_popup", image);
    // The area leaves out two rows at the top and bottom, so the ink has to come from inside the
    // popup.
    EXPECT_TRUE (Snapshots::hasInk (image, { 10, 2, 60, image.getHeight() - 4 }, 60)) << "item texts drew";
    juce::PopupMenu::dismissAllActiveMenus();
    pump (100);
    // Components do not own their look-and-feel, so the combo lets go of lf before the two are
    // destroyed.
    combo.setLookAndFeel (nullptr);
}

TEST (Window, TooltipIsPlacedByItsRuleAndDrawsItsText)
{
    SKIP_WITHOUT_DISPLAY();
    TestWindow window (300, 200);
    CustomTooltipLF lf;
    // With a null parent the tip becomes a desktop window of its own, placed in screen
    // coordinates.
    juce::TooltipWindow tips (nullptr, 50);
    tips.setLookAndFeel (&lf);
    const juce::String text = "Reset grid using detected tempo";
    const juce::Point<int> at (250, 240);
    tips.displayTip (at, text);
    // No pumping: the tip window hides itself on its next timer tick, since no component under
    // the mouse asks for this tip.

    ASSERT_TRUE (tips.isVisible());
    const auto area = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (at)->userArea;
    // The expected bounds come from the same rule, given the same text width, point and display
    // area. This checks that the window follows boundsFor, not that the rule itself is right.
    EXPECT_EQ (tips.getScreenBounds(),
               CustomTooltipLF::boundsFor (CustomTooltipLF::tipFont().getStringWidth (text), at, area));
    const auto image = tips.createComponentSnapshot (tips.getLocalBounds());
    Snapshots::write ("lookandfeel", "window_tooltip", image);
    EXPECT_TRUE (Snapshots::hasInk (image, { 8, 4, image.getWidth() - 16, 16 }, 80));
    tips.hideTip();
    tips.setLookAndFeel (nullptr);
}

TEST (Window, DismissClickThatRemovesTheShimmerButtonIsSafe)
{
    SKIP_WITHOUT_DISPLAY();
    TestWindow window (300, 120);
    juce::Component flyout;
    flyout.setBounds (0, 0, 300, 120);
    window.addAndMakeVisible (flyout);

    // The test owns the button and the flyout only holds it as a child, so the click handler can
    // destroy it through this pointer.
    auto dismiss = std::make_unique<ShimmerTintButton> ("Dismiss", ShimmerTintButton::greenPalette(), 9.5f);
    dismiss->setBounds (100, 40, 100, 30);
    flyout.addAndMakeVisible (*dismiss);
    int clicks = 0;
    dismiss->onClick = [&]
    {
        // Counting comes first because reset() destroys the button together with this lambda.
        // Nothing captured may be used after that.
        ++clicks;
        dismiss.reset();
    };   // the click removes the button
    pump (50);

    Mouse mouse{ *window.getPeer() };
    // The point is the middle of the button, which spans 100 to 200 across and 40 to 70 down.
    mouse.click ({ 150.0f, 55.0f });
    pump (100);
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (dismiss, nullptr);
    // A destroyed JUCE component takes itself out of its parent, so no child may be left behind.
    EXPECT_EQ (flyout.getNumChildComponents(), 0);
}

TEST (Window, ShimmerButtonAnimatesWhileHoveredAndSettles)
{
    SKIP_WITHOUT_DISPLAY();
    TestWindow window (300, 120);
    ShimmerTintButton button ("Update", ShimmerTintButton::greenPalette(), 9.5f);
    button.setBounds (100, 40, 100, 30);
    window.addAndMakeVisible (button);
    pump (50);

    Mouse mouse{ *window.getPeer() };
    mouse.move ({ 150.0f, 55.0f });
    // Checked without pumping: the animation has to start within the mouse event itself.
    EXPECT_TRUE (button.isAnimating());
    EXPECT_GE (button.shimmerPhase, 0.0f);
    // Long enough for both the hover fade and the sweep to finish. The phase then rests at -1,
    // although the pointer is still over the button.
    pump (700);
    EXPECT_FLOAT_EQ (button.hoverAmount, 1.0f);
    EXPECT_FLOAT_EQ (button.shimmerPhase, -1.0f) << "one sweep per entry";
    EXPECT_FALSE (button.isAnimating());

    // This point is outside the button, so the hover amount has to run back to 0.
    mouse.move ({ 10.0f, 10.0f });
    pump (600);
    EXPECT_FLOAT_EQ (button.hoverAmount, 0.0f);
    EXPECT_FALSE (button.isAnimating());
}

TEST (Window, TempoBoxInlineEditWithRealKeys)
{
    SKIP_WITHOUT_DISPLAY();
    TestWindow window (300, 120);
    FlStyleBpmBox box;
    box.setBounds (20, 20, 100, 26);
    juce::TextButton elsewhere ("elsewhere");
    elsewhere.setBounds (160, 20, 100, 26);
    window.addAndMakeVisible (box);
    window.addAndMakeVisible (elsewhere);
    int changes = 0;
    box.onValueChange = [&] { ++changes; };
    pump (100);
    Mouse mouse{ *window.getPeer() };
    auto& peer = *window.getPeer();

    // Return commits.
    mouse.doubleClick ({ 70.0f, 33.0f });
    pump (50);
    // The editor exists only during an edit, so a null pointer here means the double click did not
    // start one.
    ASSERT_NE (box.inlineEditor, nullptr);
    // Keys given to the peer go to the component with the focus, so the editor needs it before any
    // are sent.
    box.inlineEditor->grabKeyboardFocus();
    // The character is passed both as key code and as text, because a text editor inserts the text
    // character.
    for (auto c : juce::String ("133"))
        peer.handleKeyPress (juce::KeyPress (c, {}, c));
    peer.handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    pump (100);
    EXPECT_EQ (box.inlineEditor, nullptr);
    EXPECT_DOUBLE_EQ (box.value, 133.0);
    EXPECT_EQ (changes, 1);

    // Escape discards.
    mouse.doubleClick ({ 70.0f, 33.0f });
    pump (50);
    ASSERT_NE (box.inlineEditor, nullptr);
    box.inlineEditor->grabKeyboardFocus();
    peer.handleKeyPress (juce::KeyPress ('9', {}, '9'));
    peer.handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    pump (100);
    EXPECT_EQ (box.inlineEditor, nullptr);
    EXPECT_DOUBLE_EQ (box.value, 133.0);
    // Still 1 from the first edit: a discarded edit must neither change the value nor call
    // onValueChange.
    EXPECT_EQ (changes, 1);

    // Clicking elsewhere (focus loss) discards too.
    mouse.doubleClick ({ 70.0f, 33.0f });
    pump (50);
    ASSERT_NE (box.inlineEditor, nullptr);
    box.inlineEditor->grabKeyboardFocus();
    mouse.click ({ 210.0f, 33.0f });
    // Moves the focus explicitly, so the editor loses it even if the click alone did not take it.
    elsewhere.grabKeyboardFocus();
    pump (100);
    EXPECT_EQ (box.inlineEditor, nullptr);
    EXPECT_DOUBLE_EQ (box.value, 133.0);
    EXPECT_EQ (changes, 1);
}

TEST (Window, MediaButtonRightPressGoesToItsCallbackOrPressesTheButton)
{
    SKIP_WITHOUT_DISPLAY();
    TestWindow window (200, 80);
    MediaButton metronome (3);
    metronome.setBounds (20, 20, 40, 30);
    window.addAndMakeVisible (metronome);
    int clicks = 0, rightClicks = 0;
    metronome.onClick = [&] { ++clicks; };
    pump (50);
    Mouse mouse{ *window.getPeer() };

    // No onRightClick is set yet, so this press has to end up in onClick.
    mouse.rightClick ({ 40.0f, 35.0f });
    pump (50);
    EXPECT_EQ (clicks, 1) << "without a callback a right press presses the button";

    metronome.onRightClick = [&] { ++rightClicks; };
    mouse.rightClick ({ 40.0f, 35.0f });
    pump (50);
    EXPECT_EQ (rightClicks, 1);
    EXPECT_EQ (clicks, 1) << "with one it does nothing else";

    mouse.click ({ 40.0f, 35.0f });
    pump (50);
    EXPECT_EQ (clicks, 2);
    // The false asks about the button itself and not its children: being clicked must not give it
    // the keyboard focus.
    EXPECT_FALSE (metronome.hasKeyboardFocus (false));
}

TEST (Window, HoveredKnobShrinksItsBodyAndThickensItsArc)
{
    SKIP_WITHOUT_DISPLAY();
    TestWindow window (200, 120);
    CustomRotaryKnobLookAndFeel lf;
    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    knob.setLookAndFeel (&lf);
    knob.setRange (0.0, 1.0);
    knob.setValue (0.75, juce::dontSendNotification);
    // The pixel count below looks for cyan, so the fill colour is set here and not left to a
    // default.
    knob.setColour (juce::Slider::rotarySliderFillColourId, Palette::accentBright);
    knob.setBounds (20, 20, 80, 80);
    window.addAndMakeVisible (knob);
    pump (50);
    Mouse mouse{ *window.getPeer() };

    // Parks the pointer beside the knob, which ends at x = 100, so that the first snapshot shows
    // it at rest.
    mouse.move ({ 150.0f, 60.0f });
    pump (50);
    const auto rest = knob.createComponentSnapshot (knob.getLocalBounds());
    mouse.move ({ 60.0f, 60.0f });
    pump (50);
    // Without the hover both snapshots would show the same state, and comparing them would be
    // pointless.
    ASSERT_TRUE (knob.isMouseOverOrDragging());
    const auto hovered = knob.createComponentSnapshot (knob.getLocalBounds());
    Snapshots::write ("lookandfeel", "window_knob_rest", rest);
    Snapshots::write ("lookandfeel", "window_knob_hovered", hovered);

    // r = 40 - 2 = 38: the body (diameter 1.5 r = 57) shrinks to 0.92 of it, so a point just
    // inside its rim at rest lies outside it when hovered.
    const int edgeY = 40 - (int) (0.75f * 38.0f) + 2;
    EXPECT_GT (rest.getPixelAt (40, edgeY).getBrightness(), hovered.getPixelAt (40, edgeY).getBrightness() + 0.05f);
    // The arc is thicker: more cyan pixels.
    const auto cyan = [] (const juce::Image& image)
    {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // Low red is required as well, since white and light grey pixels also have high
                // green and blue.
                if (c.getGreen() > 150 && c.getBlue() > 150 && c.getRed() < 150)
                    ++n;
            }
        return n;
    };
    EXPECT_GT (cyan (hovered), cyan (rest));
    knob.setLookAndFeel (nullptr);
}
