/*
 * Implements file drags through the framework, refusing an empty list or a missing file.
 */
#pragma once

#include "editor/services/ExternalDragService.h"

class JuceExternalDragService : public ExternalDragService
{
public:
    bool dragFiles (const juce::StringArray& files, juce::Component* source, std::function<void()> onFinished) override;
};
