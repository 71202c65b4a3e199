#pragma once

#include <juce_core/juce_core.h>
#include <atomic>

// What the editor may read of one transport source: whether it plays, its position and the
// length of its file, in seconds of the engine's rate. Only the audio thread moves the
// sources; it publishes their state after every block. A request of the message thread
// shows at once: until the audio thread has taken it, a start or stop shows as asked for in
// the playing state, and a jump or a new file in the position; the rest reads as published.
class SourceReadout
{
public:
    bool isPlaying() const noexcept { return playing.shown(); }
    double getCurrentPosition() const noexcept { return position.shown(); }
    double getLengthInSeconds() const noexcept { return length.load (std::memory_order_relaxed); }

    // Message thread: what request number `serial` asks for.
    void requestPlaying (juce::uint64 serial, bool isPlaying) noexcept { playing.request (serial, isPlaying); }
    void requestPosition (juce::uint64 serial, double seconds) noexcept { position.request (serial, seconds); }
    void setLength (double seconds) noexcept { length.store (seconds, std::memory_order_relaxed); }

    // Audio thread: the state after a block in which every request up to `serial` was taken.
    void publish (juce::uint64 serial, bool isPlaying, double seconds) noexcept
    {
        playing.publish (isPlaying);
        position.publish (seconds);
        publishedAt.store (serial, std::memory_order_release);
    }

private:
    template<typename T>
    struct Shown
    {
        const std::atomic<juce::uint64>& takenUpTo;
        std::atomic<T> requested{}, published{};
        std::atomic<juce::uint64> requestedAt{ 0 };

        explicit Shown (const std::atomic<juce::uint64>& taken)
            : takenUpTo (taken)
        {
        }
        void request (juce::uint64 serial, T value) noexcept
        {
            requested.store (value, std::memory_order_relaxed);
            requestedAt.store (serial, std::memory_order_release);
        }
        void publish (T value) noexcept { published.store (value, std::memory_order_relaxed); }
        T shown() const noexcept
        {
            const bool taken =
                takenUpTo.load (std::memory_order_acquire) >= requestedAt.load (std::memory_order_acquire);
            return (taken ? published : requested).load (std::memory_order_relaxed);
        }
    };

    std::atomic<juce::uint64> publishedAt{ 0 };
    Shown<bool> playing{ publishedAt };
    Shown<double> position{ publishedAt };
    std::atomic<double> length{ 0.0 };
};
