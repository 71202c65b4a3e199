/*
 * Removes a track folder after a confirmation: requestDelete shows the prompt, its answer reaches
 * deleteTrackFolder, and a successful trash call leads to deselecting and a posted refresh. A
 * failed one ends in a dialog with the selection untouched.
 */
#include "library/ui/LibraryTrackDeletion.h"
#include "core/MessagePoster.h"

LibraryTrackDeletion::LibraryTrackDeletion (DialogService& d, LibraryPreviewController& p,
                                            std::function<void()> deselect, std::function<void()> refresh, Trash t)
    : dialogs (d)
    , preview (p)
    , deselectTables (std::move (deselect))
    , refreshLibrary (std::move (refresh))
    , trash (std::move (t))
{
    // deleteTrackFolder calls trash without a check, so an empty argument is replaced here.
    if (! trash)
        trash = [] (const juce::File& f) { return FreedesktopTrash::moveToTrash (f); };
}

MessageBoxRequest LibraryTrackDeletion::confirmationFor (const juce::String& name)
{
    // Button order matters: deleteTrackFolder takes index 0 as consent.
    return { MessageBoxRequest::Icon::warning,
             "Delete " + name + "?",
             "Are you sure you want to completely delete '" + name
                 + "' and its stems from your computer? This cannot be undone.",
             { "Yes, Delete", "Cancel" } };
}

void LibraryTrackDeletion::requestDelete (const LibraryEntry& row)
{
    // The answer may come after this object or the caller's row is gone, hence the weak reference
    // and the copied row.
    juce::WeakReference<LibraryTrackDeletion> weak (this);
    dialogs.show (confirmationFor (row.name),
                  [weak, row] (int answer)
                  {
                      if (auto* self = weak.get())
                          self->deleteTrackFolder (row, answer);
                  });
}

void LibraryTrackDeletion::deleteTrackFolder (const LibraryEntry& row, int result)
{
    if (result != 0)
        return;
    // Previews stop before the folder moves, and only after consent, so Cancel leaves playback
    // alone.
    preview.stopAll();

    // A row with an empty folder path never reaches the trash function.
    const auto outcome = row.trackFolder != juce::File() ? trash (row.trackFolder) : FreedesktopTrash::Result{};
    if (! outcome.ok)
    {
        dialogs.show ({ MessageBoxRequest::Icon::warning,
                        "Delete Failed",
                        "Could not move '" + row.name
                            + "' to Trash. Please close any files open inside the folder and try again.",
                        { "OK" } },
                      {});
        return;
    }
    if (deselectTables)
        deselectTables();
    juce::WeakReference<LibraryTrackDeletion> weak (this);
    MessagePoster::postTo (weak,
                           [] (LibraryTrackDeletion& self)
                           {
                               if (self.refreshLibrary)
                                   self.refreshLibrary();
                           });
}
