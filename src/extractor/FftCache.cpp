/*
 * Hands out one shared FFT engine per order, creating it under a lock the first time that order is
 * requested.
 */
#include "extractor/FftCache.h"

JUCE_IMPLEMENT_SINGLETON (FftCache)

FftCache::~FftCache()
{
    clearSingletonInstance();
}

const juce::dsp::FFT& FftCache::get (int order)
{
    auto& cache = *getInstance();
    order = juce::jlimit (1, maxOrder, order);
    // The lock covers lookup and creation. An engine is never replaced, so the returned reference
    // stays usable after unlocking.
    const std::lock_guard<std::mutex> guard (cache.lock);
    auto& engine = cache.engines[(size_t) order];
    if (engine == nullptr)
        engine = std::make_unique<juce::dsp::FFT> (order);
    return *engine;
}
