/*
 * Checks the File and Help menus as plain data: a state goes in, a list of MenuEntry values comes
 * out, and the chosen id is dispatched to a handler. Entries are found by text or id, so no menu
 * has to open; one test converts the list to a juce::PopupMenu and walks through it. Recording
 * handlers log one word per call, which shows that the right action ran and that no other did. Ids
 * are part of the contract: commands have fixed numbers, and recent tracks count up from 100 by
 * their position in the list.
 */
#include "editor/commands/EditorMenus.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
// A text that is not found is reported as a failure and then counted as disabled, so a renamed
// entry fails the test instead of crashing it through a null pointer.
bool enabled (const std::vector<MenuEntry>& menu, const juce::String& text)
{
    auto* e = MenuEntry::findText (menu, text);
    EXPECT_NE (e, nullptr) << text;
    return e != nullptr && e->enabled;
}

struct FileCase
{
    const char* name;
    FileMenuState state;
    // New, Import, Recent, Save, Reset, Reveal, Export
    bool expected[7];
};
}

TEST (FileMenu, EnablementFollowsTheState)
{
    const auto withFile = [] (int view, bool loaded, bool folder)
    {
        FileMenuState s;
        s.viewState = view;
        s.hasLoadedFile = loaded;
        s.projectFolderExists = folder;
        return s;
    };
    // View 4 is the only one that enables Save, Reset and Export. Save and Reset also need the
    // project folder, while Export as a whole stays open without it. During analysis, view 3,
    // everything is off except Reveal, which needs just the folder. New is off in view 0, where no
    // session exists to clear.
    const FileCase cases[]{
        { "welcome, nothing loaded", withFile (0, false, false), { false, true, true, false, false, false, false } },
        { "file dropped (state 1)", withFile (1, true, false), { true, true, true, false, false, false, false } },
        { "mode chosen (state 2)", withFile (2, true, false), { true, true, true, false, false, false, false } },
        { "analysing without folder", withFile (3, true, false), { false, false, false, false, false, false, false } },
        { "analysing with a folder", withFile (3, true, true), { false, false, false, false, false, true, false } },
        { "results with folder", withFile (4, false, true), { true, true, true, true, true, true, true } },
        { "results without folder", withFile (4, false, false), { true, true, true, false, false, false, true } },
    };
    // Same order as the columns of `expected`, because one index reads both arrays.
    const char* texts[]{ "New / Clear Session", "Import Audio File...",        "Recent Tracks", "Save",
                         "Reset All Changes",   "Reveal Current Track Folder", "Export" };

    for (const auto& c : cases)
    {
        const auto menu = EditorMenus::fileMenu (c.state);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ (enabled (menu, texts[i]), c.expected[i]) << c.name << ": " << texts[i];
    }
}

TEST (FileMenu, ExportItemsNeedTheirFiles)
{
    // The two file flags keep their default of false: the stem exports are then disabled even in
    // the results view with a folder, while the kit and MIDI exports do not depend on them.
    FileMenuState s;
    s.viewState = 4;
    s.projectFolderExists = true;
    auto menu = EditorMenus::fileMenu (s);
    EXPECT_FALSE (MenuEntry::findId (menu, EditorMenus::exportStemMix)->enabled);
    EXPECT_FALSE (MenuEntry::findId (menu, EditorMenus::exportDrumStems)->enabled);
    EXPECT_TRUE (MenuEntry::findId (menu, EditorMenus::exportDrumKit)->enabled);
    EXPECT_TRUE (MenuEntry::findId (menu, EditorMenus::exportDrumMidi)->enabled);
    EXPECT_TRUE (MenuEntry::findId (menu, EditorMenus::exportPatternMidi)->enabled);

    s.hasStemFiles = s.hasDrumFiles = true;
    // The entries were computed from the earlier state, so the menu must be built again before the
    // new flags count.
    menu = EditorMenus::fileMenu (s);
    EXPECT_TRUE (MenuEntry::findId (menu, EditorMenus::exportStemMix)->enabled);
    EXPECT_TRUE (MenuEntry::findId (menu, EditorMenus::exportDrumStems)->enabled);
}

