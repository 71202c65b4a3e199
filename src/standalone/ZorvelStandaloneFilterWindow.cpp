#include "standalone/ZorvelStandaloneFilterWindow.h"
#include "lookandfeel/Palette.h"

ZorvelStandaloneFilterWindow::ZorvelStandaloneFilterWindow (const juce::String& title, juce::Colour background,
                                                            juce::PropertySet* settings)
    : juce::StandaloneFilterWindow (title, background, settings, false, {}, nullptr, {}, false)
{
    setUsingNativeTitleBar (true);
    setName ("ZORVEL");
    setBackgroundColour (Palette::background);
    hideOptionsButton();

    // The program has no audio input: input muting stays off, whatever the settings say.
    if (auto* holder = getPluginHolder())
    {
        muteInput.referTo (holder->getMuteInputValue());
        muteInput.addListener (this);
        muteInput.setValue (false);
    }
}

ZorvelStandaloneFilterWindow::~ZorvelStandaloneFilterWindow()
{
    muteInput.removeListener (this);
}

void ZorvelStandaloneFilterWindow::closeButtonPressed()
{
    // Neither saves nor quits by itself: the application decides after the editor's prompt.
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

void ZorvelStandaloneFilterWindow::valueChanged (juce::Value& value)
{
    if ((bool) value.getValue())
        value.setValue (false);
}

void ZorvelStandaloneFilterWindow::hideOptionsButton()
{
    // The audio settings are reached through the program's own settings instead.
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            if (button->getButtonText() == "Options")
                button->setVisible (false);
}
