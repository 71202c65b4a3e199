/*
 * Checks how settings are stored, loaded and put to use, working on files inside a TestSandbox
 * folder. A typical test writes JSON text, passes the result of SettingsFile::load to
 * SettingsFile::apply and compares the resulting SettingsValues with an expected set. load reports
 * what the file gave and whether it could be read, while apply fills gaps with defaults. Other
 * tests cover failed saves, a legacy file name, the mapping of ids to editor values, and a FIFO or
 * device link in place of the file. One test overrides the AppFolders base folder and must clear
 * it again.
 */
#include "library/SettingsFile.h"
#include "core/AudioFileHelpers.h"
#include "support/FifoFixture.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
class SettingsFileTest : public testing::Test
{
protected:
    TestSandbox sandbox;
    // The initialiser calls sandbox.file(), so this member has to stay below sandbox: members are
    // built in declaration order.
    juce::File file = sandbox.file ("ZORVEL_Settings.json");

    SettingsValues loadText (const juce::String& text)
    {
        file.replaceWithText (text);
        return SettingsFile::apply (SettingsFile::load (file));
    }
};

TEST_F (SettingsFileTest, MissingFileLeavesEveryDefault)
{
    // Nothing has created the file yet. load must cope with that by reporting fileRead as false
    // and leaving the optional values unset.
    const auto stored = SettingsFile::load (file);
    EXPECT_FALSE (stored.fileRead);
    EXPECT_EQ (SettingsFile::apply (stored), SettingsValues());
    EXPECT_FALSE (stored.uiScaleId.has_value());
}

TEST_F (SettingsFileTest, DefaultsAreThoseOfTheControls)
{
    const SettingsValues d;
    EXPECT_EQ (d.aiQuality, 1);
    EXPECT_EQ (d.gridMode, 1);
    EXPECT_EQ (d.exportBitDepthId, 2);
    EXPECT_DOUBLE_EQ (d.metronomeVolume, 1.7);
    EXPECT_TRUE (d.diamondSparkles && d.starfieldAnim && d.showTooltips);
    EXPECT_EQ (d.uiScaleId, 1);
}

TEST_F (SettingsFileTest, EveryKeyRoundTrips)
{
    // Each field set here differs from its default, so a key lost in either direction shows up in
    // the comparison. aiQuality keeps its default because it is not read back from the file.
    SettingsValues values;
    values.gridMode = 2;
    values.exportBitDepthId = 3;
    values.metronomeVolume = 0.35;
    values.diamondSparkles = false;
    values.starfieldAnim = false;
    values.showTooltips = false;
    values.uiScaleId = 4;
    ASSERT_TRUE (SettingsFile::save (file, values));
    EXPECT_EQ (SettingsFile::apply (SettingsFile::load (file)), values);
}

TEST_F (SettingsFileTest, SavedFileHoldsAllKeysInOrderWithCrLf)
{
    ASSERT_TRUE (SettingsFile::save (file, {}));
    const auto text = file.loadFileAsString();
    const char* keys[] = { "ai_quality",       "grid_mode",      "export_bit_depth_id", "metronome_volume",
                           "diamond_sparkles", "starfield_anim", "show_tooltips",       "ui_scale_id" };
    // Starting at -1 lets the first key sit at any index from 0 up. A missing key makes indexOf
    // return -1, which is not greater than last, so one check covers both presence and order.
    int last = -1;
    for (auto* key : keys)
    {
        // The quotes are part of the search, so a key cannot match as a piece of a longer name.
        const auto at = text.indexOf (juce::String ("\"") + key + "\"");
        ASSERT_GT (at, last) << key;
        last = at;
    }
    EXPECT_TRUE (text.contains ("\r\n"));
    // Once all CR LF pairs are taken out, a line feed that is left over must have stood without
    // its carriage return.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    EXPECT_NE ((juce::uint8) text[0], 0xef);   // no byte-order mark
}

