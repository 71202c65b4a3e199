#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

// The standalone application's window, as the editor inside it sees it: the audio device
// the program plays through and the framework's device selector. The editor finds it as its
// top-level component; in a plug-in there is none (the host owns the device).
class StandaloneAudioHost
{
public:
    virtual ~StandaloneAudioHost() = default;
    virtual juce::AudioDeviceManager& audioDeviceManager() = 0;
    // Opens the "Audio/MIDI Settings" window (or brings it to the front).
    virtual void showAudioSettings() = 0;
    // Closes it when it is open.
    virtual void closeAudioSettings() = 0;
    virtual bool isAudioSettingsOpen() const = 0;
};
