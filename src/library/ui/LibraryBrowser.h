#pragma once

#include "editor/services/EditorServices.h"
#include "library/LibraryRefresher.h"
#include "library/ui/LibraryTrackDeletion.h"
#include "library/ui/LibraryTablesView.h"

// Everything of the library the welcome view needs, in one member of the editor: the two
// tables, the preview of a track's source audio and the deletion of a track. The editor
// places `view`, forwards its mouse presses, frames and refreshed rows, and opens tracks
// through onOpen.
class LibraryBrowser
{
public:
    struct Options
    {
        juce::LookAndFeel* scrollbarLookAndFeel = nullptr;
        juce::MouseListener* mouseListener = nullptr;        // added to both tables and their children
        LibraryTrackDeletion::Trash trash;                   // the freedesktop trash by default
        LibraryPreviewController::BackgroundRunner runner;   // detached threads by default
        LibraryCache* cache = nullptr;                       // the process-wide cache by default
    };

    LibraryBrowser (EditorServices& services, LibraryPreviewController::Player player, Options options);
    LibraryBrowser (EditorServices& services, LibraryPreviewController::Player player)
        : LibraryBrowser (services, std::move (player), Options{})
    {
    }

    LibraryTablesView view;

    // A double click on a row (the editor runs its unsaved-changes check, then loads).
    std::function<void (const juce::File& trackFolder)> onOpen;
    // Called after a deletion to rescan the library; by default refreshLibrary (false) on
    // the last root refreshed.
    std::function<void()> onRefreshLibrary;

    // Ends any preview, shows the rows the cache holds for the root at once and starts a
    // scan whose rows replace them when it ends (a newer refresh drops an older scan).
    void refreshLibrary (const juce::File& root, bool fullRescan);

    // New rows from a refresh: any preview ends.
    void showRows (LibraryRows fullMixes, LibraryRows isolatedDrums);

    // The editor's mouse press anywhere: a press on a play icon previews (true); a press
    // outside the tables while a preview plays or is looked for ends it and deselects both.
    bool handleMousePress (const juce::MouseEvent& e);

    // The delete icon of a table: asks, then moves the selected track to the trash.
    void deleteSelectedTrack (bool fullMixesTable);

    // Every frame of the editor's timer.
    void timerTick() { preview.timerTick(); }

    bool isPreviewing() const
    {
        return view.fullMixesModel.previewState.previewing || view.isolatedDrumsModel.previewState.previewing;
    }

    LibraryPreviewController preview;
    LibraryTrackDeletion deletion;
    LibraryRefresher refresher;

private:
    juce::File lastRoot;
    DialogService& dialogs;
    juce::String shownIndexError;   // the index failure last told, so a refresh does not repeat it
};
