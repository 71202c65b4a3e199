#pragma once

#include <juce_core/juce_core.h>

// The user folders the program reads and writes: application data, music, desktop and
// the temporary folder. Everything goes through one base that tests can point at a
// sandbox; by default the folders are the ones the system reports for this user.
class AppFolders
{
public:
    // Replaces the user's home for every folder below (application data becomes
    // <base>/.config, music <base>/Music, desktop <base>/Desktop, temp <base>/tmp).
    // An empty File goes back to the system folders.
    static void setBaseOverride (const juce::File& base);
    static juce::File getBaseOverride();

    static juce::File applicationData();
    static juce::File music();
    static juce::File desktop();
    static juce::File temp();

    // An application-data file under its current name, moving an older file there first
    // when only the legacy name exists. A failed move is ignored; the new name is returned.
    static juce::File appDataFile (const juce::String& name, const juce::String& legacyName);
};
