#pragma once

// Heap allocations of the calling thread between start() and stop().
namespace AllocationCounter
{
void start() noexcept;
long stop() noexcept;
}
