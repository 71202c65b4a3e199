#pragma once

#include "core/PatternGrid.h"
#include "engine/AudioHandover.h"
#include "engine/ClickSchedule.h"
#include "engine/PatternRowPlayer.h"
#include <array>
#include <atomic>
#include <memory>

// The pattern player: a 9 x 32 step sequencer that plays one sample per row, independent of
// the transport, and places the metronome's clicks on its own beats while the metronome is
// on. Setters run on the message thread: the grid and the row samples go to the audio thread
// as one immutable snapshot through an AudioHandover, so the pattern never pauses for a
// setter, and replaced samples are freed on the message thread. The voices belong to the
// audio thread; a start asks it to silence them.
class PatternSequencer
{
public:
    static constexpr int numRows = PatternGrid::numRows;
    static constexpr int numSteps = PatternGrid::numSteps;

    PatternSequencer();

    // Message thread. The sample buffers are taken over (moved from).
    void setPattern (const PatternGrid& grid, std::array<juce::AudioBuffer<float>, numRows>& samples);
    void setRowSample (int row, juce::AudioBuffer<float>& sample);
    void setRowSamples (std::array<juce::AudioBuffer<float>, numRows>& samples, const std::array<bool, numRows>& use);
    void setPlaying (bool on);
    void setLength (int steps);
    void setPosition (double steps);
    void reset();   // stopped at 0, length 16, empty grid and rows

    bool isPlaying() const noexcept { return playing.load(); }
    double getPosition() const noexcept { return patternPosition.load(); }
    int getLength() const noexcept { return patternLength.load(); }
    // As last set (message thread).
    const PatternGrid& getGrid() const noexcept { return grid; }
    const juce::AudioBuffer<float>& getRowSample (int row) const noexcept;
    // A row's voices (their positions are atomics and may be read from any thread).
    const PatternRowPlayer& getRow (int row) const noexcept
    {
        return rows[(size_t) juce::jlimit (0, numRows - 1, row)];
    }

    // Audio thread.
    void render (juce::AudioBuffer<float>& out, int numSamples, double rate, double bpm, bool metronome,
                 ClickSchedule& clicks) noexcept;

private:
    using SamplePtr = std::shared_ptr<const juce::AudioBuffer<float>>;
    struct Data
    {
        PatternGrid grid;
        std::array<SamplePtr, numRows> samples;
    };

    void send();

    // Message thread: the pattern as set.
    PatternGrid grid{};
    std::array<SamplePtr, numRows> samples;
    AudioHandover<Data> handover;

    // Audio thread: the snapshot in use and the sample each row plays from.
    const Data* data = nullptr;
    std::array<const juce::AudioBuffer<float>*, numRows> rowSources{};
    std::array<PatternRowPlayer, numRows> rows;

    std::atomic<bool> playing{ false };
    std::atomic<bool> restartRequested{ false };
    std::atomic<double> patternPosition{ 0.0 };
    std::atomic<int> patternLength{ 16 };

    struct Event
    {
        int sample;
        int row;
        int count;
    };
    static constexpr int maxEvents = 1024;
    std::array<Event, maxEvents> events{};
};
