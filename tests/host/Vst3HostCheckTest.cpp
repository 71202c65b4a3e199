/*
 * Loads the built VST3 bundle through JUCE's plug-in host and checks its identity, state, audio
 * and editor from outside. Hosted scans HostCheck::bundle, which main must have set, and creates
 * instances from the first description found. State goes in through zorvelState and
 * deliverToPlugin and comes back through processorBytes and sessionOf, which unwrap the host's
 * document and then the plug-in's own. Tests capture stderr around the life of their instances, so
 * messages from creation and destruction are caught as well. The editor tests run the message loop
 * by hand and are skipped without a display.
 */
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include "HostCheck.h"
#include "StderrCapture.h"
#include <cmath>

namespace
{
struct Hosted
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;

    Hosted() { format.findAllTypesForFile (descriptions, HostCheck::bundle.getFullPathName()); }

    std::unique_ptr<juce::AudioPluginInstance> create (double rate = 44100.0, int block = 512)
    {
        // A scan that found nothing gives null here instead of indexing an empty array, so callers
        // assert on the instance.
        if (descriptions.isEmpty())
            return {};
        juce::String error;
        auto instance = format.createInstanceFromDescription (*descriptions[0], rate, block, error);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE (error.isEmpty()) << error;
        return instance;
    }
};

// What the plug-in's own processor wrote: the framed ZORVEL_STATE inside the host's
// VST3PluginState document (component state, base64).
juce::MemoryBlock processorBytes (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);
    auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    // Both failure paths return an empty block, which sessionOf then reports as having no
    // ZORVEL_STATE.
    if (head == nullptr)
        return {};
    auto* component = head->getChildByName ("IComponent");
    juce::MemoryBlock bytes;
    if (component == nullptr || ! bytes.fromBase64Encoding (component->getAllSubText()))
        return {};
    return bytes;
}

// Gives the session text held by the instance. The marker text keeps an unreadable state apart
// from a readable one without a session: a missing session_json attribute reads as an empty
// string.
juce::String sessionOf (juce::AudioPluginInstance& instance)
{
    const auto bytes = processorBytes (instance);
    auto xml = juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());
    if (xml == nullptr || ! xml->hasTagName ("ZORVEL_STATE"))
        return "<no ZORVEL_STATE>";
    return xml->getStringAttribute ("session_json");
}

// Hands raw bytes to the plug-in's own state loader, the way a host restores a project.
void deliverToPlugin (juce::AudioPluginInstance& instance, const juce::MemoryBlock& bytes)
{
    juce::XmlElement head ("VST3PluginState");
    // MemoryBlock has its own base64 form, with the size written in front, so the encoder here and
    // the decoder in processorBytes must stay a pair.
    head.createNewChildElement ("IComponent")->addTextElement (bytes.toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (head, hostState);
    instance.setStateInformation (hostState.getData(), (int) hostState.getSize());
}

// Builds a state block as the plug-in would store it. A null session leaves the attribute out,
// while a pointer to an empty string writes an empty attribute, so both cases can be tested apart.
juce::MemoryBlock zorvelState (const juce::String& rootTag, const juce::String* session)
{
    juce::XmlElement xml (rootTag);
    xml.setAttribute ("version", 1);
    if (session != nullptr)
        xml.setAttribute ("session_json", *session);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}
}

TEST (Vst3Bundle, PublishesItsIdentity)
{
    ASSERT_TRUE (HostCheck::bundle.isDirectory()) << HostCheck::bundle.getFullPathName();
    // Declared before the host so that the scan is captured too. If an ASSERT returns early,
    // locals are destroyed in reverse order, and stderr is restored after the instance and host
    // are gone.
    StderrCapture capture;
    Hosted host;
    ASSERT_EQ (host.descriptions.size(), 1);
    const auto& d = *host.descriptions[0];
    EXPECT_EQ (d.name, "ZORVEL");
    EXPECT_EQ (d.manufacturerName, "ZORVEL Audio");
    EXPECT_EQ (d.version, "1.0.0");
    EXPECT_TRUE (d.isInstrument);
    EXPECT_TRUE (d.category.contains ("Instrument")) << d.category;
    EXPECT_TRUE (d.category.contains ("Synth")) << d.category;
    EXPECT_EQ (d.numInputChannels, 0);
    EXPECT_EQ (d.numOutputChannels, 2);

    auto instance = host.create();
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), "ZORVEL");
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_EQ (instance->getBusCount (true), 0);
    ASSERT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (instance->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    // Destroy the instance before ending the capture, or assertions raised while it closes would
    // not be in the text checked next.
    instance.reset();
    EXPECT_FALSE (capture.finish().contains ("JUCE Assertion failure"));
}

