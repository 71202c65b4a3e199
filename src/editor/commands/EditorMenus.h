#pragma once

#include "editor/commands/MenuEntry.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// What the File menu's enablement depends on.
struct FileMenuState
{
    int viewState = 0;   // 3 analysing, 4 results
    bool hasLoadedFile = false;
    bool projectFolderExists = false;
    bool hasStemFiles = false;
    bool hasDrumFiles = false;
    bool isStandalone = false;
    juce::Array<juce::File> recentTracks;   // newest first, as the recent list gives them
};

// The File menu's actions, carried out by the editor. New session, import and the recent
// tracks are run by the editor behind its unsaved-changes check.
class FileMenuHandler
{
public:
    virtual ~FileMenuHandler() = default;
    virtual void newSession() = 0;
    virtual void importAudioFile() = 0;
    virtual void save() = 0;
    virtual void revealTrackFolder() = 0;
    virtual void resetAllChanges() = 0;
    virtual void exportStemMix() = 0;
    virtual void exportDrumStems() = 0;
    virtual void exportDrumKit() = 0;
    virtual void exportDrumMidi() = 0;
    virtual void exportPatternMidi() = 0;
    virtual void quit() = 0;
    virtual void openRecentTrack (const juce::File& trackFolder) = 0;
};

class HelpMenuHandler
{
public:
    virtual ~HelpMenuHandler() = default;
    virtual void showQuickStart() = 0;
    virtual void openUserManual() = 0;
    virtual void openVideoTutorials() = 0;
    virtual void showWhatsNew() = 0;
    virtual void checkForUpdates() = 0;
    virtual void openSupport() = 0;
    virtual void copyDiagnostics() = 0;
    virtual void openAppDataFolder() = 0;
};

// The editor's File and Help menus: their items and enablement as plain functions of the
// state, the popup menus built from them, and the dispatch of a chosen id.
namespace EditorMenus
{
enum FileIds
{
    newSession = 1,
    importAudio = 2,
    save = 3,
    revealFolder = 4,
    resetAll = 5,
    exportStemMix = 10,
    exportDrumStems = 11,
    exportDrumKit = 12,
    exportDrumMidi = 13,
    exportPatternMidi = 14,
    quit = 99,
    firstRecent = 100,
    noRecent = 999
};

enum HelpIds
{
    quickStart = 1,
    userManual = 3,
    videoTutorials = 4,
    whatsNew = 5,
    checkUpdates = 6,
    support = 7,
    copyDiagnostics = 10,
    openAppData = 11
};

std::vector<MenuEntry> fileMenu (const FileMenuState& state);
std::vector<MenuEntry> helpMenu();

// The recent entry's text: the song's display name (from the track folder's parent),
// followed by " (<track folder>)" unless that folder is "Whole_Song"; the track folder's
// own name when the song name is empty.
juce::String recentTrackText (const juce::File& trackFolder);

// recentShown is the list the menu was built from, so ids address what the user saw.
// Returns whether the id did something.
bool dispatchFile (int id, const juce::Array<juce::File>& recentShown, FileMenuHandler& handler);
bool dispatchHelp (int id, HelpMenuHandler& handler);

juce::PopupMenu toPopupMenu (const std::vector<MenuEntry>& entries, juce::LookAndFeel* look = nullptr);

// Shows the menu under the target without blocking; onResult runs with the chosen id only
// while the owner still exists (never for a dismissed menu).
void showAsync (const std::vector<MenuEntry>& entries, juce::Component& target, juce::Component& owner,
                juce::LookAndFeel* look, std::function<void (int id)> onResult);
}
