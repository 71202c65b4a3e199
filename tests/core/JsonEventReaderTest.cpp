// The event reader accepts what SafeJson accepts, hands on every part in order, and reads a
// very wide object in one pass.
#include <core/JsonEventReader.h>
#include <core/SafeJson.h>
#include <gtest/gtest.h>

namespace
{
// Writes the events back out as compact JSON text.
struct Echo : JsonEventReader::Handler
{
    // out collects the text. first is a stack with one flag for each open level, and true means
    // that nothing has been written at that level yet.
    juce::String out;
    // The stack starts with one entry for the document itself, so back() is valid before any
    // bracket has been opened.
    std::vector<bool> first{ true };

    // Writes a comma before each part except the first one of its level, then marks the level as
    // started.
    void separate()
    {
        if (! first.back())
            out << ",";
        first.back() = false;
    }
    bool beginObject() override
    {
        separate();
        out << "{";
        first.push_back (true);
        return true;
    }
    bool endObject() override
    {
        out << "}";
        first.pop_back();
        return true;
    }
    bool beginArray() override
    {
        separate();
        out << "[";
        first.push_back (true);
        return true;
    }
    bool endArray() override
    {
        out << "]";
        first.pop_back();
        return true;
    }
    bool key (const juce::String& name) override
    {
        separate();
        out << juce::JSON::toString (name) << ":";
        // A container that follows as this key's value calls separate() itself. Raising the flag
        // again keeps a comma from landing between the colon and the bracket, and that same call
        // lowers it for the next key.
        first.back() = true;
        keyPending = true;
        return true;
    }
    bool value (const juce::var& v) override
    {
        // A plain value after a key gets no comma, because key() has already written the one
        // before the name.
        if (! keyPending)
            separate();
        keyPending = false;
        // The prefix shows which number type the reader chose: 4294967296 does not fit 32 bits and
        // comes out as "l4294967296", while 1e3 is a double and comes out as "d1000.0". Strings,
        // booleans and null get no prefix.
        out << (v.isInt() ? "i" : v.isInt64() ? "l" : v.isDouble() ? "d" : "") << juce::JSON::toString (v);
        // key() left the flag raised. Without lowering it here, the key after a plain value would
        // lose its comma.
        first.back() = false;
        return true;
    }
    bool keyPending = false;
};
}

TEST (JsonEventReader, AcceptsWhatSafeJsonAcceptsAndReportsEveryPart)
{
    struct Case
    {
        juce::String text;
        // Null means the text must be refused. An empty string means it must be accepted, but the
        // echo is not compared.
        const char* echo;
    };
    const Case cases[] = {
        { R"({"a": [1, 2.5, "x\n\u00e9"], "b": {"c": null, "d": true}})",
          R"({"a":[i1,d2.5,"x\n\u00e9"],"b":{"c":null,"d":true}})" },
        { "  [4294967296, -7, 1e3] ", "[l4294967296,i-7,d1000.0]" },
        { "[]", "[]" },
        { "{}", "{}" },
        { "42", nullptr },
        { "{\"a\": 1", nullptr },
        { "{\"a\": 1} trailing", nullptr },
        { "{\"\": 1}", nullptr },
        { "[1,]", nullptr },
        { "{\"a\" 1}", nullptr },
        { "[\"\\q\"]", nullptr },
        { juce::String::repeatedString ("[", SafeJson::maxDepth)
              + juce::String::repeatedString ("]", SafeJson::maxDepth),
          "" },
        { juce::String::repeatedString ("[", 200000), nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text.substring (0, 40));
        Echo echo;
        const auto result = JsonEventReader::read (c.text, echo);
        EXPECT_EQ (result.wasOk(), c.echo != nullptr) << result.getErrorMessage();
        // Ties the two parsers together: a void result from SafeJson is its refusal, and the
        // reader must give the same verdict on the same text.
        EXPECT_EQ (result.wasOk(), SafeJson::parse (c.text).isVoid() == false);
        if (c.echo != nullptr && *c.echo != 0)
        {
            EXPECT_EQ (echo.out, juce::String::fromUTF8 (c.echo));
        }
    }
}

TEST (JsonEventReader, ReadsAnObjectOfMillionsOfKeysInOnePass)
{
    juce::MemoryOutputStream text;
    text << "{";
    constexpr int keys = 1000000;
    for (int i = 0; i < keys; ++i)
        text << (i > 0 ? "," : "") << "\"song/" << i << "\":" << i;
    text << "}";

    struct Count : JsonEventReader::Handler
    {
        int keys = 0;
        // The values 0 to 999999 add up to 499999500000, which is far beyond 32 bits.
        juce::int64 sum = 0;
        bool beginObject() override { return true; }
        bool endObject() override { return true; }
        bool beginArray() override { return true; }
        bool endArray() override { return true; }
        bool key (const juce::String&) override
        {
            ++keys;
            return true;
        }
        bool value (const juce::var& v) override
        {
            sum += (juce::int64) v;
            return true;
        }
    } count;
    ASSERT_TRUE (JsonEventReader::read (text.toString(), count).wasOk());
    EXPECT_EQ (count.keys, keys);
    // The cast applies to keys before the multiplication, so the product is formed in 64 bits; as
    // plain ints 1000000 * 999999 would overflow.
    EXPECT_EQ (count.sum, (juce::int64) keys * (keys - 1) / 2);
}
