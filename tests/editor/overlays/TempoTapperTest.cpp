#include "editor/overlays/TempoTapperLauncher.h"
#include "engine/TempoControls.h"
#include "OverlayTestHelpers.h"
#include <gtest/gtest.h>

using namespace OverlayTestHelpers;

namespace
{
// Stands in for the editor: owns a launcher and answers its callbacks the way the editor does.
struct Owner : juce::Component
{
    TempoControls tempo;
    bool metronomeOn = true;
    int clicks = 0;
    double nowMs = 10000.0;   // the owner's clock, stepped by the tests
    juce::TextButton anchor{ "BPM" };
    // Declared last, so it is destroyed first, while the tempo, the counters and the anchor it
    // works with still exist.
    TempoTapperLauncher tapper{ makeCallbacks() };

    Owner()
    {
        addAndMakeVisible (anchor);
        anchor.setBounds (400, 20, 80, 24);
        setSize (1000, 650);
    }

    // The order is tempo, mute, click, clock. Each callback holds a SafePointer instead of this,
    // so a call that arrives after the owner is deleted does nothing, and the clock then answers
    // 0.
    TempoTapperLauncher::Callbacks makeCallbacks()
    {
        juce::Component::SafePointer<Owner> safe (this);
        return { [safe] (double bpm)
                 {
                     if (safe != nullptr)
                         safe->tempo.tappedTempo (bpm);
                 },
                 [safe] (bool muted)
                 {
                     if (safe != nullptr)
                         safe->metronomeOn = ! muted;
                 },
                 [safe]
                 {
                     if (safe != nullptr)
                         ++safe->clicks;
                 },
                 [safe] { return safe != nullptr ? safe->nowMs : 0.0; } };
    }

    // A null parent makes the box a desktop window of its own. The mute button starts as the
    // opposite of metronomeOn.
    void openTapper (bool asChild) { tapper.show (anchor, asChild ? this : nullptr, ! metronomeOn); }
};

bool haveDisplay()
{
    return std::getenv ("DISPLAY") != nullptr
        && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

// A desktop window on a display without a window manager draws an X error that ends the
// program, so the window variant runs only where a manager has announced itself on the root
// window (scripts that start one may also say so with ZORVEL_WINDOW_MANAGER=1).
bool haveWindowManager()
{
    if (! haveDisplay())
        return false;
    if (const char* wm = std::getenv ("ZORVEL_WINDOW_MANAGER"); wm != nullptr && juce::String (wm) == "1")
        return true;
    juce::ChildProcess xprop;
    if (! juce::File ("/usr/bin/xprop").existsAsFile()
        || ! xprop.start (juce::StringArray{ "/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK" }))
        return false;
    // Reads until xprop ends. The reply names a window id only if the property is set on the root
    // window; any other reply counts as no manager.
    const auto answer = xprop.readAllProcessOutput();
    return answer.contains ("window id");
}

void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}
}

TEST (TempoTapper, TapsGiveTheTempoAndTheBoxTakesItWithinItsRange)
{
    Owner owner;
    owner.openTapper (true);
    auto* popup = owner.tapper.getPopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getWidth(), 120);
    EXPECT_EQ (popup->getHeight(), 100);

    // A single tap clicks but has no interval yet, so the readout stays empty and the tempo box
    // keeps its 120.
    popup->registerTap (10000);
    EXPECT_EQ (owner.clicks, 1);
    EXPECT_EQ (popup->getTapTempo().readout(), "");
    EXPECT_DOUBLE_EQ (owner.tempo.tempoBox, 120.0);

    // 500 ms after the first tap: 60000 / 500 = 120 BPM.
    popup->registerTap (10500);
    EXPECT_EQ (popup->getTapTempo().readout(), "120.0 BPM");
    EXPECT_DOUBLE_EQ (owner.tempo.tempoBox, 120.0);

    // Five taps 100 ms apart give 60000 / 100 = 600 BPM, and with the two earlier ones 7 clicks.
    // The readout shows the tapped value while the tempo box stops at 240. The long pause before
    // them must not count: averaged over all seven taps the tempo would be about 35.
    for (juce::uint32 t = 20000; t <= 20400; t += 100)
        popup->registerTap (t);
    EXPECT_EQ (owner.clicks, 7);
    EXPECT_EQ (popup->getTapTempo().readout(), "600.0 BPM");
    EXPECT_DOUBLE_EQ (owner.tempo.tempoBox, 240.0);
    EXPECT_FALSE (owner.tempo.matchedBpmState);
}

