#pragma once

#include <juce_core/juce_core.h>

// A fresh temporary folder for one test, removed when the test ends. The folder
// lies inside the test program's private TMPDIR.
class TestSandbox
{
public:
    TestSandbox();
    ~TestSandbox();

    const juce::File& root() const noexcept { return folder; }
    juce::File file (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }

    // Points HOME (and so the application-data, music and desktop folders) at root()/home
    // for the lifetime of this object.
    void useAsHome();

private:
    juce::File folder;
    juce::String previousHome;
    bool homeChanged = false;
};
