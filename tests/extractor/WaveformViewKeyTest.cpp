/*
 * Checks that a key of plain values tells which of three picture layers, frame, waveform and
 * overlay, must be drawn again. The audio enters the key only as a hash, so the first test edits,
 * swaps and reshapes buffers and compares hashes. The second takes one fully set key, changes one
 * input per table row and compares the changed key with the unchanged one, layer by layer. A
 * change to a lower layer must also invalidate those above it.
 */
#include "extractor/WaveformViewKey.h"
#include <gtest/gtest.h>
#include <functional>

namespace
{
// Values repeat after 997 samples and channel 1 lies 0.3 below channel 0, so neighbouring samples
// differ and the channels are not copies of each other.
juce::AudioBuffer<float> ramp (int channels, int samples)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            b.setSample (c, i, 0.001f * (float) (i % 997) - 0.3f * (float) c);
    return b;
}

// Envelope and time scale are switched on so that their fields count in the comparison. The fields
// reversed, cymbal and highlight keep their defaults, so a row that sets one of them needs a value
// other than its default.
WaveformViewKey loadedKey()
{
    WaveformViewKey k;
    k.area = { 10.0f, 20.0f, 300.0f, 120.0f };
    k.scale = 1.0f;
    k.numSamples = 1000;
    k.numChannels = 1;
    k.audioHash = 42;
    k.gainDb = -3.0;
    k.hasEnvelope = true;
    k.start = 0.0;
    k.length = 100.0;
    k.attack = 1.0;
    k.hold = 20.0;
    k.decay = 30.0;
    k.sustain = 70.0;
    k.hasTimeScale = true;
    k.sampleRate = 44100.0;
    k.capturePreMs = 40.0;
    return k;
}
}

TEST (WaveformViewKey, AudioHashSeesEveryChangeOfContentOrShape)
{
    const auto original = ramp (2, 5001);
    const auto h = WaveformViewKey::hashAudio (original);
    EXPECT_EQ (WaveformViewKey::hashAudio (ramp (2, 5001)), h);   // same content, other memory

    // One sample changed anywhere, also in the same memory and with the first and middle
    // samples kept, gives another hash.
    for (auto [channel, index] :
         { std::pair<int, int>{ 0, 0 }, { 0, 1250 }, { 0, 2500 }, { 0, 4999 }, { 0, 5000 }, { 1, 17 }, { 1, 5000 } })
    {
        auto edited = original;
        const float* before = edited.getReadPointer (channel);
        // The step of 1.0e-6 is small but survives float rounding, because the ramp stays within
        // 1.0, where neighbouring floats lie less than 1.0e-7 apart.
        edited.setSample (channel, index, edited.getSample (channel, index) + 1.0e-6f);
        ASSERT_EQ (edited.getReadPointer (channel), before);
        EXPECT_NE (WaveformViewKey::hashAudio (edited), h) << channel << " " << index;
    }
    // Swapped samples, another shape with the same values, an empty buffer.
    auto swapped = original;
    // Samples 10 and 11 hold 0.010 and 0.011, so the swap keeps the set of values and their sum;
    // only a hash that depends on order notices it.
    swapped.setSample (0, 10, original.getSample (0, 11));
    swapped.setSample (0, 11, original.getSample (0, 10));
    EXPECT_NE (WaveformViewKey::hashAudio (swapped), h);
    // A and B both hold 200 zeros, as 1 x 200 and 2 x 100, so only the shape can separate them. C
    // and D hold no samples and differ in channel count alone. A new buffer is not zeroed, hence
    // the clear calls on the first two.
    juce::AudioBuffer<float> silentA (1, 200), silentB (2, 100), silentC (1, 0), silentD (0, 0);
    silentA.clear();
    silentB.clear();
    EXPECT_NE (WaveformViewKey::hashAudio (silentA), WaveformViewKey::hashAudio (silentB));
    EXPECT_NE (WaveformViewKey::hashAudio (silentC), WaveformViewKey::hashAudio (silentD));
}

TEST (WaveformViewKey, EachInputRedrawsItsLayerAndThoseAboveIt)
{
    // The order matters: the expectations compare these values with >, from the lowest layer up to
    // none.
    enum Layer
    {
        frame,
        waveform,
        overlay,
        none
    };
    struct Row
    {
        const char* what;
        std::function<void (WaveformViewKey&)> change;
        Layer lowestRedrawn;
    };
    const Row rows[] = {
        { "nothing", [] (WaveformViewKey&) {}, none },
        { "moved by half a pixel", [] (WaveformViewKey& k) { k.area = k.area.translated (0.5f, 0.0f); }, frame },
        { "wider", [] (WaveformViewKey& k) { k.area.setWidth (301.0f); }, frame },
        { "display scale", [] (WaveformViewKey& k) { k.scale = 2.0f; }, frame },
        { "audio content", [] (WaveformViewKey& k) { k.audioHash = 43; }, waveform },
        { "audio length", [] (WaveformViewKey& k) { k.numSamples = 999; }, waveform },
        { "channels", [] (WaveformViewKey& k) { k.numChannels = 2; }, waveform },
        { "reversed", [] (WaveformViewKey& k) { k.reversed = true; }, waveform },
        { "gain", [] (WaveformViewKey& k) { k.gainDb = -2.0; }, waveform },
        { "gain within tolerance", [] (WaveformViewKey& k) { k.gainDb = -3.00001; }, none },
        { "sustain", [] (WaveformViewKey& k) { k.sustain = 71.0; }, overlay },
        { "attack", [] (WaveformViewKey& k) { k.attack = 2.0; }, overlay },
        { "trim end", [] (WaveformViewKey& k) { k.length = 90.0; }, overlay },
        { "highlighted stage", [] (WaveformViewKey& k) { k.highlight = 3; }, overlay },
        { "sample rate", [] (WaveformViewKey& k) { k.sampleRate = 48000.0; }, overlay },
        { "capture lead-in", [] (WaveformViewKey& k) { k.capturePreMs = 10.0; }, overlay },
        { "cymbal time steps", [] (WaveformViewKey& k) { k.cymbal = true; }, overlay },
        { "no time scale", [] (WaveformViewKey& k) { k.hasTimeScale = false; }, overlay },
        { "no envelope", [] (WaveformViewKey& k) { k.hasEnvelope = false; }, overlay },
    };
    const auto drawn = loadedKey();
    for (const auto& row : rows)
    {
        auto now = drawn;
        row.change (now);
        // A layer is expected to stay equal if the lowest redrawn one lies above it. For "gain"
        // that is waveform: the frame stays equal, while waveform and overlay must both differ.
        EXPECT_EQ (now.sameFrame (drawn), row.lowestRedrawn > frame) << row.what;
        EXPECT_EQ (now.sameWaveform (drawn), row.lowestRedrawn > waveform) << row.what;
        EXPECT_EQ (now.sameOverlay (drawn), row.lowestRedrawn > overlay) << row.what;
    }

    // Without an envelope (the hit view) the envelope controls do not matter.
    auto hit = drawn;
    hit.hasEnvelope = false;
    auto other = hit;
    other.sustain = 10.0;
    other.attack = 500.0;
    EXPECT_TRUE (other.sameOverlay (hit));
}