TEST (FileMenu, QuitOnlyInTheStandaloneAndAlwaysEnabled)
{
    FileMenuState s;
    // View 3 disables the other commands, so an enabled Quit here shows that it does not follow
    // the view.
    s.viewState = 3;
    EXPECT_EQ (MenuEntry::findId (EditorMenus::fileMenu (s), EditorMenus::quit), nullptr);
    s.isStandalone = true;
    const auto menu = EditorMenus::fileMenu (s);
    auto* quit = MenuEntry::findId (menu, EditorMenus::quit);
    ASSERT_NE (quit, nullptr);
    EXPECT_TRUE (quit->enabled);
    EXPECT_EQ (quit->text, "Quit ZORVEL");
    EXPECT_EQ (menu[menu.size() - 2].kind, MenuEntry::Kind::separator);
}

TEST (FileMenu, RecentTracksShowSongAndTrackFolder)
{
    // The parent folder gives the song name, with underscores turned into spaces. Whole_Song adds
    // nothing, while another track folder follows in brackets with its underscores kept, as in "My
    // Song (Selection_2)". A folder directly below the root has no song folder above it, so its
    // own name is used unchanged.
    const juce::File lib ("/library/Full_Mixes");
    EXPECT_EQ (EditorMenus::recentTrackText (lib.getChildFile ("My_Song/Whole_Song")), "My Song");
    EXPECT_EQ (EditorMenus::recentTrackText (lib.getChildFile ("My_Song/Selection_2")), "My Song (Selection_2)");
    EXPECT_EQ (EditorMenus::recentTrackText (juce::File ("/Whole_Song")), "Whole_Song");

    FileMenuState s;
    s.recentTracks = { lib.getChildFile ("A/Whole_Song"), lib.getChildFile ("B/take") };
    const auto menu = EditorMenus::fileMenu (s);
    // Ids are 100 plus the index in recentTracks, so the second entry is 101.
    EXPECT_EQ (MenuEntry::findId (menu, 100)->text, "A");
    EXPECT_EQ (MenuEntry::findId (menu, 101)->text, "B (take)");
}

TEST (FileMenu, EmptyRecentListShowsADisabledLine)
{
    const auto menu = EditorMenus::fileMenu ({});
    // The placeholder has an id of its own, apart from the range that starts at 100, and being
    // disabled it cannot be chosen.
    auto* none = MenuEntry::findId (menu, EditorMenus::noRecent);
    ASSERT_NE (none, nullptr);
    EXPECT_EQ (none->text, "No recent tracks");
    EXPECT_FALSE (none->enabled);
}

namespace
{
struct RecordingFileHandler : FileMenuHandler
{
    juce::StringArray calls;
    void newSession() override { calls.add ("new"); }
    void importAudioFile() override { calls.add ("import"); }
    void save() override { calls.add ("save"); }
    void revealTrackFolder() override { calls.add ("reveal"); }
    void resetAllChanges() override { calls.add ("resetAll"); }
    void exportStemMix() override { calls.add ("stems4"); }
    void exportDrumStems() override { calls.add ("drums9"); }
    void exportDrumKit() override { calls.add ("kit"); }
    void exportDrumMidi() override { calls.add ("midi"); }
    void exportPatternMidi() override { calls.add ("patterns"); }
    void quit() override { calls.add ("quit"); }
    // The file name is logged as well, so that a test can tell which of the recent entries was
    // opened.
    void openRecentTrack (const juce::File& f) override { calls.add ("recent:" + f.getFileName()); }
};

struct RecordingHelpHandler : HelpMenuHandler
{
    juce::StringArray calls;
    void showQuickStart() override { calls.add ("quick"); }
    void openUserManual() override { calls.add ("manual"); }
    void openVideoTutorials() override { calls.add ("videos"); }
    void showWhatsNew() override { calls.add ("news"); }
    void checkForUpdates() override { calls.add ("updates"); }
    void openSupport() override { calls.add ("support"); }
    void copyDiagnostics() override { calls.add ("diag"); }
    void openAppDataFolder() override { calls.add ("appdata"); }
};
}

