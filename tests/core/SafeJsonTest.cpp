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
    struct Case
    {
        juce::String text;
        bool ok;
    };
    const Case cases[] = {
        { "{\"a\": [1, 2.5, \"x\"], \"b\": {\"c\": null}}", true },
        { "  [42] ", true },
        { "42", false },   // documents are objects or arrays
        { nested (SafeJson::maxDepth), true },
        { nested (SafeJson::maxDepth + 1), false },
        { nested (50000), false },   // would overflow the stack in the framework's parser
        { "{\"a\": 1", false },
        { "{\"a\": 1} trailing", false },
        { "", false },
        { "{\"\": 1}", false },
        { "{\"bell\": \"\\a\"}", true },   // the framework writes BEL as \a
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

namespace
{
juce::String objectOfKeys (int count, const juce::String& prefix = "k")
{
    juce::MemoryOutputStream text;
    text << "{";
    for (int i = 0; i < count; ++i)
        text << (i > 0 ? "," : "") << "\"" << prefix << i << "\":" << i;
    text << "}";
    return text.toString();
}
}

// The framework's objects look each new key up among those before it (and pool every
// distinct key in a sorted array): 200,000 keys took 21 s. Objects that wide, many objects
// that are together as costly, or too many distinct keys are refused before parsing.
TEST (SafeJson, RefusesObjectsWhoseWidthWouldTakeQuadraticTime)
{
    const auto manyObjects = [] (int objects, int keysEach)
    {
        juce::StringArray parts;
        for (int i = 0; i < objects; ++i)
            parts.add (objectOfKeys (keysEach));
        return "[" + parts.joinIntoString (",") + "]";
    };
    const auto distinctKeys = [] (int objects, int keysEach)
    {
        juce::StringArray parts;
        for (int i = 0; i < objects; ++i)
            parts.add (objectOfKeys (keysEach, "o" + juce::String (i) + "_"));
        return "[" + parts.joinIntoString (",") + "]";
    };

    struct Case
    {
        const char* name;
        juce::String text;
        bool ok;
    };
    const Case cases[] = {
        { "widest allowed object", objectOfKeys (SafeJson::maxKeysPerObject), true },
        { "one key more", objectOfKeys (SafeJson::maxKeysPerObject + 1), false },
        { "200,000 keys", objectOfKeys (200000), false },
        { "many narrow objects", manyObjects (20000, 10), true },
        { "many wide objects", manyObjects (50, SafeJson::maxKeysPerObject / 2), false },
        { "too many distinct keys", distinctKeys (300, 100), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::var v;
        const auto result = SafeJson::parse (c.text, v);
        EXPECT_EQ (result.wasOk(), c.ok) << result.getErrorMessage();
        EXPECT_EQ (v.isVoid(), ! c.ok);
    }
}
