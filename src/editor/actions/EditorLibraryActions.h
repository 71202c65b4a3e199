#pragma once

#include "editor/actions/LibraryActions.h"

class TessikAudioProcessorEditor;

// The library tables' and the library menu's requests, carried out on the editor.
class EditorLibraryActions final : public LibraryActions
{
public:
    explicit EditorLibraryActions (TessikAudioProcessorEditor& e)
        : editor (e)
    {
    }

    void openTrack (const juce::File& trackFolder) override;
    void refreshLibrary (bool fullRescan) override;
    void deleteSelectedTrack (bool fullMixesTable) override;
    void libraryRootChanged (const juce::String& title, const juce::String& message) override;

private:
    TessikAudioProcessorEditor& editor;
};
