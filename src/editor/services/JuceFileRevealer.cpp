/*
 * Reveals only paths that exist; a missing one is ignored silently.
 */
#include "editor/services/JuceFileRevealer.h"

void JuceFileRevealer::reveal (const juce::File& fileOrFolder)
{
    if (fileOrFolder.exists())
        fileOrFolder.revealToUser();
}
