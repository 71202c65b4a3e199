/*
 * Works out each user folder anew on every call, below the override base when one is set and from
 * the system otherwise. The base is one process-wide value behind a lock, so a change affects
 * later calls but not File values already returned. The folder getters only build paths and create
 * nothing.
 */
#include "core/AppFolders.h"

namespace
{
// A function-local static is built on first use, so even calls made during static initialisation
// find it ready.
juce::CriticalSection& overrideLock()
{
    static juce::CriticalSection lock;
    return lock;
}

juce::File& overrideBase()
{
    static juce::File base;
    return base;
}
}

void AppFolders::setBaseOverride (const juce::File& base)
{
    const juce::ScopedLock sl (overrideLock());
    overrideBase() = base;
}

juce::File AppFolders::getBaseOverride()
{
    const juce::ScopedLock sl (overrideLock());
    return overrideBase();
}

juce::File AppFolders::applicationData()
{
    // Read once into a copy, so the test and the use agree even if another thread changes the base
    // in between.
    const auto base = getBaseOverride();
    if (base != juce::File())
        return base.getChildFile (".config");
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

juce::File AppFolders::music()
{
    const auto base = getBaseOverride();
    if (base != juce::File())
        return base.getChildFile ("Music");
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory);
}

juce::File AppFolders::desktop()
{
    const auto base = getBaseOverride();
    if (base != juce::File())
        return base.getChildFile ("Desktop");
    return juce::File::getSpecialLocation (juce::File::userDesktopDirectory);
}

juce::File AppFolders::temp()
{
    const auto base = getBaseOverride();
    if (base != juce::File())
        return base.getChildFile ("tmp");
    return juce::File::getSpecialLocation (juce::File::tempDirectory);
}

juce::File AppFolders::appDataFile (const juce::String& name, const juce::String& legacyName)
{
    const auto folder = applicationData();
    const auto target = folder.getChildFile (name);
    // An existing target wins and the legacy file stays untouched. After a successful move, later
    // calls skip this block.
    if (legacyName.isNotEmpty() && ! target.existsAsFile())
    {
        const auto legacy = folder.getChildFile (legacyName);
        if (legacy.existsAsFile())
            legacy.moveFileTo (target);
    }
    return target;
}
