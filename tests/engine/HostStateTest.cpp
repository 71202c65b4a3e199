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
    EXPECT_EQ (xml->getNumAttributes(), 1);
    EXPECT_TRUE (xml->hasAttribute ("version"));

    TessikAudioProcessor other;
    other.setSessionJson ("{\"keep\": true}");
    loadState (other, block);
    EXPECT_EQ (other.getSessionJson(), "{\"keep\": true}");
    EXPECT_FALSE (other.isSessionRestorePending());
}

TEST (HostState, ForeignOrBrokenStateLeavesTheSessionAlone)
{
    juce::XmlElement wrongRoot ("OTHER_STATE");
    wrongRoot.setAttribute ("session_json", "{\"evil\": 1}");
    juce::XmlElement emptyText ("ZORVEL_STATE");
    emptyText.setAttribute ("version", 1);
    emptyText.setAttribute ("session_json", "");

    juce::MemoryBlock garbage;
    for (int i = 0; i < 64; ++i)
        garbage.append ("\x13\x37", 2);
    juce::MemoryBlock truncated = framed (juce::XmlElement ("ZORVEL_STATE"));
    truncated.setSize (6);
    juce::MemoryBlock lyingLength = framed (wrongRoot);
    static_cast<char*> (lyingLength.getData())[7] = 0x7f;   // claims far more text than there is

    const std::vector<std::pair<const char*, juce::MemoryBlock>> cases {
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
    p.setStateInformation (nullptr, 0);
    EXPECT_EQ (p.getSessionJson(), "{\"mine\": 1}");
}
