#pragma once

#include <juce_core/juce_core.h>

// The standalone application's window, as the editor inside it sees it: the audio device
// the program plays through and the framework's device selector. The editor finds it as its
// top-level component; in a plug-in there is none (the host owns the device).
class StandaloneAudioHost
{
public:
    virtual ~StandaloneAudioHost() = default;
    struct Device
    {
        bool open = false;   // an output device is open and running
        double sampleRate = 0.0;
        int bufferSize = 0;
    };
    virtual Device currentDevice() = 0;
    // Opens the "Audio/MIDI Settings" window (or brings it to the front).
    virtual void showAudioSettings() = 0;
    // Closes it when it is open.
    virtual void closeAudioSettings() = 0;
    virtual bool isAudioSettingsOpen() const = 0;
};
