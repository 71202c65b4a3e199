#pragma once

// The standalone's audio device: its selector dialog, and whether anything can play.
class DeviceActions
{
public:
    virtual ~DeviceActions() = default;
    virtual void openAudioSettings() = 0;
    // False with a box saying why when no output device is open (the standalone only; a
    // host always drives the plug-in).
    virtual bool ensureOutputForPlayback() = 0;
};
