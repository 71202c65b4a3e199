/*
 * Runs a sending and a receiving thread against one AudioHandover and checks order, delivery of
 * the final object and object lifetime. The main thread sends numbered objects while the receiver
 * polls and records what it sees. The handover lives in an inner scope, so its destructor has run
 * before the last live count is checked.
 */
#include "engine/AudioHandover.h"
#include <gtest/gtest.h>
#include <thread>

namespace
{
// Counts live objects, so the test sees that every object sent is freed exactly once.
struct Counted
{
    explicit Counted (int v, std::atomic<int>& liveCount)
        : value (v)
        , live (liveCount)
    {
        ++live;
    }
    ~Counted() { --live; }
    int value;
    std::atomic<int>& live;
};
}

TEST (AudioHandoverThreaded, ReceiverSeesOnlyNewerObjectsAndEveryObjectIsFreedOnce)
{
    std::atomic<int> live{ 0 };
    {
        AudioHandover<Counted> handover;
        std::atomic<bool> done{ false };
        std::atomic<int> lastSeen{ -1 };
        // A plain bool is enough: the receiver writes it, and the main thread reads it after
        // join(), which orders the two.
        bool wentBack = false;

        std::thread receiver (
            [&]
            {
                int previous = -1;
                while (! done.load())
                {
                    if (const auto* current = handover.receive())
                    {
                        // An equal value passes, because polling can meet the same object twice.
                        if (current->value < previous)
                            wentBack = true;
                        previous = current->value;
                        lastSeen.store (previous);
                    }
                }
            });

        constexpr int sends = 20000;
        for (int i = 0; i < sends; ++i)
            handover.send (std::make_unique<Counted> (i, live));

        // The newest object arrives once the receiver has handed its old one back.
        for (int spin = 0; spin < 100000 && lastSeen.load() != sends - 1; ++spin)
        {
            // The spin limit turns an object that does not arrive into a failed expectation
            // instead of a hang.
            handover.collect();
            std::this_thread::yield();
        }
        done.store (true);
        receiver.join();

        EXPECT_FALSE (wentBack);
        EXPECT_EQ (lastSeen.load(), sends - 1);
        EXPECT_LE (live.load(), 3) << "only the current, a retired and a pending object may be alive";
    }
    EXPECT_EQ (live.load(), 0);
}
