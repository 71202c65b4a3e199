/*
 * Re-cuts hits at saved times and writes them into the caller's sample maps. applyTimes walks the
 * instrument table, skips what has not changed, and has cutSlice take the window that windowFor
 * gives around each new time.
 */
#include "engine/CustomV1Cut.h"
#include "core/SampleNames.h"
#include "core/AudioFileHelpers.h"
#include "core/JsonValues.h"
#include <cmath>

namespace CustomV1Cut
{
Window windowFor (const juce::String& drumName)
{
    for (const auto& info : InstrumentTable::channels())
        if (drumName == info.displayName)
            return { info.cutWindow.preMs, info.cutWindow.postMs };
    // A name that is not in the table gets 40 ms before and 200 ms after.
    return { 40, 200 };
}

juce::AudioBuffer<float> cutSlice (const juce::AudioBuffer<float>& audio, double sampleRate, double t, Window window)
{
    const int samples = audio.getNumSamples();
    if (samples <= 0 || ! std::isfinite (t) || t < 0.0)
        return {};

    const double rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    const double at = std::trunc (t * rate);
    // With a 40/200 ms window at 44100 and t = 1 s, the hit is at sample 44100, start at 42336 and
    // end at 52920, which makes 10584 samples or 240 ms.
    const double startD = juce::jlimit (0.0, (double) (samples - 1), at - std::trunc (window.preMs / 1000.0 * rate));
    const double endD = juce::jlimit (0.0, (double) samples, std::trunc (window.postMs / 1000.0 * rate) + at);
    const int start = (int) startD;
    const int end = (int) endD;
    if (end - start <= 0)
        return {};

    juce::AudioBuffer<float> slice (audio.getNumChannels(), end - start);
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        slice.copyFrom (ch, 0, audio, ch, start, end - start);
    applyEdgeFades (slice, rate);
    return slice;
}

// Store is passed by value but holds references, so the writes reach the caller's maps.
int applyTimes (const juce::var& times, Store store,
                const std::array<juce::AudioBuffer<float>, kNumDrumChannels>& channelAudio, double decodedSampleRate)
{
    if (times.getDynamicObject() == nullptr)
        return 0;

    int cuts = 0;
    for (const auto& info : InstrumentTable::channels())
    {
        const juce::String name (info.displayName);
        const auto* v = JsonValues::find (times, name);
        if (v == nullptr)
            continue;

        const double t = (double) *v;
        const auto known = store.customV1Times.find (name);
        // With no stored time, -1 lies at least 1 s from any valid t, so a first cut is never
        // taken for unchanged.
        const double current = known != store.customV1Times.end() ? known->second : -1.0;
        const auto& audio = channelAudio[(size_t) InstrumentTable::index (info.channel)];
        // The negated test also drops a NaN time.
        if (! (t >= 0.0) || std::abs (t - current) <= 0.002 || audio.getNumSamples() == 0)
            continue;

        auto slice = cutSlice (audio, decodedSampleRate, t, windowFor (name));
        // Leaving before storeUnder keeps the old sample and its old time together.
        if (slice.getNumSamples() == 0)
            continue;

        const auto storeUnder = [&] (const juce::String& key)
        {
            store.bestSamples[key] = slice;
            store.customV1Times[key] = t;
            // Only the first version is replaced; the later ones stay, and no version list is
            // created where there was none.
            if (auto it = store.versionSamples.find (key); it != store.versionSamples.end() && ! it->second.empty())
                it->second.front() = slice;
        };
        storeUnder (name);
        // The partner name gets the same slice and time, but the pair counts as one cut.
        if (const auto partner = SampleNames::hatsPartnerOf (name); partner.isNotEmpty())
            storeUnder (partner);
        ++cuts;
    }
    return cuts;
}
}
