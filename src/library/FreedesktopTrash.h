#pragma once

#include <juce_core/juce_core.h>

// Moving files and folders to the desktop's trash the way file managers do it: the item
// is renamed into <trash>/files and a <trash>/info/<name>.trashinfo records where it came
// from and when, so "Restore" works. The home trash is used when the item is on the same
// file system; otherwise the file system's own <top>/.Trash-<uid>. When the home trash
// itself cannot be used the deletion is refused. Nothing is ever copied
// and deleted: when no trash can take the item by a rename, the item stays where it is.
// A symbolic link is moved as the link, never what it points to.
namespace FreedesktopTrash
{
struct Result
{
    bool ok = false;
    juce::File trashedItem;   // where the item went
    juce::File infoFile;
    juce::String error;
};

// $XDG_DATA_HOME/Trash, or ~/.local/share/Trash when XDG_DATA_HOME is not an
// absolute path.
juce::File homeTrash();

// homeTrash by default; tests pass their own. Top-directory trashes are used only
// with the default.
Result moveToTrash (const juce::File& item);
Result moveToTrash (const juce::File& item, const juce::File& trashRoot, bool allowTopDirectoryTrash = false);

// The Path= value: the path with every byte outside A-Z a-z 0-9 - _ . ~ / as %XX.
juce::String escapePath (const juce::String& path);
}
