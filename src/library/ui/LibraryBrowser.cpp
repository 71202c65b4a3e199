/*
 * Joins the library's two tables with the preview, the deletion and the background scan, and
 * routes events between them. A refresh shows the rows at hand at once and ends any preview; rows
 * from the scan arrive later through the refresher's callbacks and go straight to the view, so a
 * preview started meanwhile plays on. Mouse presses are offered to the play icons first and then
 * decide whether a preview ends.
 */
#include "library/ui/LibraryBrowser.h"

// The member order in the class matters: preview is built from parts of view, and deletion from
// preview, so view must come first and preview second.
LibraryBrowser::LibraryBrowser (EditorServices& services, LibraryPreviewController::Player player, Options options)
    : view (options.scrollbarLookAndFeel, options.mouseListener)
    , preview (
          view.fullMixesModel.previewState, view.isolatedDrumsModel.previewState, std::move (player),
          [this] { view.repaintTables(); }, std::move (options.runner))
    , deletion (
          services.dialogs, preview, [this] { view.deselectAll(); },
          [this]
          {
              // Tested when a deletion asks for a refresh, so onRefreshLibrary can be set after
              // construction. With neither a handler nor an earlier root, nothing is rescanned.
              if (onRefreshLibrary)
                  onRefreshLibrary();
              else if (lastRoot != juce::File())
                  refreshLibrary (lastRoot, false);
          },
          std::move (options.trash))
    , refresher (options.cache != nullptr ? *options.cache : getLibraryCache())
    , dialogs (services.dialogs)
{
    // Calls setRows and not showRows, because showRows would stop a preview each time scan results
    // came in.
    refresher.onScanResult = [this] (LibraryRows fullMixes, LibraryRows isolatedDrums)
    { view.setRows (std::move (fullMixes), std::move (isolatedDrums)); };
    refresher.onScanProgress = refresher.onScanResult;
    refresher.onIndexUnreadable = [this] (const juce::String& message)
    {
        // A repeated scan that fails with the same message stays silent; a different message is
        // shown.
        if (message == shownIndexError)
            return;
        shownIndexError = message;
        MessageBoxRequest request;
        request.icon = MessageBoxRequest::Icon::warning;
        request.title = "Library Index Not Read";
        request.message =
            message + "\n\nThe library is listed from its track folders; the index file is left as it is.";
        request.buttons = { "OK" };
        dialogs.show (request, [] (int) {});
    };
    for (auto* model : { &view.fullMixesModel, &view.isolatedDrumsModel })
    {
        model->onOpen = [this] (const juce::File& folder)
        {
            if (onOpen)
                onOpen (folder);
        };
        model->onPreview = [this] (const juce::File& folder, const juce::String& name, bool play)
        { preview.setLibraryPreview (folder, name, play); };
    }
}

void LibraryBrowser::refreshLibrary (const juce::File& root, bool fullRescan)
{
    // Remembered first, as the rescan after a deletion falls back on this root.
    lastRoot = root;
    LibraryRows fullMixes, isolatedDrums;
    refresher.refreshLibrary (root, fullRescan, fullMixes, isolatedDrums);
    showRows (std::move (fullMixes), std::move (isolatedDrums));
}

void LibraryBrowser::showRows (LibraryRows fullMixes, LibraryRows isolatedDrums)
{
    // A preview still being looked for counts as well, or it could start after its rows were
    // replaced.
    if (isPreviewing() || preview.isSearching())
        preview.stopAll();
    view.setRows (std::move (fullMixes), std::move (isolatedDrums));
}

bool LibraryBrowser::handleMousePress (const juce::MouseEvent& e)
{
    if (view.handleLibraryPreviewClick (e))
        return true;
    // Inside a table the selection decides: another row stops the preview, the same row keeps it.
    for (auto* table : { &view.fullMixesTable, &view.isolatedDrumsTable })
        if (e.eventComponent == table || table->isParentOf (e.eventComponent))
            return false;
    // Reached only for presses outside both tables. The press is still reported as unhandled, so
    // whatever was clicked can act on it.
    if (isPreviewing() || preview.isSearching())
    {
        preview.stopAll();
        view.deselectAll();
    }
    return false;
}

void LibraryBrowser::deleteSelectedTrack (bool fullMixesTable)
{
    auto& table = fullMixesTable ? view.fullMixesTable : view.isolatedDrumsTable;
    auto& model = fullMixesTable ? view.fullMixesModel : view.isolatedDrumsModel;
    // No selection gives -1, and the upper bound guards against a selection beyond the current
    // rows; neither asks for a deletion.
    const auto row = table.getSelectedRow();
    if (row >= 0 && row < (int) model.rows.size())
        deletion.requestDelete (model.rows[(size_t) row]);
}
