#pragma once

#include "support/LocalService.h"
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

// A suite whose tests share one local analysis service: started once for the suite on a
// loopback port, its scenario reset before every test.
class LocalServiceSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // Derived fixtures call this first and stop on a fatal failure.
    void SetUp() override;

    static LocalService& service();

    // The library's fixed subfolders and an empty index, as a fresh library has them.
    static void makeLibrarySkeleton (const juce::File& library);

    // A drum-like recording written to file: a hit every half second (120 BPM), 16 bit.
    static bool writeHitRecording (const juce::File& file, double seconds, double sampleRate);
};
