#pragma once

#include <juce_core/juce_core.h>

// Shows a file or folder in the desktop's file manager.
class FileRevealer
{
public:
    virtual ~FileRevealer() = default;
    virtual void reveal (const juce::File& fileOrFolder) = 0;
};