struct KeyCase
{
    const char* json;
    SettingsValues expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the JSON as the
// parameter's value. Without it a failing case would be shown as raw bytes of the struct.
void PrintTo (const KeyCase& c, std::ostream* os)
{
    *os << c.json;
}

// Starts from the defaults, so a case spells out just the fields its JSON should change and all
// others are checked against their defaults too.
SettingsValues with (std::function<void (SettingsValues&)> change)
{
    SettingsValues v;
    change (v);
    return v;
}

class SettingsKeys : public testing::TestWithParam<KeyCase>
{
};

TEST_P (SettingsKeys, EachKeyFallsBackOnItsOwn)
{
    // The fixture has no sandbox of its own, so a fresh folder is made for each parameter and no
    // case sees another's file.
    TestSandbox sandbox;
    const auto file = sandbox.file ("s.json");
    file.replaceWithText (GetParam().json);
    EXPECT_EQ (SettingsFile::apply (SettingsFile::load (file)), GetParam().expected) << GetParam().json;
}

// The volume is limited to 0.0 to 3.0: 7.5 becomes 3.0 and -2 becomes 0.0. Ids are not limited in
// the same way, so 9 and 7 come through unchanged. A string "2" is not taken as the number 2, nor
// 0 as false.
INSTANTIATE_TEST_SUITE_P (
    Cases, SettingsKeys,
    testing::Values (
        // Only the volume, out of range: clamped; the window size falls back to id 1.
        KeyCase{ R"({"metronome_volume": 7.5})", with ([] (auto& v) { v.metronomeVolume = 3.0; }) },
        KeyCase{ R"({"metronome_volume": -2})", with ([] (auto& v) { v.metronomeVolume = 0.0; }) },
        KeyCase{ R"({"ui_scale_id": 3, "grid_mode": 2})",
                 with (
                     [] (auto& v)
                     {
                         v.uiScaleId = 3;
                         v.gridMode = 2;
                     }) },
        // Out-of-range ids are kept as stored; how they are used is decided later.
        KeyCase{ R"({"export_bit_depth_id": 9, "ui_scale_id": 7})",
                 with (
                     [] (auto& v)
                     {
                         v.exportBitDepthId = 9;
                         v.uiScaleId = 7;
                     }) },
        // Mistyped values leave that key's control alone, the others still apply.
        KeyCase{ R"({"grid_mode": "2", "show_tooltips": false})", with ([] (auto& v) { v.showTooltips = false; }) },
        KeyCase{ R"({"diamond_sparkles": 0, "starfield_anim": "no", "ui_scale_id": 2})",
                 with ([] (auto& v) { v.uiScaleId = 2; }) },
        KeyCase{ R"({"metronome_volume": "loud", "export_bit_depth_id": 1})",
                 with ([] (auto& v) { v.exportBitDepthId = 1; }) },
        KeyCase{ R"({"ui_scale_id": [2], "grid_mode": null})", SettingsValues() },
        // ai_quality is never read back.
        KeyCase{ R"({"ai_quality": 5})", SettingsValues() },
        KeyCase{ R"({"unknown_key": 1, "starfield_anim": false})", with ([] (auto& v) { v.starfieldAnim = false; }) }));

TEST_F (SettingsFileTest, CorruptFileGivesDefaultsAndStaysUntilTheNextSave)
{
    // The four texts are valid JSON that is no object, broken JSON, a bare number and an empty
    // file. Each counts as not read, and loading must not rewrite or delete it.
    for (const auto* text : { "[1, 2, 3]", "{ not json", "42", "" })
    {
        file.replaceWithText (text);
        const auto stored = SettingsFile::load (file);
        EXPECT_FALSE (stored.fileRead) << text;
        EXPECT_EQ (SettingsFile::apply (stored), SettingsValues()) << text;
        EXPECT_EQ (file.loadFileAsString(), juce::String (text));
    }
    // The last corrupt text is still on disk here, so this also shows that save replaces
    // unreadable content with a file that loads again.
    ASSERT_TRUE (SettingsFile::save (file, {}));
    EXPECT_TRUE (SettingsFile::load (file).fileRead);
}

TEST_F (SettingsFileTest, FailedSaveKeepsTheOldFileAndSaysSo)
{
    ASSERT_TRUE (SettingsFile::save (file, {}));
    const auto before = file.loadFileAsString();

    // "blocker" becomes an ordinary file, so the parent folder of this path cannot be created and
    // the save has to fail.
    const auto blocked = sandbox.file ("blocker/ZORVEL_Settings.json");
    sandbox.file ("blocker").replaceWithText ("a file where the folder should be");
    EXPECT_FALSE (SettingsFile::save (blocked, {}));

    const auto folderInTheWay = sandbox.file ("dir.json");
    folderInTheWay.createDirectory();
    EXPECT_FALSE (SettingsFile::save (folderInTheWay, {}));
    // A failed save must not remove the folder to make room for its file.
    EXPECT_TRUE (folderInTheWay.isDirectory());
    EXPECT_EQ (file.loadFileAsString(), before);
}

TEST_F (SettingsFileTest, LegacyFileIsMovedToTheNewName)
{
    sandbox.file ("Tessik_Settings.json").replaceWithText (R"({"grid_mode": 2})");
    // Looking up the path is what performs the rename: afterwards the old name is gone and the
    // content, grid_mode 2, is read under the new one.
    const auto located = SettingsFile::getSettingsFile (sandbox.root());
    EXPECT_EQ (located, file);
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_FALSE (sandbox.file ("Tessik_Settings.json").exists());
    EXPECT_EQ (SettingsFile::apply (SettingsFile::load (located)).gridMode, 2);
}

TEST_F (SettingsFileTest, LegacyFileDoesNotReplaceACurrentOne)
{
    file.replaceWithText (R"({"grid_mode": 1})");
    sandbox.file ("Tessik_Settings.json").replaceWithText (R"({"grid_mode": 2})");
    // Called for its side effect alone. With both names present, the current file keeps its
    // grid_mode 1 and the legacy file is left where it is.
    SettingsFile::getSettingsFile (sandbox.root());
    EXPECT_EQ (SettingsFile::apply (SettingsFile::load (file)).gridMode, 1);
    EXPECT_TRUE (sandbox.file ("Tessik_Settings.json").exists());
}

TEST (SettingsMapping, IdsBecomeWhatTheEditorUses)
{
    EXPECT_TRUE (SettingsFile::isDynamicGrid (1));
    for (int id : { 0, 2, 3, -1 })
        EXPECT_FALSE (SettingsFile::isDynamicGrid (id));

    // Ids outside 1 to 3 give 24 bits, the same as id 2, which is also the stored default.
    const std::pair<int, int> bits[] = { { 1, 16 }, { 2, 24 }, { 3, 32 }, { 0, 24 }, { 9, 24 } };
    for (auto [id, expected] : bits)
        EXPECT_EQ (SettingsFile::bitsPerSampleForId (id), expected) << id;

    // Ids 3 and 4 are 1.25 and 1.5 times the 1050 x 750 of id 2; the halves 1312.5 and 937.5
    // appear as 1312 and 938. Unknown ids such as 0 and 5 give the size of id 1.
    const std::tuple<int, int, int> sizes[] = { { 1, 1000, 650 },  { 2, 1050, 750 }, { 3, 1312, 938 },
                                                { 4, 1575, 1125 }, { 0, 1000, 650 }, { 5, 1000, 650 } };
    for (auto [id, w, h] : sizes)
        EXPECT_EQ (SettingsFile::windowSizeForScaleId (id), juce::Point<int> (w, h)) << id;
}
}