TEST (Vst3Bundle, SessionTravelsFromOneInstanceToAFreshOne)
{
    StderrCapture capture;
    Hosted host;
    auto first = host.create();
    ASSERT_NE (first, nullptr);
    // The quotes and spaces have to survive the XML attribute and the base64 around it, as the
    // comparison is on the exact text.
    const juce::String session = R"({"view_state": 4, "user_bpm": 127.5, "title": "two words"})";
    deliverToPlugin (*first, zorvelState ("ZORVEL_STATE", &session));
    EXPECT_EQ (sessionOf (*first), session);

    juce::MemoryBlock saved;
    first->getStateInformation (saved);
    // The first instance is gone before the second exists, so the session can only arrive through
    // the saved block.
    first.reset();

    // A different rate and block size show that restoring does not depend on the setup the state
    // was saved under.
    auto second = host.create (48000.0, 256);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (sessionOf (*second), "") << "a fresh instance has no session";
    second->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (sessionOf (*second), session);
    second.reset();
    EXPECT_FALSE (capture.finish().contains ("JUCE Assertion failure"));
}

TEST (Vst3Bundle, BadStateLeavesTheSessionAsItWas)
{
    StderrCapture capture;
    Hosted host;
    auto instance = host.create();
    ASSERT_NE (instance, nullptr);
    const juce::String session = R"({"keep": "this"})";
    deliverToPlugin (*instance, zorvelState ("ZORVEL_STATE", &session));
    // The cases below prove nothing unless a good session is in place first, hence the fatal
    // check.
    ASSERT_EQ (sessionOf (*instance), session);

    juce::MemoryBlock garbage;
    // Four bytes appended 100 times give 400 bytes, so the block is not refused merely for being
    // short.
    for (int i = 0; i < 100; ++i)
        garbage.append ("\xde\xad\xbe\xef", 4);
    const juce::String empty;
    // A well-formed session under the wrong root tag: if it were accepted, this text would replace
    // the first one.
    const juce::String other = R"({"evil": 1})";

    const std::vector<std::pair<const char*, juce::MemoryBlock>> cases{
        { "garbage", garbage },
        { "a wrong root", zorvelState ("SOMETHING_ELSE", &other) },
        { "an empty session_json", zorvelState ("ZORVEL_STATE", &empty) },
        { "no session_json", zorvelState ("ZORVEL_STATE", nullptr) },
    };
    // The cases run one after another on the same instance, so a session lost in one of them also
    // fails those that follow; the label in the message shows where it began.
    for (const auto& [what, bytes] : cases)
    {
        deliverToPlugin (*instance, bytes);
        EXPECT_EQ (sessionOf (*instance), session) << what;
    }
    instance.reset();
    EXPECT_FALSE (capture.finish().contains ("JUCE Assertion failure"));
}

TEST (Vst3Bundle, ProcessesEveryRateAndBlockSize)
{
    StderrCapture capture;
    Hosted host;
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        // Prepared once for 4096 samples, the largest block in the list below, so no later call
        // exceeds what was announced.
        auto instance = host.create (rate, 4096);
        ASSERT_NE (instance, nullptr);
        instance->enableAllBuses();
        instance->prepareToPlay (rate, 4096);
        juce::MidiBuffer midi;
        // The note sits at sample 0, the one position that exists even in a block of one sample.
        midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), 0);
        // Mixes tiny, odd and power-of-two sizes with near misses such as 511 beside 512, all on
        // one prepared instance, so the size changes between calls without a new prepareToPlay.
        for (int block : { 1, 2, 3, 17, 64, 128, 511, 512, 1000, 2048, 4096 })
        {
            juce::AudioBuffer<float> buffer (2, block);
            // The buffer starts at 0.25 rather than zero, so a plug-in that left it untouched
            // would fail the silence check below.
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.25f, block);
            // Repeating the call covers blocks that follow one of the same size as well as the
            // change from the previous size.
            for (int repeat = 0; repeat < 3; ++repeat)
            {
                instance->processBlock (buffer, midi);
                for (int c = 0; c < 2; ++c)
                    for (int s = 0; s < block; ++s)
                        ASSERT_TRUE (std::isfinite (buffer.getSample (c, s))) << rate << " Hz, block " << block;
            }
            EXPECT_EQ (buffer.getMagnitude (0, block), 0.0f) << "an empty engine is silent";
        }
        instance->releaseResources();
    }
    EXPECT_FALSE (capture.finish().contains ("JUCE Assertion failure"));
}

