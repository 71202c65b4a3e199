#include <gtest/gtest.h>
#include <atomic>
#include <thread>

// Keeps the ThreadSanitizer tree from running on an empty selection.
TEST (ThreadedSmoke, AtomicCounterAcrossThreads)
{
    std::atomic<int> counter { 0 };
    std::thread a ([&] { for (int i = 0; i < 1000; ++i) counter.fetch_add (1); });
    std::thread b ([&] { for (int i = 0; i < 1000; ++i) counter.fetch_add (1); });
    a.join();
    b.join();
    EXPECT_EQ (counter.load(), 2000);
}
