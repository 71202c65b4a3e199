/*
 * Checks that removing the user's edits from a track's analysis file takes out the user keys and
 * leaves the rest as it was. The edits are first saved with saveEditsToAnalysisFile, so that there
 * is something to remove, and the JSON is then compared before and after. The last test saves,
 * resets and reads on three threads at once; they share the file on disk, two error counters and a
 * stop flag, and the reader must find a whole JSON object each time.
 */
#include "editor/commands/UserEditsReset.h"
#include "engine/UserEditsSave.h"
#include "support/FixtureTrackFolder.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <fstream>
#include <iterator>

namespace
{
juce::var readJson (const juce::File& f)
{
    return juce::JSON::parse (f.loadFileAsString());
}

// Reads through one open descriptor to its end. (File::loadFileAsString takes the length
// from the path, which after a replacement names the next file, and so may cut the read.)
juce::String readWhole (const juce::File& f)
{
    std::ifstream in (f.getFullPathName().toStdString(), std::ios::binary);
    // The extra parentheses round the first iterator keep this line from being parsed as a
    // function declaration.
    std::string bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
}

juce::var userEdits()
{
    auto* o = new juce::DynamicObject();
    // The var takes a counted reference to the object, so o stays usable for as long as v lives.
    juce::var v (o);
    o->setProperty ("user_bpm", 128.0);
    o->setProperty ("user_grid_offset", 0.25);
    o->setProperty ("user_dynamic_mode", true);
    o->setProperty ("user_secondary_anchors", juce::Array<juce::var>{ 1.0, 2.0 });
    auto* edits = new juce::DynamicObject();
    edits->setProperty ("mixer", "x");
    o->setProperty ("user_edits", juce::var (edits));
    return v;
}
}

TEST (ResetAllChangesFile, RemovesTheUserKeysAndKeepsEverythingElse)
{
    TestSandbox sandbox;
    FixtureTrackFolder track (sandbox.root());
    track.analysis().setProperty ("vendor_extra", "kept");
    track.writeAnalysis();
    ASSERT_TRUE (saveEditsToAnalysisFile (track.folder(), userEdits(), 128.0).saved);

    const auto before = readJson (track.analysisFile());
    // Makes sure the save wrote something; otherwise the removal below would prove nothing.
    ASSERT_TRUE (before.hasProperty ("user_edits"));

    EXPECT_EQ (UserEditsReset::removeUserEdits (track.folder()), UserEditsReset::Result::removed);
    const auto after = readJson (track.analysisFile());
    ASSERT_TRUE (after.isObject());
    for (const auto& key : UserEditsReset::userEditKeys())
        EXPECT_FALSE (after.hasProperty (juce::Identifier (key))) << key;

    // Every other key keeps its value and its place.
    juce::StringArray expectedOrder, order;
    for (const auto& p : before.getDynamicObject()->getProperties())
        if (! UserEditsReset::userEditKeys().contains (p.name.toString()))
        {
            expectedOrder.add (p.name.toString());
            // Values are compared as JSON text, so nested objects match by content and not by
            // being the same object.
            EXPECT_EQ (juce::JSON::toString (after[p.name]), juce::JSON::toString (p.value)) << p.name.toString();
        }
    for (const auto& p : after.getDynamicObject()->getProperties())
        order.add (p.name.toString());
    // Properties are iterated in the order they were added, so equal name lists mean that the
    // remaining keys kept their places.
    EXPECT_EQ (order, expectedOrder);
    EXPECT_EQ (after["vendor_extra"].toString(), "kept");
    EXPECT_TRUE (track.analysisFile().loadFileAsString().contains ("\r\n"));

    // With the keys gone, a second removal must report that there was nothing to do.
    EXPECT_EQ (UserEditsReset::removeUserEdits (track.folder()), UserEditsReset::Result::nothingToRemove);
}

TEST (ResetAllChangesFile, MissingOrBrokenFilesAreLeftAlone)
{
    TestSandbox sandbox;
    EXPECT_EQ (UserEditsReset::removeUserEdits ({}), UserEditsReset::Result::fileUnusable);
    EXPECT_EQ (UserEditsReset::removeUserEdits (sandbox.root()), UserEditsReset::Result::fileUnusable);
    sandbox.file ("analysis_data.json").replaceWithText ("{ not json");
    EXPECT_EQ (UserEditsReset::removeUserEdits (sandbox.root()), UserEditsReset::Result::fileUnusable);
    // The broken text must survive untouched, since rewriting a file that could not be parsed
    // would lose whatever it still holds.
    EXPECT_EQ (sandbox.file ("analysis_data.json").loadFileAsString(), "{ not json");
}

TEST (ResetAllChangesFile, ThreadedResetAndSaveLeaveAWholeFile)
{
    TestSandbox sandbox;
    FixtureTrackFolder track (sandbox.root());
    track.analysis().setProperty ("vendor_extra", "kept");
    track.writeAnalysis();
    // These keys exist before the first save, so the reader expects them in each snapshot. The
    // user keys come and go and are not counted.
    const auto original = readJson (track.analysisFile());

    std::atomic<bool> stop{ false };
    std::atomic<int> broken{ 0 }, lostKeys{ 0 };
    std::thread saver (
        [&]
        {
            for (int i = 0; i < 150; ++i)
                saveEditsToAnalysisFile (track.folder(), userEdits(), 100.0 + i);
        });
    std::thread resetter (
        [&]
        {
            for (int i = 0; i < 150; ++i)
                UserEditsReset::removeUserEdits (track.folder());
        });
    std::thread reader (
        [&]
        {
            while (! stop)
            {
                const auto text = readWhole (track.analysisFile());
                const auto v = juce::JSON::parse (text);
                if (! v.isObject())
                {
                    // The post-increment yields 0 once, so the first broken read prints its text
                    // and later ones are just counted.
                    if (broken++ == 0)
                        ADD_FAILURE() << "unreadable text (" << text.length() << " chars): " << text.substring (0, 80);
                    continue;
                }
                for (const auto& p : original.getDynamicObject()->getProperties())
                    if (! v.hasProperty (p.name))
                        ++lostKeys;
            }
        });
    // Both writers finish before the reader is told to stop, so reading goes on for as long as the
    // file is being replaced.
    saver.join();
    resetter.join();
    stop = true;
    reader.join();

    EXPECT_EQ (broken.load(), 0);
    EXPECT_EQ (lostKeys.load(), 0);
    // The saver may have written last, so one more reset brings the file to a known state.
    UserEditsReset::removeUserEdits (track.folder());
    const auto last = readJson (track.analysisFile());
    for (const auto& key : UserEditsReset::userEditKeys())
        EXPECT_FALSE (last.hasProperty (juce::Identifier (key)));
    EXPECT_TRUE (last.hasProperty ("library_bpm"));
}
