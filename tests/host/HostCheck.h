#pragma once

#include <juce_core/juce_core.h>

// Shared by the hosting check's main and its tests.
struct HostCheck
{
    static juce::File bundle;   // the ZORVEL.vst3 bundle under test
};
