#pragma once

namespace juce
{
class File;
class String;
}

// What the library tables and the library menu ask of the editor.
class LibraryActions
{
public:
    virtual ~LibraryActions() = default;

    // A row's track folder as the current session, behind the unsaved-changes check; nothing
    // while an analysis runs.
    virtual void openTrack (const juce::File& trackFolder) = 0;
    // The tables read the library again (a full rescan ignores the index).
    virtual void refreshLibrary (bool fullRescan) = 0;
    // A table's trash icon: asks, then moves the selected track to the trash.
    virtual void deleteSelectedTrack (bool fullMixesTable) = 0;
    // After the library root moved: the tables list it, the clicks come from it, a box says where.
    virtual void libraryRootChanged (const juce::String& title, const juce::String& message) = 0;
};
