/*
 * Checks how the processor saves its session text for the host and takes it back. Saving wraps the
 * text as an attribute of a small XML element inside the framework's binary frame, and loading
 * accepts it only from a well-formed block with the right root. An accepted text replaces the
 * session and leaves a restore pending until takeSessionForRestore collects it. A refused block
 * changes neither the text nor the pending flag, which the tests verify by setting a known session
 * first.
 */
#include <gtest/gtest.h>
#include "EngineTestUtil.h"

namespace
{
juce::MemoryBlock saveState (TessikAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void loadState (TessikAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// The framework's frame around any bytes: magic, little-endian length, the bytes, a NUL.
juce::MemoryBlock framedBytes (const void* data, size_t size)
{
    // The integers are written little-endian, so this constant comes out as the bytes V, C, 2, !.
    // Building the frame by hand allows contents that an XmlElement could not produce, such as
    // broken markup or invalid UTF-8.
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) size);
    out.write (data, size);
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock framed (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}
}

TEST (HostState, SessionTextSurvivesAFreshInstance)
{
    const juce::String session = R"({"view_state": 4, "name": "Caf\u00e9 song", "bpm": 128.0})";
    TessikAudioProcessor first;
    first.setSessionJson (session);
    const auto block = saveState (first);

    // Framed XML: magic "VC2!", 4-byte little-endian length, text, zero byte.
    ASSERT_GT (block.getSize(), 8u);
    EXPECT_EQ (juce::String (static_cast<const char*> (block.getData()), 4), "VC2!");
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("ZORVEL_STATE"));
    EXPECT_EQ (xml->getIntAttribute ("version"), 1);

    // Reading the text does not clear the pending flag; only taking it for the restore does.
    TessikAudioProcessor second;
    EXPECT_FALSE (second.isSessionRestorePending());
    loadState (second, block);
    EXPECT_EQ (second.getSessionJson(), session);
    EXPECT_TRUE (second.isSessionRestorePending()) << "no editor is open, so the restore waits for one";
    EXPECT_EQ (second.takeSessionForRestore(), session);
    EXPECT_FALSE (second.isSessionRestorePending());
}

TEST (HostState, EmptySessionSavesOnlyTheVersion)
{
    TessikAudioProcessor p;
    const auto block = saveState (p);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    // With no session the attribute is left out instead of written empty.
    EXPECT_EQ (xml->getNumAttributes(), 1);
    EXPECT_TRUE (xml->hasAttribute ("version"));

    // A state without session text must not wipe the session that a processor already holds.
    TessikAudioProcessor other;
    other.setSessionJson ("{\"keep\": true}");
    loadState (other, block);
    EXPECT_EQ (other.getSessionJson(), "{\"keep\": true}");
    EXPECT_FALSE (other.isSessionRestorePending());
}

TEST (HostState, ForeignOrBrokenStateLeavesTheSessionAlone)
{
    // The foreign root carries a valid, non-empty text, so only its name can be the reason for
    // refusing it.
    juce::XmlElement wrongRoot ("OTHER_STATE");
    wrongRoot.setAttribute ("session_json", "{\"evil\": 1}");
    juce::XmlElement emptyText ("ZORVEL_STATE");
    emptyText.setAttribute ("version", 1);
    emptyText.setAttribute ("session_json", "");

    juce::MemoryBlock garbage;
    for (int i = 0; i < 64; ++i)
        garbage.append ("\x13\x37", 2);
    juce::MemoryBlock truncated = framed (juce::XmlElement ("ZORVEL_STATE"));
    // Six bytes keep the magic but cut the four-byte length in half.
    truncated.setSize (6);
    juce::MemoryBlock lyingLength = framed (wrongRoot);
    // Byte 7 is the top byte of the little-endian length, so the frame now claims more than two
    // billion bytes.
    static_cast<char*> (lyingLength.getData())[7] = 0x7f;   // claims far more text than there is

    const std::vector<std::pair<const char*, juce::MemoryBlock>> cases{
        { "garbage bytes", garbage },
        { "a foreign root", framed (wrongRoot) },
        { "an empty session_json", framed (emptyText) },
        { "a truncated header", truncated },
        { "a length beyond the data", lyingLength },
    };

    for (const auto& [what, block] : cases)
    {
        TessikAudioProcessor p;
        p.setSessionJson ("{\"mine\": 1}");
        loadState (p, block);
        EXPECT_EQ (p.getSessionJson(), "{\"mine\": 1}") << what;
        EXPECT_FALSE (p.isSessionRestorePending()) << what;
    }

    TessikAudioProcessor p;
    p.setSessionJson ("{\"mine\": 1}");
    // A host may pass no data at all, which must count as nothing to load.
    p.setStateInformation (nullptr, 0);
    EXPECT_EQ (p.getSessionJson(), "{\"mine\": 1}");
}

