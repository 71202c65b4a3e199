/*
 * An older file is renamed only when nothing, not even a dangling link, occupies the new name; the
 * new path is returned either way.
 */
#include "library/LegacyFileMove.h"

namespace LegacyFileMove
{
juce::File locate (const juce::File& folder, const juce::String& name, const juce::String& legacyName)
{
    const auto file = folder.getChildFile (name);
    const auto legacy = folder.getChildFile (legacyName);
    if (! file.exists() && ! file.isSymbolicLink() && legacy.existsAsFile())
        legacy.moveFileTo (file);
    return file;
}
}
