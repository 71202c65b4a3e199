/*
 * Describes the Library menu as a flat list of entries and carries out the chosen one. The ids
 * from entries() come back through handleLibraryMenuResult, which makes sure the library folders
 * exist and then calls the matching callback, reveals a folder or starts the storage report. The
 * report is measured on a worker thread and its dialog is posted back. Most callbacks are
 * optional: some have a library function as a fallback, and for the others a missing callback
 * makes the item do nothing.
 */
#include "library/ui/LibraryMenuActions.h"
#include "core/MessagePoster.h"
#include "core/LibraryLocation.h"
#include "library/LibraryStorage.h"
#include <juce_events/juce_events.h>

LibraryMenuActions::LibraryMenuActions (DialogService& d, FileRevealer& r, Callbacks c)
    : dialogs (d)
    , revealer (r)
    , callbacks (std::move (c))
{
}

std::vector<LibraryMenuEntry> LibraryMenuActions::entries() const
{
    using K = LibraryMenuEntry::Kind;
    const auto id = [] (LibraryMenuCommand c) { return (int) c; };
    // Evaluated each time the entries are built, so a menu built after the path file appears or
    // vanishes shows the right state.
    const bool canReset = callbacks.libraryPathFileExists ? callbacks.libraryPathFileExists()
                                                          : LibraryLocation::getLibraryPathFile().existsAsFile();
    // Separators and submenu marks carry id 0, which is no command. Each start needs its matching
    // end, since nesting is expressed by order alone.
    return {
        { K::item, id (LibraryMenuCommand::rescan), "Rescan Local Library" },
        { K::item, id (LibraryMenuCommand::openLibrary), "Open Library in Explorer" },
        { K::submenuStart, 0, "Open Subfolders" },
        { K::item, id (LibraryMenuCommand::openFullMixes), "Full Mixes" },
        { K::item, id (LibraryMenuCommand::openIsolatedDrums), "Isolated Drums" },
        { K::item, id (LibraryMenuCommand::openMetronome), "Metronome Sounds" },
        { K::submenuEnd, 0, {} },
        { K::separator, 0, {} },
        { K::item, id (LibraryMenuCommand::changeFolder), "Change Library Folder..." },
        { K::item, id (LibraryMenuCommand::resetFolder), "Reset to Default Folder", canReset },
        { K::separator, 0, {} },
        { K::submenuStart, 0, "Load Custom Metronome Click" },
        { K::item, id (LibraryMenuCommand::highClick), "High Click (Beat 1)..." },
        { K::item, id (LibraryMenuCommand::lowClick), "Low Click (Beats 2-4)..." },
        { K::submenuEnd, 0, {} },
        { K::item, id (LibraryMenuCommand::storageSize), "Show Library Storage Size" },
    };
}

void LibraryMenuActions::handleLibraryMenuResult (int id)
{
    // Done before the switch because several cases build their paths from this root. It also runs
    // for id 0, a dismissed menu.
    const auto root =
        callbacks.ensureLibraryFolders ? callbacks.ensureLibraryFolders() : LibraryLocation::ensureLibraryFolders();
    // Creates the folder if needed, so an item works even when its folder has been removed. If it
    // still is not a directory, for instance because creation failed, nothing is revealed.
    const auto reveal = [this] (const juce::File& folder)
    {
        folder.createDirectory();
        if (folder.isDirectory())
            revealer.reveal (folder);
    };

    // The enum has int as its fixed underlying type, so casting an arbitrary id is well defined,
    // and ids without a case, 0 among them, fall through to default.
    switch ((LibraryMenuCommand) id)
    {
        case LibraryMenuCommand::rescan:
            // The menu asks for a full rescan, hence true.
            if (callbacks.refreshLibrary)
                callbacks.refreshLibrary (true);
            break;
        case LibraryMenuCommand::openLibrary: reveal (root); break;
        case LibraryMenuCommand::openFullMixes: reveal (root.getChildFile (LibraryLocation::fullMixesFolder)); break;
        case LibraryMenuCommand::openIsolatedDrums:
            reveal (root.getChildFile (LibraryLocation::isolatedDrumsFolder));
            break;
        case LibraryMenuCommand::openMetronome: reveal (root.getChildFile (LibraryLocation::metronomeFolder)); break;
        case LibraryMenuCommand::changeFolder:
            if (callbacks.chooseLibraryFolder)
                callbacks.chooseLibraryFolder();
            break;
        case LibraryMenuCommand::resetFolder:
            if (callbacks.resetLibraryFolder)
                callbacks.resetLibraryFolder();
            break;
        case LibraryMenuCommand::highClick:
            // Both click items share one callback; true means the high click and false the low
            // one.
            if (callbacks.chooseCustomClickFile)
                callbacks.chooseCustomClickFile (true);
            break;
        case LibraryMenuCommand::lowClick:
            if (callbacks.chooseCustomClickFile)
                callbacks.chooseCustomClickFile (false);
            break;
        case LibraryMenuCommand::storageSize: showStorageReport (root); break;
        default: break;
    }
}

void LibraryMenuActions::showStorageReport (const juce::File& root)
{
    // The worker captures only this weak reference and its own copy of root, so the menu actions
    // may be destroyed while a large library is still being measured.
    juce::WeakReference<LibraryMenuActions> weak (this);
    juce::Thread::launch (
        [weak, root]
        {
            // Both the measuring and the text building happen on the worker, which leaves only the
            // dialog for the posted call.
            const auto text = LibraryStorage::reportText (root, LibraryStorage::measureLibraryStorage (root));
            MessagePoster::postTo (
                weak,
                [text] (LibraryMenuActions& self) {
                    self.dialogs.show (
                        { MessageBoxRequest::Icon::information, "ZORVEL Library Storage", text, { "OK" } }, {});
                });
        });
}
