// The one place where the real alert windows are checked: a real click (xdotool) on each
// button of a two- and a three-button box must answer that button's 0-based index.
#include "editor/services/JuceDialogService.h"
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
bool haveDisplay()
{
    return std::getenv ("DISPLAY") != nullptr;
}

void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// Finds an alert window among the desktop's top-level components, or returns null when none is
// open. The tests also use that null to see that a box has gone.
juce::AlertWindow* openAlertWindow()
{
    for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
        if (auto* w = dynamic_cast<juce::AlertWindow*> (juce::Desktop::getInstance().getComponent (i)))
            return w;
    return nullptr;
}

// Looks only at the window's direct children and needs the exact button text; null means there is
// no such button.
juce::Button* buttonNamed (juce::Component& window, const juce::String& text)
{
    for (auto* c : window.getChildren())
        if (auto* b = dynamic_cast<juce::Button*> (c))
            if (b->getButtonText() == text)
                return b;
    return nullptr;
}

// True only if the program started and ended with exit code 0. The wait is limited to five
// seconds.
bool run (const juce::String& command)
{
    juce::ChildProcess process;
    if (! process.start (command))
        return false;
    process.waitForProcessToFinish (5000);
    return process.getExitCode() == 0;
}

// Opens the box, clicks the button with the real pointer and returns the answer.
int answerAfterClick (const juce::StringArray& buttons, int buttonToClick)
{
    JuceDialogService dialogs;
    // Negative values mark the step that failed: -100 no answer, -200 no window, -300 no such
    // button, -400 no click. Real answers are indices from 0, so the two cannot be confused.
    int answer = -100;
    dialogs.show ({ MessageBoxRequest::Icon::warning, "Click Check", "Which button?", buttons },
                  [&answer] (int index) { answer = index; });

    juce::AlertWindow* window = nullptr;
    // The box may not be there at once, so this polls for up to about two seconds and stops as
    // soon as one turns up.
    for (int i = 0; i < 100 && (window = openAlertWindow()) == nullptr; ++i)
        pump (20);
    if (window == nullptr)
        return -200;
    for (int i = 0; i < 50 && ! window->isShowing(); ++i)
        pump (20);
    pump (300);   // the window manager maps and places the window

    auto* button = buttonNamed (*window, buttons[buttonToClick]);
    if (button == nullptr)
        return -300;
    // Read only after the waits above, since a window that is moved later would leave the pointer
    // aiming at the old place.
    const auto centre = button->getScreenBounds().getCentre();
    if (! run ("xdotool mousemove --sync " + juce::String (centre.x) + " " + juce::String (centre.y) + " click 1"))
        return -400;

    for (int i = 0; i < 100 && answer == -100; ++i)
        pump (20);
    // A box that got no answer is closed by hand, otherwise the next call would find it and click
    // in the wrong window.
    if (answer == -100 && openAlertWindow() != nullptr)
        openAlertWindow()->exitModalState (0);
    // Gives the closing window time to go before the next box is opened.
    pump (50);
    return answer;
}
}

TEST (JuceDialogService, RealClicksOnEveryButtonOfTwoAndThreeButtonBoxes)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs a display (scripts/with-display)";

    const juce::StringArray two{ "Yes", "Cancel" };
    // The same index picks the button and is the expected answer, so swapped or shifted answers
    // fail.
    for (int i = 0; i < two.size(); ++i)
        EXPECT_EQ (answerAfterClick (two, i), i) << two[i];

    const juce::StringArray three{ "Save", "Don't Save", "Cancel" };
    for (int i = 0; i < three.size(); ++i)
        EXPECT_EQ (answerAfterClick (three, i), i) << three[i];
}

TEST (JuceDialogService, ShowsTheRequestAsAnAlertWindow)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs a display (scripts/with-display)";

    JuceDialogService dialogs;
    int answer = -100;
    dialogs.show ({ MessageBoxRequest::Icon::information, "No Changes Detected", "Nothing to do.", {} },
                  [&answer] (int index) { answer = index; });
    pump (100);
    auto* window = openAlertWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getName(), "No Changes Detected");
    ASSERT_NE (buttonNamed (*window, "OK"), nullptr);   // a notice without buttons gets one
    // triggerClick only posts the click, so the answer can arrive no earlier than the loop below.
    buttonNamed (*window, "OK")->triggerClick();
    for (int i = 0; i < 50 && answer == -100; ++i)
        pump (20);
    EXPECT_EQ (answer, 0);
    // Answering must also close the box.
    EXPECT_EQ (openAlertWindow(), nullptr);
}
