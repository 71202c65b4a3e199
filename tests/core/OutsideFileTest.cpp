// Files from outside are read only when they are regular files within their cap, and every
// refusal says which file and why; FIFOs and devices never block or flood the reader.
#include <core/OutsideFile.h>
#include <core/AnalysisDataFile.h>
#include <core/RegularFileInputSource.h>
#include <core/RegularFileInputStream.h>
#include <gtest/gtest.h>
#include "support/FifoFixture.h"
#include "support/TestSandbox.h"

TEST (OutsideFile, ReadsOnlyRegularFilesWithinTheirCap)
{
    TestSandbox sandbox;
    const auto good = sandbox.file ("settings.json");
    ASSERT_TRUE (good.replaceWithText ("{\"grid_mode\": 2}"));
    const auto zeroLink = sandbox.file ("zero.json");
    // /dev/zero never ends, so a read through this link would have no natural stop. The link has
    // to be judged by what it points to.
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (zeroLink, true));
    const auto goodLink = sandbox.file ("link.json");
    ASSERT_TRUE (good.createSymbolicLink (goodLink, true));
    // Opening a FIFO for reading normally waits for a writer, which is why the reads below run
    // under a time limit.
    FifoFixture fifo (sandbox.file ("fifo.json"));
    ASSERT_TRUE (fifo.ok());

    struct Case
    {
        juce::File file;
        juce::int64 cap;
        bool ok;
        // A fragment the error message must contain; it is not looked at when ok is true.
        const char* reason;
    };
    // The good file holds 16 bytes, so it passes a cap of 1024 and fails one of 5. A link to it is
    // accepted like the file itself, while the link to the device is refused like the device.
    const Case cases[] = {
        { good, 1024, true, "" },
        { goodLink, 1024, true, "" },
        { good, 5, false, "is too large" },
        { sandbox.root(), 1024, false, "is not a regular file" },
        { sandbox.file ("missing.json"), 1024, false, "cannot find" },
        { fifo.getFile(), 1024, false, "is not a regular file" },
        { juce::File ("/dev/zero"), 1 << 20, false, "is not a regular file" },
        { zeroLink, 1 << 20, false, "is not a regular file" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName());
        juce::var value;
        juce::Result result = juce::Result::ok();
        // Every case runs under the limit, so a read that hangs is reported as a failure of that
        // case. The assertion also ends the test before result and value are looked at.
        ASSERT_TRUE (fifo.returnsWithin (std::chrono::seconds (10),
                                         [&] { result = OutsideFile::readJson (c.file, c.cap, value); }))
            << "the read blocked";
        EXPECT_EQ (result.wasOk(), c.ok) << result.getErrorMessage();
        if (c.ok)
        {
            // The fallback is 0, so a missing property cannot pass for the expected 2.
            EXPECT_EQ ((int) value.getProperty ("grid_mode", 0), 2);
            continue;
        }
        EXPECT_TRUE (value.isVoid());
        EXPECT_TRUE (result.getErrorMessage().contains (c.reason)) << result.getErrorMessage();
        // The message must name the path the caller gave: for the link that is zero.json, not the
        // device behind it.
        EXPECT_TRUE (result.getErrorMessage().contains (c.file.getFileName())) << result.getErrorMessage();
    }
}

TEST (OutsideFile, MalformedJsonAndInvalidTextAreReportedNotAsserted)
{
    TestSandbox sandbox;
    const auto file = sandbox.file ("index.json");
    // The bytes ff and fe never occur in UTF-8, and c3 needs a continuation byte but is followed
    // by a quote.
    const char invalidUtf8[] = "{\"name\": \"\xff\xfe\xc3\"}";
    // The file is written as raw bytes, and the 1 taken off leaves out the terminating null of the
    // array. That makes 15 bytes on disk and 15 characters expected back.
    ASSERT_TRUE (file.replaceWithData (invalidUtf8, sizeof (invalidUtf8) - 1));
    juce::String text;
    ASSERT_TRUE (OutsideFile::readText (file, 1024, text).wasOk());
    EXPECT_EQ (text.length(), (int) sizeof (invalidUtf8) - 1) << "one character per byte";

    // Valid text this time, but cut off inside the array, so the failure must come from the parser
    // and not from reading.
    ASSERT_TRUE (file.replaceWithText ("{\"a\": [1, 2"));
    juce::var value;
    const auto result = OutsideFile::readJson (file, 1024, value);
    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().contains ("is not valid JSON"));
}

