#pragma once

#include "editor/services/EditorClock.h"

class JuceEditorClock : public EditorClock
{
public:
    double nowMs() override { return juce::Time::getMillisecondCounterHiRes(); }
};
