#pragma once

#include "editor/actions/DeviceActions.h"

class StandaloneAudioHost;
class TessikAudioProcessorEditor;

class EditorDeviceActions final : public DeviceActions
{
public:
    explicit EditorDeviceActions (TessikAudioProcessorEditor& e)
        : editor (e)
    {
    }

    void openAudioSettings() override;
    bool ensureOutputForPlayback() override;

    // The standalone window around the editor; null in a plug-in.
    static StandaloneAudioHost* hostOf (TessikAudioProcessorEditor& editor);

private:
    TessikAudioProcessorEditor& editor;
};
