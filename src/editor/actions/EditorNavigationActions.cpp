/*
 * Passes each menu, tab and start-step request straight to the matching editor method and keeps
 * nothing but a reference to the editor, which must outlive this object.
 */
#include "editor/actions/EditorNavigationActions.h"
#include "editor/TessikAudioProcessorEditor.h"

void EditorNavigationActions::showFileMenu (juce::Component& anchor)
{
    editor.showFileMenu (anchor);
}

void EditorNavigationActions::showLibraryMenu (juce::Component& anchor)
{
    editor.showLibraryMenu (anchor);
}

void EditorNavigationActions::showHelpMenu (juce::Component& anchor)
{
    editor.showHelpMenu (anchor);
}

void EditorNavigationActions::selectTab (EditorTab tab)
{
    editor.selectTab (tab);
}

void EditorNavigationActions::selectSubTab (DrumSubTab subTab)
{
    editor.selectSubTab (subTab);
}

void EditorNavigationActions::chooseAnalysisMode (bool drumsOnly)
{
    // The flag becomes one of the editor's two string keys, so both spellings must match the ones
    // chooseAudioType expects.
    editor.chooseAudioType (drumsOnly ? "DRUMS_ONLY" : "FULL_MIX");
}

void EditorNavigationActions::startAnalysis()
{
    editor.startAnalysis();
}

void EditorNavigationActions::browseForAudioFile()
{
    editor.openAudioFileChooser();
}