TEST (Vst3Bundle, OpensAndClosesItsEditorThreeTimes)
{
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (scripts/with-display)";

    StderrCapture capture;
    Hosted host;
    auto instance = host.create();
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        // The caller owns the editor that createEditorIfNeeded returns, so the unique_ptr is its
        // owner and the window must not be.
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 1000);
        EXPECT_EQ (editor->getHeight(), 650);
        {
            juce::DocumentWindow window ("ZORVEL host check", juce::Colours::black, 0);
            window.setUsingNativeTitleBar (true);
            // Non-owned content: the window shows the editor without deleting it. The second
            // argument makes the window take its size from the editor.
            window.setContentNonOwned (editor.get(), true);
            window.setVisible (true);
            // Painting, timers and window events need the message loop, which nothing else runs
            // during a test; without these 500 ms the editor would get no chance to work.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
            EXPECT_TRUE (editor->isShowing());
            // Detach the editor while both objects exist, before the window goes out of scope.
            window.clearContentComponent();
        }
        // The processor has to forget its active editor before the editor is deleted; JUCE asserts
        // this in the editor's destructor.
        instance->editorBeingDeleted (editor.get());
        editor.reset();
        // A short extra run handles messages posted during closing before the next round opens a
        // new editor.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    // The closed editor left its session in the plug-in.
    EXPECT_TRUE (sessionOf (*instance).contains ("app_state"));
    instance.reset();
    const auto log = capture.finish();
    EXPECT_FALSE (log.contains ("JUCE Assertion failure"));
    // JUCE's leak detector reports with this phrase rather than as an assertion failure, so it
    // needs a check of its own.
    EXPECT_FALSE (log.contains ("Leaked objects"));
}

namespace
{
// A track folder of the library in the private home: four short WAV stems and the analysis.
juce::File writeHostTrack()
{
    // Main points HOME at a scratch folder before the tests run, which keeps this library apart
    // from the user's own.
    const auto root = juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile ("ZORVEL_Library");
    const auto track = root.getChildFile ("Full_Mixes/Host Song/track_01");
    track.createDirectory();
    for (const auto* folder : { "Isolated_Drums", "Metronome" })
        root.getChildFile (folder).createDirectory();

    auto* stems = new juce::DynamicObject();
    juce::WavAudioFormat wav;
    for (const auto* name : { "drums", "bass", "other", "vocals" })
    {
        const auto file = track.getChildFile (juce::String (name) + ".wav");
        juce::AudioBuffer<float> audio (2, 44100 * 6);
        // A burst of 400 samples every 22050, half a second at 44100 Hz, matches the 120 bpm
        // written below: 12 bursts in the 6 seconds. The second channel copies the first.
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (0, i, (i % 22050) < 400 ? 0.6f : 0.0f), audio.setSample (1, i, audio.getSample (0, i));
        // The writer takes over the stream, and its destruction at the end of each pass completes
        // and closes the WAV file.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (file), 44100, 2, 16, {}, 0));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        // Stem paths are stored relative to the library root, for example Full_Mixes/Host
        // Song/track_01/drums.wav.
        stems->setProperty (name, file.getRelativePathFrom (root));
    }
    auto* analysis = new juce::DynamicObject();
    analysis->setProperty ("bpm", 120.0);
    // Wrapping the raw pointer in a var hands it to reference counting, so neither object is
    // deleted by hand.
    analysis->setProperty ("stems", juce::var (stems));
    track.getChildFile ("analysis_data.json").replaceWithText (juce::JSON::toString (juce::var (analysis)));
    return track;
}

// Opens the editor, lets it work and closes it, in the same order as the three-round test. The
// session may only be read after this returns, because closing is what writes it back.
void showEditorOnce (juce::AudioPluginInstance& instance)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance.createEditorIfNeeded());
    // A fatal failure leaves only this helper; the calling test goes on with its next line.
    ASSERT_NE (editor, nullptr);
    {
        juce::DocumentWindow window ("ZORVEL host check", juce::Colours::black, 0);
        window.setUsingNativeTitleBar (true);
        window.setContentNonOwned (editor.get(), true);
        window.setVisible (true);
        // Longer than in the plain editor test, because here the editor also has a track to load.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1500);
        window.clearContentComponent();
    }
    instance.editorBeingDeleted (editor.get());
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

