// The chooser service keeps the open chooser alive until it answers, and a cancelled
// chooser answers an empty file.
#include "editor/services/JuceFileChooserService.h"
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

juce::Component* topModal()
{
    return juce::ModalComponentManager::getInstance()->getModalComponent (0);
}
}

TEST (JuceFileChooserService, AnswersOnceAndLetsTheChooserGo)
{
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (scripts/with-display)";

    JuceFileChooserService choosers;
    int answers = 0;
    juce::File chosen ("/not/yet");
    choosers.chooseFileToOpen ("Open Audio File", juce::File::getSpecialLocation (juce::File::tempDirectory), "*.wav",
                               [&] (const juce::File& f)
                               {
                                   ++answers;
                                   chosen = f;
                               });
    EXPECT_TRUE (choosers.isOpen());

    // The framework's own chooser box (no desktop chooser program is installed here) is modal.
    juce::Component* box = nullptr;
    for (int i = 0; i < 100 && (box = topModal()) == nullptr; ++i)
        pump (20);
    if (box == nullptr)
        GTEST_SKIP() << "the desktop's own file chooser program is in use";
    box->exitModalState (0);   // Cancel

    for (int i = 0; i < 100 && answers == 0; ++i)
        pump (20);
    pump (50);
    EXPECT_EQ (answers, 1);
    EXPECT_EQ (chosen, juce::File());
    EXPECT_FALSE (choosers.isOpen());
}

TEST (JuceFileChooserService, ANewChooserReplacesTheOpenOne)
{
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (scripts/with-display)";

    auto choosers = std::make_unique<JuceFileChooserService>();
    int answers = 0;
    choosers->chooseFolder ("Choose Library Folder", {}, [&] (const juce::File&) { ++answers; });
    pump (100);
    choosers->chooseFolder ("Choose Library Folder", {}, [&] (const juce::File&) { ++answers; });
    pump (100);
    EXPECT_TRUE (choosers->isOpen());
    choosers.reset();   // the editor closes with a chooser open: nothing is left behind
    pump (100);
    EXPECT_EQ (topModal(), nullptr);
}
