#pragma once

#include "drumeditor/PatternGrid.h"
#include "engine/ClickSchedule.h"
#include "engine/PatternRowPlayer.h"
#include <array>
#include <atomic>

// The pattern player: a 9 x 32 step sequencer that plays one sample per row, independent of
// the transport, and places the metronome's clicks on its own beats while the metronome is
// on. Setters run on the message thread and hold the lock; render runs on the audio thread,
// which tries the lock once per block (the pattern pauses for a block while it is held).
// Samples are swapped in and the old ones handed back, so they are freed outside the lock.
class PatternSequencer
{
public:
    static constexpr int numRows = PatternGrid::numRows;
    static constexpr int numSteps = PatternGrid::numSteps;

    // Message thread.
    void setPattern (const PatternGrid& grid, std::array<juce::AudioBuffer<float>, numRows>& samples);
    void setRowSample (int row, juce::AudioBuffer<float>& sample);
    void setRowSamples (std::array<juce::AudioBuffer<float>, numRows>& samples, const std::array<bool, numRows>& use);
    void setPlaying (bool on);
    void setLength (int steps);
    void setPosition (double steps);
    void reset (std::array<juce::AudioBuffer<float>, numRows>& oldSamples);

    bool isPlaying() const noexcept { return playing.load(); }
    double getPosition() const noexcept { return patternPosition.load(); }
    int getLength() const noexcept { return patternLength.load(); }
    // Message thread (only its setters change them).
    const PatternGrid& getGrid() const noexcept { return grid; }
    const PatternRowPlayer& getRow (int row) const noexcept { return rows[(size_t) juce::jlimit (0, numRows - 1, row)]; }

    // The lock every setter holds; hold it to keep the audio thread off the pattern.
    juce::SpinLock& editLock() noexcept { return lock; }

    // Audio thread.
    void render (juce::AudioBuffer<float>& out, int numSamples, double rate, double bpm, bool metronome,
                 ClickSchedule& clicks) noexcept;

private:
    std::array<PatternRowPlayer, numRows> rows;
    PatternGrid grid {};
    std::atomic<bool> playing { false };
    std::atomic<double> patternPosition { 0.0 };
    std::atomic<int> patternLength { 16 };
    juce::SpinLock lock;

    struct Event { int sample; int row; int count; };
    static constexpr int maxEvents = 1024;
    std::array<Event, maxEvents> events {};
};
