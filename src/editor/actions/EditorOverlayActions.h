#pragma once

#include "editor/actions/OverlayActions.h"

class TessikAudioProcessorEditor;

// The header's pages, shown by the editor's overlay host.
class EditorOverlayActions final : public OverlayActions
{
public:
    explicit EditorOverlayActions (TessikAudioProcessorEditor& e)
        : editor (e)
    {
    }

    void openSettings() override;
    void openAbout() override;
    void toggleNotifications() override;

private:
    TessikAudioProcessorEditor& editor;
};
