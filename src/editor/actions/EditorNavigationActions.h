#pragma once

#include "editor/actions/NavigationActions.h"

class TessikAudioProcessorEditor;

// The header's menus and tabs and the welcome screens' steps, carried out on the editor.
class EditorNavigationActions final : public NavigationActions
{
public:
    explicit EditorNavigationActions (TessikAudioProcessorEditor& e)
        : editor (e)
    {
    }

    void showFileMenu (juce::Component& anchor) override;
    void showLibraryMenu (juce::Component& anchor) override;
    void showHelpMenu (juce::Component& anchor) override;
    void selectTab (EditorTab tab) override;
    void selectSubTab (DrumSubTab subTab) override;
    void chooseAnalysisMode (bool drumsOnly) override;
    void startAnalysis() override;
    void browseForAudioFile() override;

private:
    TessikAudioProcessorEditor& editor;
};
