/*
 * Computes a file's band peaks on a worker and hands them over on the message thread. Starting
 * raises the generation and launches the worker, whose posted result is taken only if that
 * generation is still current. Workers and posted calls hold the shared state, not the overview,
 * so they may outlast it.
 */
#include "engine/WaveformOverview.h"
#include "core/MessagePoster.h"
#include "engine/WaveformWorkerRegistry.h"
#include <juce_events/juce_events.h>

WaveformOverview::WaveformOverview()
    : shared (std::make_shared<Shared>())
    , poster ([] (std::function<void()> f) { MessagePoster::post (std::move (f)); })
{
    shared->owner = this;
}

WaveformOverview::~WaveformOverview()
{
    // A posted call that runs later finds null here and drops its frames.
    shared->owner = nullptr;
    shared->generation.fetch_add (1);
}

int WaveformOverview::getGeneration() const noexcept
{
    return shared->generation.load();
}

void WaveformOverview::invalidate()
{
    shared->generation.fetch_add (1);
    ready.store (false);
    bands.clear();
    bands.shrink_to_fit();
}

bool WaveformOverview::start (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;

    ready.store (false);
    // fetch_add returns the old value: from 4, the counter and this request's number both become
    // 5.
    const int generation = shared->generation.fetch_add (1) + 1;

    auto state = shared;
    auto post = poster;
    const auto path = file.getFullPathName();

    return WaveformWorkerRegistry::instance().launch (
        [state, post, path, generation] (const std::atomic<bool>& cancelled)
        {
            auto isCurrent = [&] { return ! cancelled.load() && state->generation.load() == generation; };
            auto result = computeWaveformBands (juce::File (path), isCurrent);
            if (! result || ! isCurrent() || ! post)
                return;

            // std::function needs a copyable callable, so a shared pointer carries the frames
            // without copying them.
            auto frames = std::make_shared<WaveformBands> (std::move (*result));
            post (
                [state, generation, frames]
                {
                    if (state->owner != nullptr)
                        state->owner->deliver (generation, std::move (*frames));
                });
        });
}

void WaveformOverview::deliver (int generation, WaveformBands result)
{
    // The generation may have risen between the worker's last check and this call.
    if (generation != shared->generation.load())
        return;

    bands = std::move (result.frames);
    bandsSampleRate = result.sampleRate;
    bandsFrameSize = WaveformBands::frameSize;
    ready.store (true);

    if (onBandsReady)
        onBandsReady();
}
