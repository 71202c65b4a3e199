// The one parse entry point for outside JSON: deep nesting, garbage and odd files.
#include <core/SafeJson.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
juce::String nested (int depth)
{
    return juce::String::repeatedString ("[", depth) + juce::String::repeatedString ("]", depth);
}

juce::File sandboxFile (const juce::String& name)
{
    auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("safejson");
    dir.createDirectory();
    return dir.getChildFile (name);
}
}

TEST (SafeJson, ParsesWhatTheFrameworkParsesAndRefusesTheRest)
{
    struct Case { juce::String text; bool ok; };
    const Case cases[] = {
        { "{\"a\": [1, 2.5, \"x\"], \"b\": {\"c\": null}}", true },
        { "  [42] ", true },
        { "42", false },                            // documents are objects or arrays
        { nested (SafeJson::maxDepth), true },
        { nested (SafeJson::maxDepth + 1), false },
        { nested (50000), false },                  // would overflow the stack in the framework's parser
        { "{\"a\": 1", false },
        { "{\"a\": 1} trailing", false },
        { "", false },
        { "{\"\": 1}", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text.substring (0, 40));
        juce::var v;
        EXPECT_EQ (SafeJson::parse (c.text, v).wasOk(), c.ok);
        if (! c.ok)
        {
            EXPECT_TRUE (v.isVoid());
        }
        EXPECT_EQ (SafeJson::parse (c.text).isVoid(), ! c.ok);
    }
}

TEST (SafeJson, ParseFileReadsOnlyRegularFilesWithinTheCap)
{
    const auto good = sandboxFile ("good.json");
    ASSERT_TRUE (good.replaceWithText ("{\"bpm\": 120}"));
    EXPECT_EQ ((int) SafeJson::parseFile (good, 1024).getProperty ("bpm", 0), 120);

    // Over the cap: refused without reading it all.
    EXPECT_TRUE (SafeJson::parseFile (good, 5).isVoid());

    // A folder, a missing file, a FIFO (opening one would block for ever) and a device.
    EXPECT_TRUE (SafeJson::parseFile (good.getParentDirectory(), 1024).isVoid());
    EXPECT_TRUE (SafeJson::parseFile (sandboxFile ("missing.json"), 1024).isVoid());
    const auto fifo = sandboxFile ("fifo.json");
    fifo.deleteFile();
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_TRUE (SafeJson::parseFile (fifo, 1024).isVoid());
    EXPECT_TRUE (SafeJson::parseFile (juce::File ("/dev/zero"), 1 << 20).isVoid());

    // A link to a device is refused too.
    const auto link = sandboxFile ("zero.json");
    link.deleteFile();
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (link, true));
    EXPECT_TRUE (SafeJson::parseFile (link, 1 << 20).isVoid());
}