TEST (FileMenu, IdsDispatchToTheirActions)
{
    // The ids are written as numbers instead of the EditorMenus names, so renumbering a command
    // fails here.
    const std::pair<int, const char*> table[]{ { 1, "new" },      { 2, "import" },    { 3, "save" },    { 4, "reveal" },
                                               { 5, "resetAll" }, { 10, "stems4" },   { 11, "drums9" }, { 12, "kit" },
                                               { 13, "midi" },    { 14, "patterns" }, { 99, "quit" } };
    for (auto [id, call] : table)
    {
        // A new handler for each id: comparing the whole list then also catches a second, unwanted
        // call.
        RecordingFileHandler h;
        EXPECT_TRUE (EditorMenus::dispatchFile (id, {}, h));
        EXPECT_EQ (h.calls, juce::StringArray (call)) << id;
    }
    RecordingFileHandler h;
    // A JUCE popup menu returns 0 when it is dismissed. 100 would be the first recent track, but
    // the list passed in is empty, so it is refused like an unknown id.
    for (int id : { 0, 6, 98, 999, 100 })
        EXPECT_FALSE (EditorMenus::dispatchFile (id, {}, h)) << id;
    EXPECT_TRUE (h.calls.isEmpty());
}

TEST (FileMenu, RecentIdsOpenTheEntryThatWasShown)
{
    // The list the menu was built from, even when the file changed since.
    const juce::Array<juce::File> shown{ juce::File ("/lib/A/one"), juce::File ("/lib/B/two") };
    RecordingFileHandler h;
    // 101 minus 100 is index 1, the second file; 102 would be index 2, past the end, and is
    // refused without a call.
    EXPECT_TRUE (EditorMenus::dispatchFile (101, shown, h));
    EXPECT_FALSE (EditorMenus::dispatchFile (102, shown, h));
    EXPECT_EQ (h.calls, juce::StringArray ("recent:two"));
}

TEST (HelpMenu, ItemsInOrderAllEnabledAndDispatched)
{
    const auto menu = EditorMenus::helpMenu();
    juce::StringArray texts;
    // Separators become "-", so a single string comparison covers order, wording and grouping.
    for (const auto& e : menu)
        texts.add (e.kind == MenuEntry::Kind::separator ? "-" : e.text);
    EXPECT_EQ (texts.joinIntoString ("|"),
               "Quick Start Guide|Online User Manual|Video Tutorials|-|What's New / Release Notes...|"
               "Check for Updates...|-|Diagnostics & Logs|Report a Bug / Contact Support");

    // Eight ids stand against seven titles at the top level, so findId() must also look inside
    // submenus to find them all.
    const std::pair<int, const char*> table[]{ { 1, "quick" },   { 3, "manual" },  { 4, "videos" }, { 5, "news" },
                                               { 6, "updates" }, { 7, "support" }, { 10, "diag" },  { 11, "appdata" } };
    for (auto [id, call] : table)
    {
        ASSERT_NE (MenuEntry::findId (menu, id), nullptr) << id;
        EXPECT_TRUE (MenuEntry::findId (menu, id)->enabled);
        RecordingHelpHandler h;
        EXPECT_TRUE (EditorMenus::dispatchHelp (id, h));
        EXPECT_EQ (h.calls, juce::StringArray (call));
    }
    RecordingHelpHandler h;
    // Help ids are a separate set from the File ids: 1 means something else in each menu, and 2,
    // valid in the File menu, has no action here.
    EXPECT_FALSE (EditorMenus::dispatchHelp (2, h));
}

TEST (FileMenu, PopupMenuCarriesIdsAndEnablement)
{
    FileMenuState s;
    s.viewState = 1;
    s.hasLoadedFile = true;
    auto popup = EditorMenus::toPopupMenu (EditorMenus::fileMenu (s));
    std::map<int, bool> items;
    juce::StringArray submenus;
    // The second argument makes the iterator descend into submenus, so the nested items are
    // collected too.
    for (juce::PopupMenu::MenuItemIterator it (popup, true); it.next();)
    {
        auto& item = it.getItem();
        // A submenu's title is not a command and is recorded by its text; separators carry id 0
        // and are left out.
        if (item.subMenu != nullptr)
            submenus.add (item.text);
        else if (item.itemID != 0)
            items[item.itemID] = item.isEnabled;
    }
    // View 1 with a loaded file gives the same answers as that row of the enablement table: New
    // and Import on, Save off.
    EXPECT_TRUE (items[1]);
    EXPECT_TRUE (items[2]);
    EXPECT_FALSE (items[3]);
    EXPECT_FALSE (items[999]);
    EXPECT_TRUE (submenus.contains ("Recent Tracks"));
    EXPECT_TRUE (submenus.contains ("Export"));
}
