/*
 * Takes both readings from the framework's high-resolution timers, with no state or offset of its
 * own.
 */
#pragma once

#include "editor/services/EditorClock.h"

class JuceEditorClock : public EditorClock
{
public:
    double nowMs() override { return juce::Time::getMillisecondCounterHiRes(); }
    juce::int64 nowTicks() override { return juce::Time::getHighResolutionTicks(); }
};
