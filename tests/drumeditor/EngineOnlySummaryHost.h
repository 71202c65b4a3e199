#pragma once

#include "drumeditor/ui/PatternSummaryEngineHost.h"

// The summary page's engine half on a test's engines; the editor's half does nothing and
// every instrument has a sample.
struct EngineOnlySummaryHost : PatternSummaryEngineHost
{
    PatternPlayerEngine& player;
    TransportEngine& transport;

    EngineOnlySummaryHost (PatternPlayerEngine& p, TransportEngine& t)
        : player (p)
        , transport (t)
    {
    }

    void renderRowSamples() override {}
    void setPlaybackRegion (double, double) override {}
    void setPatternLoopShown (bool) override {}
    void markUnsaved() override {}
    void showWarning (const juce::String&, const juce::String&) override {}
    void computeArchetypePatterns (int) override {}
    bool isSampleAvailable (const juce::String&) override { return true; }
    void changed() override {}

protected:
    PatternPlayerEngine& patternPlayer() override { return player; }
    TransportEngine& songTransport() override { return transport; }
};
