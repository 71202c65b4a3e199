/*
 * Checks that AnalysisFileSkim, which picks a few members out of a JSON document, agrees with
 * parsing the whole document. Each sample text goes through skimmed and parsed, and describe turns
 * both results into one comparable string. Agreement with the full parser is the only rule, so the
 * samples carry no expected values, and broken ones must fail in both readers alike. A separate
 * test reads a real file, where the expected string is spelled out.
 */
#include "core/SafeJson.h"
#include "library/AnalysisFileSkim.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
// The comparison covers these members only; differences in others, such as onset_env, do not show
// unless they change whether the document is accepted.
const juce::StringArray keys{ "library_bpm", "bpm", "key", "artist", "album", "time" };

// What the tables read of a document, as text: "void", or each wanted member with the kind
// of value it holds.
std::string describe (const juce::var& v)
{
    auto* object = v.getDynamicObject();
    if (object == nullptr || v.isArray())
        return "void";
    std::string out;
    // Output follows the order of keys, not of the document, so {"key": "Am", "bpm": 120} gives
    // "bpm=i:120;key=s:Am;".
    for (const auto& key : keys)
        if (object->hasProperty (key))
        {
            const auto value = object->getProperty (key);
            // The kind letter keeps values with equal text apart: 3 gives i:3 and "3" gives s:3.
            // Both integer widths share one letter, so a difference in width alone is not a
            // mismatch.
            const char* kind = value.isString()    ? "s"
                : value.isInt() || value.isInt64() ? "i"
                : value.isDouble()                 ? "d"
                : value.isBool()                   ? "b"
                : value.isVoid()                   ? "n"
                                                   : "o";
            // Objects and arrays are written out as one-line JSON, so their contents are compared
            // too and not just their kind.
            const auto text =
                value.isObject() || value.isArray() ? juce::JSON::toString (value, true) : value.toString();
            out += (key + "=" + kind + ":" + text + ";").toStdString();
        }
    return out;
}

std::string skimmed (const std::string& text)
{
    return describe (AnalysisFileSkim::readMembers (text.data(), text.size(), keys));
}

// The file's text as the scan read it before: the whole file as a string, then parsed.
std::string parsed (const std::string& text)
{
    return describe (SafeJson::parse (juce::String::createStringFromData (text.data(), (int) text.size())));
}

class AnalysisSkim : public testing::TestWithParam<std::string>
{
};

// The quick reading gives what parsing the whole document gives, for well-formed documents
// (the long arrays stepped over, or anything unusual through the full parser) and for
// broken ones alike.
TEST_P (AnalysisSkim, ReadsWhatTheFullParserReads)
{
    EXPECT_EQ (skimmed (GetParam()), parsed (GetParam())) << GetParam();
}

// Repeated keys are included because the skim must settle on the same value as the parser, even
// when the later one has another type. The last document passes its length, 11, since a
// std::string built from the literal alone would end at the zero byte inside it.
INSTANTIATE_TEST_SUITE_P (
    Documents, AnalysisSkim,
    testing::Values (
        // Well-formed.
        std::string (R"({"progress": 1.0, "onset_env": [0.1, 2e-3, -1.5E+2, 0], "bpm": 120, "key": "Am"})"),
        std::string (
            R"({"grid": [[1, 2], [3], []], "stems": {"bass": "a/b.wav", "x": [1, {"y": "z"}]}, "artist": "Ann"})"),
        std::string ("\xef\xbb\xbf{\"bpm\": 98.5}"),
        std::string (" \n{ \"library_bpm\" : 93.456 , \"bpm\":120,\"time\":\"3:05\" }\r\n"),
        std::string (R"({"artist": "A \"quoted\" name", "bpm": 99.5})"),
        std::string (R"({"flags": [true, null, false], "bpm": 1})"), std::string (R"({"bpm": [1, 2], "key": "C"})"),
        std::string (R"({"key": {"name": "C"}})"), std::string (R"({"bpm": true, "key": null, "album": -0.5e1})"),
        std::string (u8"{\"artist\": \"Zo\u00eb\", \"album\": \"\u6771\u4eac\"}"),
        std::string (R"({"bpm": 1, "bpm": 2})"), std::string (R"({"bpm": 1, "onset_env": [1, 2], "bpm": "3"})"),
        std::string (R"({"message": "ok", "other": "", "deep": [[[[[[1]]]]]]})"), std::string ("{}"),
        std::string (R"({"env": [0.125, 0.25, 0.375, 0.5, 0.625, 0.75, [0.875, "a"], {"b": 1}, 1.0e-3], "bpm": 7})"),
        std::string (R"({"env": [0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, null, 1.0], "key": "G"})"),
        std::string (R"({"a\u0062": 1, "bpm": 2})"),
        // Broken.
        std::string (""), std::string ("[1, 2]"), std::string ("{"), std::string (R"({"bpm": 1,})"),
        std::string (R"({"bpm": 1} x)"), std::string (R"({"bpm": 1}{})"), std::string (R"({"a": [1, 2}, "bpm": 1})"),
        std::string (R"({"env": [0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, x], "bpm": 1})"),
        std::string (R"({"env": [0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0)"),
        std::string (R"({"a": {"b": 1]}, "bpm": 1})"), std::string (R"({"": 1})"), std::string (R"({"bpm": 12a})"),
        std::string (R"({"bpm" 12})"), std::string ("{\"key\": \"a\x01\"}"), std::string (R"({"key": "open)"),
        std::string (R"({"onset_env": [1, 2, 3)"), std::string (R"({"x": [1, 2], "y": [3, 4)"),
        std::string ("{\"bpm\": 1, \"a\": [1, \"\xff\"]}"), std::string ("{\"bpm\": 1\0}", 11)));

TEST (AnalysisSkimFile, ReadsAFileAndGivesVoidWithoutOne)
{
    TestSandbox sandbox;
    const auto folder = sandbox.file ("track");
    folder.createDirectory();
    const auto file = folder.getChildFile ("analysis_data.json");
    juce::String text ("{\"onset_env\": [");
    // About 50 KB of numbers come before the two wanted members, so the reader has to get past a
    // long array to reach them.
    for (int i = 0; i < 5000; ++i)
        text << (i > 0 ? ", " : "") << juce::String (i * 0.001, 6);
    text << "], \"bpm\": 121.5, \"key\": \"F#m\"}";
    ASSERT_TRUE (file.replaceWithText (text));
    EXPECT_EQ (describe (AnalysisFileSkim::readMembers (file, keys)), "bpm=d:121.5;key=s:F#m;");
    EXPECT_EQ (describe (AnalysisFileSkim::readMembers (folder.getChildFile ("missing.json"), keys)), "void");
    // A folder exists but cannot be read as a file, which must give the same void as a missing
    // path.
    EXPECT_EQ (describe (AnalysisFileSkim::readMembers (folder, keys)), "void");
}
}
