/*
 * Stateless implementation of FileRevealer that leaves the showing to the framework.
 */
#pragma once

#include "editor/services/FileRevealer.h"

class JuceFileRevealer : public FileRevealer
{
public:
    void reveal (const juce::File& fileOrFolder) override;
};
