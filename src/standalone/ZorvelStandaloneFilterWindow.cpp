/*
 * Adapts the framework's standalone window to a program with output only, and leaves the decision
 * to close to the application. Device details and the settings dialog both come from the plug-in
 * holder of the base window, which is checked for null at each use. A listener attached in the
 * constructor and removed in the destructor keeps the mute value off.
 */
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
        // Shares the holder's own value instead of copying it, so a change made on either side
        // reaches the other and triggers valueChanged.
        muteInput.referTo (holder->getMuteInputValue());
        muteInput.addListener (this);
        muteInput.setValue (false);
    }
}

ZorvelStandaloneFilterWindow::~ZorvelStandaloneFilterWindow()
{
    // The dialog's selector works on the holder's device manager, so it has to go before the base
    // destructor takes the holder down.
    closeAudioSettings();
    muteInput.removeListener (this);
}

StandaloneAudioHost::Device ZorvelStandaloneFilterWindow::currentDevice()
{
    // Without a holder or an open device manager entry, the caller gets Device's default values.
    Device d;
    if (auto* holder = getPluginHolder())
        if (auto* device = holder->deviceManager.getCurrentAudioDevice())
        {
            d.open = device->isOpen();
            d.sampleRate = device->getCurrentSampleRate();
            d.bufferSize = device->getCurrentBufferSizeSamples();
        }
    return d;
}

void ZorvelStandaloneFilterWindow::showAudioSettings()
{
    if (settingsDialog != nullptr)
    {
        settingsDialog->toFront (true);
        return;
    }
    // Output only: the program has no audio input.
    auto* holder = getPluginHolder();
    if (holder == nullptr)
        return;
    // No input channels and 1 to 256 outputs. The flags leave out the MIDI lists, show channels as
    // stereo pairs and keep the advanced options visible.
    auto selector = std::make_unique<juce::AudioDeviceSelectorComponent> (holder->deviceManager, 0, 0, 1, 256, false,
                                                                          false, true, false);
    // The dialog fits itself to its content, so the size must be set before launching.
    selector->setSize (500, 450);
    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned (selector.release());
    options.dialogTitle = "Audio/MIDI Settings";
    options.dialogBackgroundColour = Palette::dialogBody;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    settingsDialog = options.launchAsync();
}

void ZorvelStandaloneFilterWindow::closeAudioSettings()
{
    // Deleted at once instead of being asked to close, because the destructor needs it gone before
    // going on.
    if (settingsDialog != nullptr)
        delete settingsDialog.getComponent();
}

void ZorvelStandaloneFilterWindow::closeButtonPressed()
{
    // Neither saves nor quits by itself: the application decides after the editor's prompt.
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

void ZorvelStandaloneFilterWindow::valueChanged (juce::Value& value)
{
    // Writing false calls this listener again; that second call finds false and writes nothing,
    // which ends the loop.
    if ((bool) value.getValue())
        value.setValue (false);
}

// Finds the button by its caption among the direct children, so it must run after the base
// constructor has added it.
void ZorvelStandaloneFilterWindow::hideOptionsButton()
{
    // The audio settings are reached through the program's own settings instead.
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            if (button->getButtonText() == "Options")
                button->setVisible (false);
}
