#pragma once

#include <atomic>
#include <memory>

// Hands immutable objects from the message thread to the audio thread without a lock.
// The message thread sends a new object; the audio thread takes the newest one at the start
// of a block by swapping a pointer and leaves the one it used in a retired slot; the message
// thread frees retired objects (on its next send, on collect, and in the destructor), so the
// audio thread neither waits, allocates nor frees. While the retired slot is still full the
// audio thread keeps its current object for another block; a send leaves that slot empty, so
// the newest object is taken at the next block.
template<typename T>
class AudioHandover
{
public:
    AudioHandover() = default;
    ~AudioHandover()
    {
        delete pending.exchange (nullptr);
        delete retired.exchange (nullptr);
        delete current;
    }

    // Message thread. A send not yet taken is replaced (and freed here).
    void send (std::unique_ptr<T> next)
    {
        collect();
        delete pending.exchange (next.release());
        // The audio thread may have taken the previous send between the two steps above and
        // filled the retired slot; emptied here, it cannot hold this send back.
        collect();
    }

    // Message thread: frees what the audio thread has given back.
    void collect() { delete retired.exchange (nullptr); }

    // Audio thread: the object to use for this block (nullptr until the first send).
    const T* receive() noexcept
    {
        return receive ([] (const T*, const T*) noexcept {});
    }

    // Audio thread: as above; when a newer object is taken, handOver (previous, next) runs
    // first, while the previous object (nullptr before the first) is still the audio
    // thread's own and may be read.
    template<typename HandOver>
    const T* receive (HandOver&& handOver) noexcept
    {
        if (pending.load (std::memory_order_acquire) != nullptr && retired.load (std::memory_order_acquire) == nullptr)
        {
            if (auto* next = pending.exchange (nullptr, std::memory_order_acq_rel))
            {
                handOver (static_cast<const T*> (current), static_cast<const T*> (next));
                retired.store (current, std::memory_order_release);
                current = next;
            }
        }
        return current;
    }

    AudioHandover (const AudioHandover&) = delete;
    AudioHandover& operator= (const AudioHandover&) = delete;

private:
    std::atomic<T*> pending{ nullptr };
    std::atomic<T*> retired{ nullptr };
    T* current = nullptr;   // audio thread
};
