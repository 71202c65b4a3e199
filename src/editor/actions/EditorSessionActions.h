#pragma once

#include "editor/actions/SessionActions.h"

class TessikAudioProcessorEditor;

// The panels' share of the session commands, carried out on the editor's panels.
class EditorSessionActions final : public SessionActions
{
public:
    explicit EditorSessionActions (TessikAudioProcessorEditor& e)
        : editor (e)
    {
    }

    void clearPanelsForNewSession() override;
    void resetPanelsToDefaults() override;

private:
    TessikAudioProcessorEditor& editor;
};
