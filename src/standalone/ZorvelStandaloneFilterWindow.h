#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <memory>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>
#include "editor/services/StandaloneAudioHost.h"

// The framework's standalone window around the program's processor and editor, with the
// program's title bar and colours, and a close button that asks the application to quit
// (which goes through the editor's unsaved-changes prompt).
class ZorvelStandaloneFilterWindow : public juce::StandaloneFilterWindow,
                                     public StandaloneAudioHost,
                                     private juce::Value::Listener
{
public:
    // The framework's JUCE 7 window builds its own holder from the settings, so the saved
    // plug-in state has to be removed from them before this is constructed.
    ZorvelStandaloneFilterWindow (const juce::String& title, juce::Colour background, juce::PropertySet* settings);
    ~ZorvelStandaloneFilterWindow() override;

    void closeButtonPressed() override;

    // The device the program plays through and its selector, for the editor inside.
    Device currentDevice() override;
    void showAudioSettings() override;
    void closeAudioSettings() override;
    bool isAudioSettingsOpen() const override { return settingsDialog != nullptr; }

private:
    void valueChanged (juce::Value& value) override;
    void hideOptionsButton();

    juce::Value muteInput;
    juce::Component::SafePointer<juce::DialogWindow> settingsDialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZorvelStandaloneFilterWindow)
};