// What the editor wrote back of the session it was given: the track, the drum-editor tab,
// the zoomed window, the Kick lane's volume and added hit, and the first pad's gain.
void expectTheSession (const juce::var& written, const juce::File& track)
{
    EXPECT_EQ ((int) written["app_state"], 4);
    EXPECT_EQ (juce::File (written["project_folder"].toString()), track);
    EXPECT_EQ ((int) written["active_tab"], 1);
    EXPECT_DOUBLE_EQ ((double) written["visible_start"], 1.0);
    EXPECT_DOUBLE_EQ ((double) written["visible_end"], 3.0);

    const auto kick = written["user_edits"]["editor_lanes"][0];
    EXPECT_DOUBLE_EQ ((double) kick["vol"], 0.5) << juce::JSON::toString (kick);
    const auto* peaks = kick["peaks"].getArray();
    ASSERT_NE (peaks, nullptr) << juce::JSON::toString (kick);
    // Exactly one hit: the restored one must be neither lost nor doubled.
    ASSERT_EQ (peaks->size(), 1) << juce::JSON::toString (kick);
    EXPECT_DOUBLE_EQ ((double) (*peaks)[0]["time"], 0.5);
    EXPECT_TRUE ((bool) (*peaks)[0]["user"]);

    const auto pad = written["user_edits"]["sample_extractor"]["pads"][0][0];
    EXPECT_DOUBLE_EQ ((double) pad["gain"], 3.0) << juce::JSON::toString (pad);
}
}

// A project's session opened in the bundle's editor: the editor restores the track, the tab,
// the zoomed window and the lane and pad edits, and closing it writes them back, so a new
// instance receives the same session.
TEST (Vst3Bundle, EditorRestoresATracksSessionAndANewInstanceGetsItBack)
{
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (scripts/with-display)";

    StderrCapture capture;
    const auto track = writeHostTrack();
    Hosted host;
    auto first = host.create();
    ASSERT_NE (first, nullptr);

    // These values are the ones expectTheSession compares, so a change here needs the same change
    // there. The window from 1.0 to 3.0 fits inside the 6-second stems.
    auto* keys = new juce::DynamicObject();
    keys->setProperty ("app_state", 4);
    keys->setProperty ("project_folder", track.getFullPathName());
    keys->setProperty ("active_tab", 1);
    keys->setProperty ("visible_start", 1.0);
    keys->setProperty ("visible_end", 3.0);
    keys->setProperty ("user_edits", juce::JSON::parse (R"({
        "editor_lanes": [ { "vol": 0.5, "peaks": [ { "time": 0.5, "user": true, "grid": 0 } ] } ],
        "sample_extractor": { "pads": [ [ { "gain": 3.0 } ] ] } })"));
    const auto session = juce::JSON::toString (juce::var (keys));
    // Delivered while no editor is open, so the editor has to pick the session up from the
    // processor when it is created.
    deliverToPlugin (*first, zorvelState ("ZORVEL_STATE", &session));
    showEditorOnce (*first);

    const auto written = juce::JSON::parse (sessionOf (*first));
    ASSERT_TRUE (written.isObject()) << sessionOf (*first);
    // Values are compared instead of the text, since the editor writes its own document and may
    // order or add keys.
    expectTheSession (written, track);

    juce::MemoryBlock saved;
    first->getStateInformation (saved);
    first.reset();

    auto second = host.create();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (saved.getData(), (int) saved.getSize());
    // The second editor must both read and rewrite the session, so the check after it covers a
    // full second round trip.
    showEditorOnce (*second);
    const auto again = juce::JSON::parse (sessionOf (*second));
    ASSERT_TRUE (again.isObject()) << sessionOf (*second);
    expectTheSession (again, track);
    second.reset();
    // No check here: finish passes the text on to the capture that main's listener holds around
    // each test, and the listener looks for assertions in it.
    capture.finish();
}