namespace
{
juce::MemoryBlock framedText (const juce::String& xmlText)
{
    return framedBytes (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
}
}

// The host's bytes are hostile input: a state nesting 200,000 elements overflowed the stack
// in the framework's recursive XML parser, invalid UTF-8 and odd entities stopped the Debug
// build on the framework's assertions. None of them reaches the session; a state the
// processor wrote, with every character its writer escapes, still does.
TEST (HostState, HostileXmlIsRefusedWithoutParsingIt)
{
    const auto deep = "<ZORVEL_STATE session_json=\"{&quot;evil&quot;: 1}\">"
        + juce::String::repeatedString ("<a>", 200000) + juce::String::repeatedString ("</a>", 200000)
        + "</ZORVEL_STATE>";
    // Here the nesting is the document itself, with no state element around it, so the root is
    // already wrong.
    const auto deepFirst = juce::String::repeatedString ("<a>", 200000) + juce::String::repeatedString ("</a>", 200000);
    // 0xc3 opens a two-byte sequence that 0x28 cannot continue, and 0xff occurs nowhere in UTF-8.
    // The surrogate case below encodes U+D800, which UTF-8 does not allow.
    const char invalidUtf8[] = "<ZORVEL_STATE session_json=\"{&quot;x&quot;: &quot;\xc3\x28\xff&quot;}\"/>";
    const char surrogate[] = "<ZORVEL_STATE session_json=\"{&quot;x&quot;: &quot;\xed\xa0\x80&quot;}\"/>";
    // The byte arrays are passed with sizeof minus one to leave out the literal's closing NUL. Of
    // the character entities, &#x110000; is one past the last Unicode code point, and &nbsp;
    // belongs to HTML, not to XML's predefined five.
    const std::vector<std::pair<const char*, juce::MemoryBlock>> refused{
        { "a document type with entities",
          framedText ("<!DOCTYPE z [<!ENTITY a \"&a;&a;\">]><ZORVEL_STATE session_json=\"&a;\"/>") },
        { "200,000 nested elements first", framedText (deepFirst) },
        { "invalid UTF-8", framedBytes (invalidUtf8, sizeof (invalidUtf8) - 1) },
        { "an encoded surrogate half", framedBytes (surrogate, sizeof (surrogate) - 1) },
        { "a NUL character entity", framedText ("<ZORVEL_STATE session_json=\"{&#0;}\"/>") },
        { "a code point past Unicode", framedText ("<ZORVEL_STATE session_json=\"{&#x110000;}\"/>") },
        { "an unknown entity", framedText ("<ZORVEL_STATE session_json=\"{&nbsp;}\"/>") },
        { "an unterminated attribute", framedText ("<ZORVEL_STATE session_json=\"{}") },
    };
    for (const auto& [what, block] : refused)
    {
        TessikAudioProcessor p;
        p.setSessionJson ("{\"mine\": 1}");
        loadState (p, block);
        EXPECT_EQ (p.getSessionJson(), "{\"mine\": 1}") << what;
        EXPECT_FALSE (p.isSessionRestorePending()) << what;
    }

    // Children of the element are passed over, however deep: only its attributes count.
    TessikAudioProcessor p;
    // The session text sits in the opening tag, ahead of the nesting, and its &quot; entities come
    // back as plain quotes.
    loadState (p, framedText (deep));
    EXPECT_EQ (p.getSessionJson(), "{\"evil\": 1}");

    // Everything the writer escapes comes back: quotes, ampersands, angles, line ends, tabs.
    const auto session =
        juce::String::fromUTF8 ("{\n\t\"name\": \"a \\\"b\\\" & <c>\\n\\t'd' \u00e9\\u0001\", \"path\": \"/x/y z\"}");
    // The text holds real line breaks and tabs, which an XML reader may turn into spaces in an
    // attribute unless they are escaped. Separate writer and reader objects make sure it went
    // through the saved block.
    TessikAudioProcessor writer;
    writer.setSessionJson (session);
    TessikAudioProcessor reader;
    loadState (reader, saveState (writer));
    EXPECT_EQ (reader.getSessionJson(), session);
}
