/*
 * Makes a uniquely named temporary folder, can point HOME into it, and on destruction puts HOME
 * back before deleting the folder.
 */
#include "support/TestSandbox.h"
#include <cstdlib>

TestSandbox::TestSandbox()
{
    folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("sandbox", "", false);
    folder.createDirectory();
}

TestSandbox::~TestSandbox()
{
    if (homeChanged)
        setenv ("HOME", previousHome.toRawUTF8(), 1);
    folder.deleteRecursively();
}

void TestSandbox::useAsHome()
{
    // A second call must not save the sandbox's own home as the previous one.
    if (! homeChanged)
        previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    homeChanged = true;
    const auto home = folder.getChildFile ("home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
}
