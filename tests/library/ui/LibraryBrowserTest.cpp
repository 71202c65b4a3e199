/*
 * Drives the library browser without a window: previewing a song, deleting a track, and filling
 * the tables from a scan of folders on disk. Callbacks and options stand in for the player, the
 * job runner and the trash, so their effects can be counted and stay inside the sandbox.
 * Background work reports back through the message loop, which the tests must run by hand before
 * they look at the results. Tests that start real workers also join them before their local
 * objects go away.
 */
#include "core/WorkerRegistry.h"
#include "support/FakeEditorServices.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include "library/ui/LibraryBrowser.h"
#include <gtest/gtest.h>
#include <deque>

namespace
{
// The position is in the component's own coordinates, and the event carries no buttons or modifier
// keys.
juce::MouseEvent pressAt (juce::Component& c, juce::Point<float> p)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 1.0f, 0, 0, 0, 0, &c, &c, now, p,
                             now, 1, false);
}

// Runs the message loop for 20 ms so that callbacks posted to the message thread are delivered;
// without it they would wait in the queue.
void pump()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}
}

TEST (LibraryBrowser, PreviewFromTheIconThenAPressElsewhereStopsAndDeselects)
{
    TestSandbox box;
    FakeEditorServices fake;
    auto services = fake.services();
    juce::Array<juce::File> played;
    int stops = 0;
    // Jobs are kept here instead of run, so the test decides when the work happens. A deque keeps
    // references to its elements valid while more are added at the back, so the running front job
    // may queue another.
    std::deque<std::function<void()>> jobs;
    LibraryBrowser::Options options;
    options.runner = [&] (std::function<void()> j) { jobs.push_back (std::move (j)); };
    LibraryBrowser browser (
        services, { [&] (const juce::File& f) { played.add (f); }, [&] { ++stops; }, [] { return true; } }, options);
    // The table needs a size before cell positions mean anything.
    browser.view.setBounds (0, 0, 1200, 300);

    LibraryRows rows;
    for (int i = 0; i < 3; ++i)
    {
        LibraryEntry e;
        e.number = juce::String (i + 1);
        e.name = "Song " + juce::String (i);
        e.trackFolder = box.file ("lib/Full_Mixes/Song " + juce::String (i) + "/track_01");
        e.trackFolder.createDirectory();
        // The audio file carries the entry's name inside its track folder; the preview is later
        // expected to play exactly that file.
        TestAudio::write (e.trackFolder.getChildFile (e.name + ".wav"), TestAudio::sine (220, 0.1, 44100), 44100);
        rows.push_back (e);
    }
    browser.showRows (rows, {});

    auto& table = browser.view.fullMixesTable;
    // Row 1 is the second row, so Song 1 is the one expected to play. The press lands 8 pixels in
    // from the cell's right edge, on the preview icon.
    const auto cell = table.getCellPosition (LibraryTableModel::songName, 1, true);
    EXPECT_TRUE (
        browser.handleMousePress (pressAt (table, { (float) cell.getRight() - 8, (float) cell.getCentreY() })));
    ASSERT_EQ (jobs.size(), 1u);
    jobs.front()();
    pump();
    ASSERT_EQ (played.size(), 1);
    EXPECT_EQ (played[0].getFileName(), "Song 1.wav");
    EXPECT_TRUE (browser.isPreviewing());

    juce::Component elsewhere;
    // The press is not consumed, so the component under it can still react, yet it ends the
    // preview and clears the selection.
    EXPECT_FALSE (browser.handleMousePress (pressAt (elsewhere, { 1, 1 })));
    EXPECT_FALSE (browser.isPreviewing());
    EXPECT_EQ (table.getNumSelectedRows(), 0);
    EXPECT_GE (stops, 1);
}

TEST (LibraryBrowser, DeleteSelectedTrackGoesToTheTrashAndRescans)
{
    TestSandbox box;
    FakeEditorServices fake;
    auto services = fake.services();
    const auto trash = box.file ("Trash");
    LibraryBrowser::Options options;
    // Sends deleted folders to a trash inside the sandbox, so the user's own trash is not touched.
    options.trash = [&] (const juce::File& f) { return FreedesktopTrash::moveToTrash (f, trash); };
    LibraryBrowser browser (services, { [] (const juce::File&) {}, [] {}, [] { return false; } }, options);
    int refreshes = 0;
    browser.onRefreshLibrary = [&] { ++refreshes; };
    LibraryEntry e;
    e.name = "Doomed";
    e.trackFolder = box.file ("lib/Isolated_Drums/Doomed/track_01");
    e.trackFolder.createDirectory();
    browser.showRows ({}, { e });
    browser.view.setBounds (0, 0, 1200, 300);

    browser.deleteSelectedTrack (false);   // nothing selected: nothing asked
    EXPECT_TRUE (fake.dialogs.shown.empty());

    browser.view.isolatedDrumsTable.selectRow (0);
    // Answer 0 confirms the deletion. It has to be queued before the call that asks.
    fake.dialogs.queueAnswer (0);
    browser.deleteSelectedTrack (false);
    pump();
    EXPECT_EQ (fake.dialogs.shown.at (0).title, "Delete Doomed?");
    EXPECT_FALSE (e.trackFolder.exists());
    // A freedesktop trash keeps a record in info under the name of the moved item, here the folder
    // track_01 and not the song.
    EXPECT_TRUE (trash.getChildFile ("info/track_01.trashinfo").existsAsFile());
    EXPECT_EQ (refreshes, 1);
    EXPECT_EQ (browser.view.isolatedDrumsTable.getNumSelectedRows(), 0);
}

