// Test entry point: every test program runs in a private HOME and TMPDIR, with
// JUCE's message manager set up and the program's default look-and-feel (with its embedded
// fonts) installed, and a JUCE assertion fails the running test.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include "lookandfeel/LookAndFeelHolder.h"
#include <cstdlib>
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

std::string makeSandboxRoot()
{
    const char* base = std::getenv ("TMPDIR");
    std::string pattern = std::string (base != nullptr && *base != 0 ? base : "/tmp") + "/zorvel-test-XXXXXX";
    if (mkdtemp (pattern.data()) == nullptr)
        std::abort();
    return pattern;
}
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    // A private home and temporary folder: nothing a test does reaches the real ones.
    const auto sandbox = makeSandboxRoot();
    const auto home = sandbox + "/home";
    const auto tmp = sandbox + "/tmp";
    juce::File (home).createDirectory();
    juce::File (tmp).createDirectory();
    setenv ("HOME", home.c_str(), 1);
    setenv ("TMPDIR", tmp.c_str(), 1);
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_MUSIC_DIR");

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        // Every test draws text with the embedded fonts, so snapshots repeat exactly; the
        // holder goes before the framework shuts down.
        LookAndFeelHolder lookAndFeel;
        FailOnAssertionLogger logger;
        juce::Logger::setCurrentLogger (&logger);
        result = RUN_ALL_TESTS();
        juce::Logger::setCurrentLogger (nullptr);
    }

    if (std::getenv ("ZORVEL_KEEP_SANDBOX") == nullptr)
        juce::File (sandbox).deleteRecursively();
    return result;
}
