#include "editor/actions/EditorLibraryActions.h"
#include "editor/TessikAudioProcessorEditor.h"

void EditorLibraryActions::openTrack (const juce::File& trackFolder)
{
    editor.openLibraryTrack (trackFolder);
}

void EditorLibraryActions::refreshLibrary (bool fullRescan)
{
    editor.refreshLibrary (fullRescan);
}

void EditorLibraryActions::deleteSelectedTrack (bool fullMixesTable)
{
    // The tables are not shown with the results, and a page over the editor takes the press.
    if (editor.getModel().getScreen() == EditorScreen::results || editor.overlays == nullptr
        || editor.overlays->isAnyOverlayVisible())
        return;
    editor.getWelcomePage().library().deleteSelectedTrack (fullMixesTable);
}

void EditorLibraryActions::libraryRootChanged (const juce::String& title, const juce::String& message)
{
    editor.libraryRootChanged (title, message);
}
