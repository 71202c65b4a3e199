/*
 * Shares one service process between the tests of a suite through two file-level pointers. They
 * are set before the suite's first test and cleared after its last, and SetUp resets the service
 * in between so that one test's scenario does not leak into the next.
 */
#include "support/LocalServiceSuite.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"

namespace
{
TestSandbox* serviceData = nullptr;
LocalService* runningService = nullptr;
}

void LocalServiceSuite::SetUpTestSuite()
{
    serviceData = new TestSandbox();
    runningService = new LocalService (serviceData->root());
}

void LocalServiceSuite::TearDownTestSuite()
{
    // The service goes first, because its process works in the folder that the sandbox owns.
    delete runningService;
    delete serviceData;
    runningService = nullptr;
    serviceData = nullptr;
}

void LocalServiceSuite::SetUp()
{
    // Must be fatal, since the next line dereferences the pointer.
    ASSERT_NE (runningService, nullptr);
    ASSERT_TRUE (runningService->isRunning());
    runningService->reset();
}

LocalService& LocalServiceSuite::service()
{
    jassert (runningService != nullptr);
    return *runningService;
}

void LocalServiceSuite::makeLibrarySkeleton (const juce::File& library)
{
    for (const auto* folder : { "Full_Mixes", "Isolated_Drums", "Metronome" })
        library.getChildFile (folder).createDirectory();
    library.getChildFile ("library_index.json").replaceWithText (R"({"version": 1, "songs": {}})");
}

bool LocalServiceSuite::writeHitRecording (const juce::File& file, double seconds, double sampleRate)
{
    std::vector<double> times;
    // Two seconds, for example, give hits at 0.25, 0.75, 1.25 and 1.75.
    for (double t = 0.25; t < seconds; t += 0.5)
        times.push_back (t);
    return TestAudio::write (file, TestAudio::hits (times, seconds, sampleRate), sampleRate, 16);
}
