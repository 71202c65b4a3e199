// Archive entry names come from outside: names that are not UTF-8 are refused before the
// framework's ZIP reader sees them, and nothing is written.
#include <cloud/ResultArchive.h>
#include <gtest/gtest.h>
#include <support/TestSandbox.h>

TEST (ResultArchiveNames, EntryNameThatIsNotUtf8IsRefusedAndNothingIsWritten)
{
    TestSandbox sandbox;
    // A stored ZIP whose one entry is "Full_Mixes/S\xff\xfeg/Track/analysis_data.json".
    juce::MemoryOutputStream bytes;
    ASSERT_TRUE (juce::Base64::convertFromBase64 (bytes,
                                                  "UEsDBBQAAAAAAAAAIQBDv6ajAgAAAAIAAAAoAAAARnVsbF9NaXhlcy9T//"
                                                  "5nL1RyYWNrL2FuYWx5c2lzX2RhdGEuanNvbnt9UEsBAhQDFAAAAAAAAAAhAEO/"
                                                  "pqMCAAAAAgAAACgAAAAAAAAAAAAAAIABAAAAAEZ1bGxfTWl4ZXMvU//"
                                                  "+Zy9UcmFjay9hbmFseXNpc19kYXRhLmpzb25QSwUGAAAAAAEAAQBWAAAASAAAAAAA"));
    const auto archive = sandbox.file ("result.zip");
    ASSERT_TRUE (archive.replaceWithData (bytes.getData(), bytes.getDataSize()));
    const auto library = sandbox.file ("Library");
    const auto staging = sandbox.file ("Staging");
    library.createDirectory();
    staging.createDirectory();

    EXPECT_FALSE (ResultArchive::entryNamesAreValidText (archive));
    const auto outcome = ResultArchive::extract (archive, library, staging);
    EXPECT_FALSE (outcome.ok);
    EXPECT_TRUE (outcome.error.contains ("UTF-8")) << outcome.error;
    EXPECT_EQ (library.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}