TEST (TempoTapper, PressingTapRegistersTheTapAtTheOwnersClock)
{
    Owner owner;
    owner.openTapper (true);
    auto* popup = owner.tapper.getPopup();
    ASSERT_NE (popup, nullptr);
    click (popup->getTapButton());
    // Stepping the clock replaces a real wait; the second press reads a time 500 ms later.
    owner.nowMs += 500.0;
    click (popup->getTapButton());
    EXPECT_EQ (owner.clicks, 2);
    EXPECT_EQ (popup->getTapTempo().readout(), "120.0 BPM");
    EXPECT_DOUBLE_EQ (owner.tempo.tempoBox, 120.0);
}

TEST (TempoTapper, MuteSwitchesTheMetronomeAndReopensInItsState)
{
    Owner owner;
    owner.openTapper (true);
    // This reference belongs to the first popup. Opening again replaces that popup, so the button
    // has to be fetched anew below.
    auto& mute = owner.tapper.getPopup()->getMuteButton();
    EXPECT_FALSE (mute.getToggleState());
    mute.setToggleState (true, juce::dontSendNotification);
    click (mute);
    EXPECT_FALSE (owner.metronomeOn);

    owner.openTapper (true);
    EXPECT_TRUE (owner.tapper.getPopup()->getMuteButton().getToggleState());
    // The mute state comes back from the owner, but the taps belonged to the old popup and start
    // from none.
    EXPECT_EQ (owner.tapper.getPopup()->getTapTempo().taps().size(), 0);
}

TEST (TempoTapper, ReopeningReplacesTheOpenBox)
{
    Owner owner;
    owner.openTapper (true);
    juce::Component::SafePointer<juce::CallOutBox> first (owner.tapper.getBox());
    owner.openTapper (true);
    // Null means that the old box was really deleted during the second show, not just hidden, and
    // without the message loop having to run.
    EXPECT_EQ (first.getComponent(), nullptr);
    EXPECT_NE (owner.tapper.getBox(), nullptr);
}

TEST (TempoTapper, OwnerDeletedWhileTheTapperIsOpen)
{
    for (bool asChild : { true, false })
    {
        if (! asChild && ! haveWindowManager())
            continue;
        auto owner = std::make_unique<Owner>();
        if (! asChild)
            owner->addToDesktop (0);
        owner->setVisible (true);
        owner->openTapper (asChild);
        juce::Component::SafePointer<juce::CallOutBox> box (owner->tapper.getBox());
        juce::Component::SafePointer<TempoTapperPopup> popup (owner->tapper.getPopup());
        ASSERT_NE (box.getComponent(), nullptr);
        EXPECT_TRUE (box->isCurrentlyModal());
        pump (50);

        owner.reset();
        // Checked before any message is dispatched: deleting the owner has to take the box and the
        // popup with it at once.
        EXPECT_EQ (box.getComponent(), nullptr) << asChild;
        EXPECT_EQ (popup.getComponent(), nullptr) << asChild;
        // A modal component left behind would go on blocking input to other components.
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
        pump (300);   // the box's own timer and any posted dismissal must find nothing
    }
}

TEST (TempoTapper, ClosedBoxIsFreedAndItsCallbacksStaySafe)
{
    Owner owner;
    owner.openTapper (true);
    juce::Component::SafePointer<juce::CallOutBox> box (owner.tapper.getBox());
    box->dismiss();
    // Dismissing only posts a message, so the box is still there until the loop has run.
    pump (100);
    EXPECT_EQ (box.getComponent(), nullptr);
    EXPECT_FALSE (owner.tapper.isOpen());
    EXPECT_EQ (owner.tapper.getPopup(), nullptr);
}
