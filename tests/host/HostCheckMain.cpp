// Entry point of the VST3 hosting check: a private HOME and TMPDIR (the hosted plug-in
// reads the user's folders), JUCE's message manager on this thread, and a JUCE
// assertion on either side, the host's or the plug-in's, fails the running test.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include "HostCheck.h"
#include "StderrCapture.h"
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
class FailOnAssertionLogger : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        if (message.startsWith ("JUCE Assertion failure"))
            ADD_FAILURE() << message;
    }
};

// The plug-in's own copy of JUCE reports its assertions on stderr only: each test's stderr is
// captured, and an assertion found in it fails that test (before its result is printed).
class FailOnPluginAssertions : public testing::EmptyTestEventListener
{
    void OnTestStart (const testing::TestInfo&) override { capture = std::make_unique<StderrCapture>(); }

    void OnTestEnd (const testing::TestInfo&) override
    {
        if (capture == nullptr)
            return;
        const auto text = capture->finish();
        capture.reset();
        for (const auto& line : juce::StringArray::fromLines (text))
            if (line.contains ("JUCE Assertion failure"))
                ADD_FAILURE() << "the plug-in reported: " << line;
    }

    std::unique_ptr<StderrCapture> capture;
};
}

juce::File HostCheck::bundle;

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append (new FailOnPluginAssertions());
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: zorvel_host_check <folder of the built VST3 module>\n");
        return 2;
    }

    std::string pattern =
        std::string (std::getenv ("TMPDIR") != nullptr ? std::getenv ("TMPDIR") : "/tmp") + "/zorvel-host-XXXXXX";
    if (mkdtemp (pattern.data()) == nullptr)
        return 2;
    const auto home = pattern + "/home";
    const auto tmp = pattern + "/tmp";

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        juce::File (home).createDirectory();
        juce::File (tmp).createDirectory();
        setenv ("HOME", home.c_str(), 1);
        setenv ("TMPDIR", tmp.c_str(), 1);
        unsetenv ("XDG_CONFIG_HOME");

        // Accept either the bundle itself or the folder holding its module.
        juce::File given (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
        while (given.exists() && ! given.hasFileExtension ("vst3") && given.getParentDirectory() != given)
            given = given.getParentDirectory();
        HostCheck::bundle = given;

        FailOnAssertionLogger logger;
        juce::Logger::setCurrentLogger (&logger);
        result = RUN_ALL_TESTS();
        juce::Logger::setCurrentLogger (nullptr);
    }
    juce::File (pattern).deleteRecursively();
    return result;
}