#include "core/AppFolders.h"
#include "library/RecentTracks.h"

namespace
{
TEST (AppDataFiles, SettingsAndRecentLiveInTheApplicationDataFolder)
{
    TestSandbox sandbox;
    // This setting outlives the sandbox object, so it is cleared on the last line; otherwise later
    // tests in the process would use a folder from this one.
    AppFolders::setBaseOverride (sandbox.root());
    const auto appData = AppFolders::applicationData();
    appData.createDirectory();
    appData.getChildFile ("Tessik_Recent.txt").replaceWithText ("x");
    // No settings file exists here, and the path with the current name is still returned. The
    // recent list does have a legacy file, which getRecentFile moves to its new name.
    EXPECT_EQ (SettingsFile::getSettingsFile(), appData.getChildFile ("ZORVEL_Settings.json"));
    EXPECT_EQ (RecentTracks::getRecentFile(), appData.getChildFile ("ZORVEL_Recent.txt"));
    EXPECT_TRUE (appData.getChildFile ("ZORVEL_Recent.txt").existsAsFile());
    AppFolders::setBaseOverride ({});
}
}

// A settings file that is a FIFO would block the open for ever, a link to /dev/zero would be
// read until memory runs out: both give the defaults at once, say why, and stay as they are.
TEST_F (SettingsFileTest, FifoOrDeviceGivesDefaultsAtOnceAndStays)
{
    for (const bool fifoCase : { true, false })
    {
        SCOPED_TRACE (fifoCase ? "FIFO" : "link to /dev/zero");
        // Both rounds use the same path, so what the first round left there has to go before the
        // link can be made.
        file.deleteFile();
        std::unique_ptr<FifoFixture> fifo;
        if (fifoCase)
            fifo = std::make_unique<FifoFixture> (file);
        else
            ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (file, true));

        StoredSettings stored;
        // Both cases share this call and write their result to stored by reference. The FIFO case
        // runs it under a ten second limit, so a blocking open fails the test.
        const auto load = [&] { stored = SettingsFile::load (file); };
        if (fifo != nullptr)
            ASSERT_TRUE (fifo->returnsWithin (std::chrono::seconds (10), load)) << "the load blocked";
        else
            load();
        EXPECT_FALSE (stored.fileRead);
        EXPECT_TRUE (stored.readError.contains ("is not a regular file")) << stored.readError;
        EXPECT_EQ (SettingsFile::apply (stored), SettingsValues());
        // The load must not have replaced the FIFO or the link with an ordinary file.
        EXPECT_FALSE (isRegularFile (file));
    }
}