TEST (RegularFileInputStream, ReadsSeeksAndStopsAtTheLengthSeenAtOpen)
{
    TestSandbox sandbox;
    const auto file = sandbox.file ("data.bin");
    ASSERT_TRUE (file.replaceWithText ("0123456789"));
    RegularFileInputStream in (file);
    ASSERT_TRUE (in.openedOk());
    EXPECT_EQ (in.getTotalLength(), 10);
    char buffer[16] = {};
    EXPECT_EQ (in.read (buffer, 4), 4);
    EXPECT_EQ (juce::String (buffer, 4), "0123");
    ASSERT_TRUE (in.setPosition (8));
    // From position 8 only two of the ten bytes are left, so a request for 16 returns 2 and leaves
    // the stream exhausted.
    EXPECT_EQ (in.read (buffer, 16), 2);
    EXPECT_EQ (juce::String (buffer, 2), "89");
    EXPECT_TRUE (in.isExhausted());

    FifoFixture fifo (sandbox.file ("pipe.wav"));
    ASSERT_TRUE (fifo.ok());
    // Starts as true, so the check below passes only if the open really reported a failure.
    bool opened = true;
    ASSERT_TRUE (fifo.returnsWithin (std::chrono::seconds (10),
                                     [&] { opened = RegularFileInputStream (fifo.getFile()).openedOk(); }));
    EXPECT_FALSE (opened);
    EXPECT_FALSE (RegularFileInputStream (juce::File ("/dev/zero")).openedOk());
}

// The thumbnails and the analysis file's read-modify-write open their files themselves: a
// FIFO in a file's place gives them nothing to read instead of blocking them.
TEST (OutsideFile, ThumbnailSourcesAndAnalysisFilesOpenOnlyRegularFiles)
{
    TestSandbox sandbox;
    const auto audio = sandbox.file ("drums.wav");
    // Four bytes are enough: the source hands out the raw file and nothing here decodes it as
    // audio.
    ASSERT_TRUE (audio.replaceWithText ("RIFF"));
    // The FIFO lies beside drums.wav under the name that is later asked for as a sibling.
    FifoFixture fifo (sandbox.file ("kick.wav"));
    ASSERT_TRUE (fifo.ok());
    const auto analysis = sandbox.file ("Track/analysis_data.json");
    // The folder must exist before a FIFO can be created in it.
    ASSERT_TRUE (analysis.getParentDirectory().createDirectory());
    FifoFixture analysisFifo (analysis);
    ASSERT_TRUE (analysisFifo.ok());

    std::unique_ptr<juce::InputStream> regular, piped, sibling;
    juce::var root;
    // Starts as ok, so the expected unreadable has to come from the read itself.
    auto status = AnalysisDataFile::ReadStatus::ok;
    ASSERT_TRUE (fifo.returnsWithin (std::chrono::seconds (10),
                                     [&]
                                     {
                                         // The source returns a raw pointer that the caller owns,
                                         // so each stream goes straight into a unique_ptr.
                                         regular.reset (RegularFileInputSource (audio).createInputStream());
                                         piped.reset (RegularFileInputSource (fifo.getFile()).createInputStream());
                                         // Asks the source of the regular file for a neighbour by
                                         // name, which leads to the FIFO by a second route.
                                         sibling.reset (
                                             RegularFileInputSource (audio).createInputStreamFor ("kick.wav"));
                                     }))
        << "opening the FIFO blocked";
    ASSERT_TRUE (analysisFifo.returnsWithin (std::chrono::seconds (10),
                                             [&] { status = AnalysisDataFile::read (analysis, root); }))
        << "reading the analysis FIFO blocked";

    ASSERT_NE (regular, nullptr);
    EXPECT_EQ (regular->getTotalLength(), 4);
    // A refused file gives a null stream, not an open stream that fails later.
    EXPECT_EQ (piped, nullptr);
    EXPECT_EQ (sibling, nullptr);
    EXPECT_EQ (status, AnalysisDataFile::ReadStatus::unreadable);
    EXPECT_TRUE (root.isVoid());
}
