#pragma once

#include "editor/services/DialogService.h"
#include "editor/services/FileRevealer.h"
#include <functional>
#include <vector>

// The ids of the Library menu's items, in display order.
enum class LibraryMenuCommand : int
{
    rescan = 1,
    openLibrary = 2,
    changeFolder = 3,
    resetFolder = 4,
    storageSize = 5,
    openFullMixes = 10,
    openIsolatedDrums = 11,
    openMetronome = 12,
    highClick = 20,
    lowClick = 21
};

// One entry of the menu: an item, a separator, or the start and end of a submenu.
struct LibraryMenuEntry
{
    enum class Kind
    {
        item,
        separator,
        submenuStart,
        submenuEnd
    };
    Kind kind = Kind::item;
    int id = 0;
    juce::String text;
    bool enabled = true;
};

// What the Library menu does; the menu itself is built from entries().
class LibraryMenuActions
{
public:
    struct Callbacks
    {
        std::function<juce::File()> libraryRoot;
        std::function<juce::File()> ensureLibraryFolders;   // returns the root
        std::function<void (bool fullRescan)> refreshLibrary;
        std::function<void()> chooseLibraryFolder;
        std::function<void()> resetLibraryFolder;
        std::function<void (bool highClick)> chooseCustomClickFile;
        std::function<bool()> libraryPathFileExists;
    };

    LibraryMenuActions (DialogService& dialogs, FileRevealer& revealer, Callbacks callbacks);

    // The menu in display order; "Reset to Default Folder" is enabled only while the
    // library path file exists.
    std::vector<LibraryMenuEntry> entries() const;

    // The menu's result (0 when dismissed): the library folders are ensured first in
    // every case, then the item's action runs.
    void handleLibraryMenuResult (int id);

    // Measures the library on a worker thread; the box follows on the message thread.
    void showStorageReport (const juce::File& root);

private:
    DialogService& dialogs;
    FileRevealer& revealer;
    Callbacks callbacks;

    JUCE_DECLARE_WEAK_REFERENCEABLE (LibraryMenuActions)
};
