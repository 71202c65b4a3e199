#pragma once

#include "editor/services/DialogService.h"
#include "library/FreedesktopTrash.h"
#include "library/LibraryEntry.h"
#include "library/LibraryPreviewController.h"

// Deleting a library track: a confirmation, then the track folder goes to the trash (never
// deleted outright) and the library is rescanned. When the trash cannot take it the folder
// stays, "Delete Failed" says so and nothing is rescanned.
class LibraryTrackDeletion
{
public:
    using Trash = std::function<FreedesktopTrash::Result (const juce::File&)>;

    LibraryTrackDeletion (DialogService& dialogs, LibraryPreviewController& preview,
                          std::function<void()> deselectTables, std::function<void()> refreshLibrary, Trash trash = {});

    // Shows the prompt for the row.
    void requestDelete (const LibraryEntry& row);

    // The prompt's answer: 0 "Yes, Delete", anything else leaves the folder.
    void deleteTrackFolder (const LibraryEntry& row, int result);

    static MessageBoxRequest confirmationFor (const juce::String& name);

private:
    DialogService& dialogs;
    LibraryPreviewController& preview;
    std::function<void()> deselectTables, refreshLibrary;
    Trash trash;

    JUCE_DECLARE_WEAK_REFERENCEABLE (LibraryTrackDeletion)
};
