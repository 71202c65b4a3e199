#pragma once

#include "editor/actions/TempoActions.h"

class TessikAudioProcessorEditor;

// A new beat grid reaches the drum editor: its tempo, grid and offset, so the ruler, the
// bar ranges, the snapping and the MIDI exports work on the grid the user now hears.
class EditorTempoActions final : public TempoActions
{
public:
    explicit EditorTempoActions (TessikAudioProcessorEditor& e)
        : editor (e)
    {
    }

    void beatGridRebuilt() override;
    void gridDragged (double pivot) override;
    void tempoEdited() override;
    void matchPressed() override;
    void dynamicGridToggled (bool on) override;
    void resetGridPressed() override;

private:
    TessikAudioProcessorEditor& editor;
};
