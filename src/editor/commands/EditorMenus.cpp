/*
 * Builds the File and Help menus as plain MenuEntry lists, turns such a list into a JUCE popup,
 * and routes the chosen id to a handler method. A caller builds the list from the current state,
 * passes it to showAsync, and hands the id it gets back to the dispatch function of the same menu.
 * The recent tracks link the two ends: their ids are positions in the list, so the dispatch needs
 * the same array the menu was built from.
 */
#include "editor/commands/EditorMenus.h"
#include "library/SongNames.h"

namespace EditorMenus
{
juce::String recentTrackText (const juce::File& trackFolder)
{
    const auto folderName = trackFolder.getFileName();
    // The folder layout is song/track, so the parent's name is the song. A song name "Intro" with
    // the track folder "Take2" reads "Intro (Take2)", and with "Whole_Song" just "Intro".
    const auto song = cleanSongName (trackFolder.getParentDirectory().getFileName());
    if (song.isEmpty())
        return folderName;
    return folderName == "Whole_Song" ? song : song + " (" + folderName + ")";
}

std::vector<MenuEntry> fileMenu (const FileMenuState& s)
{
    const bool analysing = s.viewState == 3;
    const bool results = s.viewState == 4;
    // The results view counts as loaded even when the file flag is off, so the session can still
    // be cleared from there.
    const bool loaded = results || s.hasLoadedFile;
    const bool folder = s.projectFolderExists;

    std::vector<MenuEntry> recent;
    // The position is coded into the id: the first track gets 100, the third 102. dispatchFile
    // subtracts firstRecent to get back to the array.
    for (int i = 0; i < s.recentTracks.size(); ++i)
        recent.push_back (MenuEntry::item (recentTrackText (s.recentTracks[i]), firstRecent + i, true));
    // A disabled placeholder fills the submenu when there are no tracks; it can't be picked, and
    // its id has no case in dispatchFile.
    if (recent.empty())
        recent.push_back (MenuEntry::item ("No recent tracks", noRecent, false));

    // The two stem exports also need their files on disk as reported by the state; the others need
    // just the results view. The Export submenu itself is disabled outside that view.
    std::vector<MenuEntry> exports{ MenuEntry::item ("4-Stem Mix (WAV)...", exportStemMix, results && s.hasStemFiles),
                                    MenuEntry::item ("9 Drum Stems (WAV)...", exportDrumStems,
                                                     results && s.hasDrumFiles),
                                    MenuEntry::item ("Extracted Drum Kit (WAV)...", exportDrumKit, results),
                                    MenuEntry::separator(),
                                    MenuEntry::item ("Full Drum MIDI (.mid)...", exportDrumMidi, results),
                                    MenuEntry::item ("Pattern Sequencer (.mid)...", exportPatternMidi, results) };

    std::vector<MenuEntry> menu{ MenuEntry::item ("New / Clear Session", newSession, ! analysing && loaded),
                                 MenuEntry::item ("Import Audio File...", importAudio, ! analysing),
                                 MenuEntry::submenu ("Recent Tracks", ! analysing, std::move (recent)),
                                 MenuEntry::separator(),
                                 MenuEntry::item ("Save", save, results && folder),
                                 MenuEntry::item ("Reset All Changes", resetAll, results && folder),
                                 MenuEntry::item ("Reveal Current Track Folder", revealFolder, folder),
                                 MenuEntry::separator(),
                                 MenuEntry::submenu ("Export", results, std::move (exports)) };

    // Quit belongs to the standalone app; a plug-in lives in its host's process and must not offer
    // to end it.
    if (s.isStandalone)
    {
        menu.push_back (MenuEntry::separator());
        menu.push_back (MenuEntry::item ("Quit ZORVEL", quit, true));
    }
    return menu;
}

std::vector<MenuEntry> helpMenu()
{
    return { MenuEntry::item ("Quick Start Guide", quickStart, true),
             MenuEntry::item ("Online User Manual", userManual, true),
             MenuEntry::item ("Video Tutorials", videoTutorials, true),
             MenuEntry::separator(),
             MenuEntry::item ("What's New / Release Notes...", whatsNew, true),
             MenuEntry::item ("Check for Updates...", checkUpdates, true),
             MenuEntry::separator(),
             MenuEntry::submenu ("Diagnostics & Logs", true,
                                 { MenuEntry::item ("Copy System Info to Clipboard", copyDiagnostics, true),
                                   MenuEntry::item ("Open App Data / Config Folder", openAppData, true) }),
             MenuEntry::item ("Report a Bug / Contact Support", support, true) };
}

bool dispatchFile (int id, const juce::Array<juce::File>& recentShown, FileMenuHandler& h)
{
    switch (id)
    {
        case newSession: h.newSession(); return true;
        case importAudio: h.importAudioFile(); return true;
        case save: h.save(); return true;
        case revealFolder: h.revealTrackFolder(); return true;
        case resetAll: h.resetAllChanges(); return true;
        case exportStemMix: h.exportStemMix(); return true;
        case exportDrumStems: h.exportDrumStems(); return true;
        case exportDrumKit: h.exportDrumKit(); return true;
        case exportDrumMidi: h.exportDrumMidi(); return true;
        case exportPatternMidi: h.exportPatternMidi(); return true;
        case quit: h.quit(); return true;
        default: break;
    }
    // Ids without a case above are tried as recent tracks. With three tracks shown, 102 opens
    // index 2, while 103 and the placeholder's 999 fall past the end and return false.
    const int index = id - firstRecent;
    // The lower bound matters as much as the upper one: an unused id such as 7 would otherwise
    // give a negative index.
    if (id >= firstRecent && index < recentShown.size())
    {
        h.openRecentTrack (recentShown[index]);
        return true;
    }
    return false;
}

// Help ids overlap the File ids (1 is Quick Start here and New Session there), so an id must go to
// the dispatch of the menu it came from.
bool dispatchHelp (int id, HelpMenuHandler& h)
{
    switch (id)
    {
        case quickStart: h.showQuickStart(); return true;
        case userManual: h.openUserManual(); return true;
        case videoTutorials: h.openVideoTutorials(); return true;
        case whatsNew: h.showWhatsNew(); return true;
        case checkUpdates: h.checkForUpdates(); return true;
        case support: h.openSupport(); return true;
        case copyDiagnostics: h.copyDiagnostics(); return true;
        case openAppData: h.openAppDataFolder(); return true;
        default: return false;
    }
}

juce::PopupMenu toPopupMenu (const std::vector<MenuEntry>& entries, juce::LookAndFeel* look)
{
    juce::PopupMenu menu;
    // The look is set on this menu and passed down the recursion, so submenus are drawn the same
    // way. A null look leaves JUCE's default in place.
    if (look != nullptr)
        menu.setLookAndFeel (look);
    for (const auto& e : entries)
    {
        switch (e.kind)
        {
            case MenuEntry::Kind::separator: menu.addSeparator(); break;
            case MenuEntry::Kind::item: menu.addItem (e.id, e.text, e.enabled); break;
            // Children keep their own ids, so a choice inside a submenu reaches the same result
            // callback as one at the top level.
            case MenuEntry::Kind::submenu: menu.addSubMenu (e.text, toPopupMenu (e.children, look), e.enabled); break;
        }
    }
    return menu;
}

void showAsync (const std::vector<MenuEntry>& entries, juce::Component& target, juce::Component& owner,
                juce::LookAndFeel* look, std::function<void (int)> onResult)
{
    // The menu may outlive the editor that opened it. The safe pointer turns null when the owner
    // is deleted, and the callback checks it before calling into the owner's code.
    juce::Component::SafePointer<juce::Component> safeOwner (&owner);
    toPopupMenu (entries, look)
        .showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target),
                        [safeOwner, onResult] (int id)
                        {
                            // JUCE reports 0 for a menu closed without a choice.
                            if (id != 0 && safeOwner != nullptr && onResult)
                                onResult (id);
                        });
}
}