TEST (LibraryBrowser, ThreadedRefreshFillsTheTablesFromAScan)
{
    TestSandbox box;
    FakeEditorServices fake;
    auto services = fake.services();
    // Declared before the browser that points to it, so it is destroyed after it.
    LibraryCache cache;
    LibraryBrowser::Options options;
    options.cache = &cache;
    LibraryBrowser browser (services, { [] (const juce::File&) {}, [] {}, [] { return false; } }, options);
    const auto root = box.file ("ZORVEL_Library");
    for (auto* song : { "Alpha", "Beta" })
    {
        const auto folder = root.getChildFile ("Full_Mixes").getChildFile (song).getChildFile ("track_01");
        folder.createDirectory();
        TestAudio::write (folder.getChildFile (juce::String (song) + ".wav"), TestAudio::sine (220, 0.2, 44100), 44100);
        folder.getChildFile ("analysis_data.json").replaceWithText ("{\"bpm\": 120.0}");
    }
    root.getChildFile ("Isolated_Drums").createDirectory();

    browser.refreshLibrary (root, true);
    // Waits in 20 ms steps, at most about 30 s, and stops as soon as both rows are there.
    for (int i = 0; i < 1500 && browser.view.fullMixesModel.rows.size() < 2; ++i)
        pump();
    ASSERT_EQ (browser.view.fullMixesModel.rows.size(), 2u);
    EXPECT_EQ (browser.view.fullMixesTable.getNumRows(), 2);
    EXPECT_TRUE (browser.view.isolatedDrumsModel.rows.empty());

    // The rows come by name first; the details and the waveform pictures fill them in.
    const auto& rows = browser.view.fullMixesModel.rows;
    const auto filled = [&rows]
    {
        for (const auto& row : rows)
            if (row.bpm != "120.0" || ! row.waveformImage.isValid())
                return false;
        // The size check keeps an empty list, which the loop above lets through, from counting as
        // filled.
        return rows.size() == 2;
    };
    for (int i = 0; i < 1500 && ! filled(); ++i)
        pump();
    ASSERT_TRUE (filled());
    EXPECT_EQ (rows[0].name, "Alpha");
    EXPECT_EQ (rows[1].waveformImage.getWidth(), 400);
    // Background workers must finish before the browser, the cache and the sandbox folder are
    // destroyed.
    WorkerRegistry::instance().joinAll();
}

// An index that cannot be read (here a link to /dev/zero, which was read until memory ran
// out) is told once, the tables still fill from the track folders, and the link stays.
TEST (LibraryBrowser, AnUnreadableIndexIsToldOnceAndLeftAsItIs)
{
    TestSandbox box;
    FakeEditorServices fake;
    auto services = fake.services();
    LibraryCache cache;
    LibraryBrowser::Options options;
    options.cache = &cache;
    LibraryBrowser browser (services, { [] (const juce::File&) {}, [] {}, [] { return false; } }, options);
    const auto root = box.file ("ZORVEL_Library");
    const auto folder = root.getChildFile ("Full_Mixes/Alpha/track_01");
    ASSERT_TRUE (folder.createDirectory());
    folder.getChildFile ("analysis_data.json").replaceWithText ("{\"bpm\": 120.0}");
    root.getChildFile ("Isolated_Drums").createDirectory();
    const auto index = root.getChildFile ("library_index.json");
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (index, true));

    // The second scan meets the same bad index, which is what shows that the message is not
    // repeated.
    for (int scan = 0; scan < 2; ++scan)
    {
        // Clears the rows of the first scan; otherwise the wait below would end at once on old
        // rows.
        browser.view.setRows ({}, {});
        browser.refreshLibrary (root, false);
        for (int i = 0; i < 1500 && browser.view.fullMixesModel.rows.empty(); ++i)
            pump();
        ASSERT_EQ (browser.view.fullMixesModel.rows.size(), 1u);
        // The rows come while the scan goes on; its result (and the message) at its end.
        WorkerRegistry::instance().joinAll();
        // Joining blocks this thread, so a result posted by the worker is delivered only when the
        // loop runs again.
        pump();
    }
    ASSERT_EQ (fake.dialogs.shown.size(), 1u);
    EXPECT_EQ (fake.dialogs.shown[0].title, "Library Index Not Read");
    EXPECT_TRUE (fake.dialogs.shown[0].message.contains ("library_index.json is not a regular file"))
        << fake.dialogs.shown[0].message;
    EXPECT_TRUE (index.isSymbolicLink());
    EXPECT_EQ (index.getLinkedTarget(), juce::File ("/dev/zero"));
}
