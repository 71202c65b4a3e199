/*
 * Derives an onset envelope and hit times for each drum channel from its audio, filling in what
 * the analysis lacks. For a channel with audio, frameRms measures loudness per frame,
 * computeEnvelope turns that into a smoothed curve from 0 to 1, and pickHits takes the hits from
 * its peaks. An empty array means "still to compute", so existing data is normally kept. The
 * channels' hits are then merged into one list, and only after that do certain channels without
 * audio borrow from the merged data. Times are frame numbers times frameSeconds.
 */
#include "engine/LocalOnsets.h"
#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace LocalOnsets
{
// The class selects the rules further down: loud channels skip both rms floors, cymbal channels
// have their own way of separating close hits, and the rest, unknown numbers included, are quiet.
ChannelClass classOf (int channel) noexcept
{
    switch (channel)
    {
        case 0:
        case 1:
        case 2: return ChannelClass::loud;
        case 4:
        case 5:
        case 7: return ChannelClass::cymbal;
        default: return ChannelClass::quiet;
    }
}

float silenceFloor (int channel) noexcept
{
    // The range test protects the table lookup; other channel numbers get a fixed floor.
    return (channel >= 0 && channel < kNumDrumChannels)
        ? InstrumentTable::info (InstrumentTable::channelAt (channel)).silenceFloor
        : 0.0316f;
}

// Hat mode is for fast patterns: it narrows the smoothing window from 8 to 3 frames a side and the
// hit spacing from 16 to 6 frames.
bool isHatMode (int channel) noexcept
{
    return channel == InstrumentTable::index (DrumChannel::HiHats)
        || channel == InstrumentTable::index (DrumChannel::Shaker);
}

int frameCount (int onsetEnvelopeSize, double channelLengthSeconds, double stemLengthSeconds, int numSamples)
{
    // Using the size of the existing envelope keeps the channel envelopes aligned with it frame by
    // frame.
    if (onsetEnvelopeSize > 0)
        return onsetEnvelopeSize;

    double length = channelLengthSeconds;
    // Written as a negation so that NaN also moves on to the next source.
    if (! (length > 0.0))
        length = stemLengthSeconds;
    if (! (length > 0.0))
        length = numSamples / 44100.0;
    if (! std::isfinite (length))
        length = 0.0;

    // The cap keeps an absurd length within what llround can return; the limits on the next line
    // then keep the count between 1 and the largest int.
    const auto frames = std::llround (std::min (length, 1.0e7) / frameSeconds);
    return (int) std::max<long long> (1, std::min<long long> (frames, std::numeric_limits<int>::max()));
}
}

namespace
{
using LocalOnsets::ChannelClass;

// Both floors are linear rms values. The first empties envelope frames of channels that are not
// loud, the second rejects single hits on them.
constexpr float frameRmsFloor = 0.02f;
constexpr float pickRmsFloor = 0.025f;

// Sum of squares and largest absolute value of a run of samples, four samples at a time
// where the processor allows it.
void accumulate (const float* data, int count, double& sumOut, float& peakOut) noexcept
{
    int i = 0;
    double sum = 0.0;
    float peak = peakOut;

#if defined(__SSE2__)
    // Clears the sign bit, which gives the absolute value of a float.
    const __m128 absMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    __m128 sumA = _mm_setzero_ps(), sumB = _mm_setzero_ps();
    __m128 maxA = _mm_setzero_ps(), maxB = _mm_setzero_ps();
    // Unaligned loads are needed because a frame can start at any sample.
    for (; i + 8 <= count; i += 8)
    {
        const __m128 a = _mm_loadu_ps (data + i);
        const __m128 b = _mm_loadu_ps (data + i + 4);
        sumA = _mm_add_ps (sumA, _mm_mul_ps (a, a));
        sumB = _mm_add_ps (sumB, _mm_mul_ps (b, b));
        maxA = _mm_max_ps (maxA, _mm_and_ps (a, absMask));
        maxB = _mm_max_ps (maxB, _mm_and_ps (b, absMask));
    }
    alignas (16) float sums[4], peaks[4];
    _mm_store_ps (sums, _mm_add_ps (sumA, sumB));
    _mm_store_ps (peaks, _mm_max_ps (maxA, maxB));
    for (int k = 0; k < 4; ++k)
    {
        sum += sums[k];
        peak = std::max (peak, peaks[k]);
    }
#endif

    // Takes what is left of the blocks of 8, or everything without SSE2: of 19 samples, the last
    // 3.
    for (; i < count; ++i)
    {
        sum += (double) data[i] * data[i];
        peak = std::max (peak, std::fabs (data[i]));
    }
    // sumOut and peakOut are running values, so calls for several channels and frames add up.
    sumOut += sum;
    peakOut = peak;
}

// One pass over the audio: the rms of every frame and the largest absolute sample. The
// frames cover every sample, so their peak is the peak of the whole buffer.
std::vector<float> frameRms (const juce::AudioBuffer<float>& audio, int numFrames, float& peak)
{
    const auto numSamples = (juce::int64) audio.getNumSamples();
    const int numChannels = audio.getNumChannels();
    std::vector<float> rms ((size_t) numFrames);
    peak = 0.0f;

    for (int j = 0; j < numFrames; ++j)
    {
        // Neighbouring frames share their bounds, so no sample is lost or counted twice: 10
        // samples in 4 frames split at 0, 2, 5, 7 and 10. The product needs 64 bits on long audio.
        auto start = numSamples * j / numFrames;
        auto end = numSamples * (j + 1) / numFrames;
        // With more frames than samples some frames come out empty; these read one sample, so
        // every frame has a value. The caller guarantees at least one sample.
        if (end <= start)
        {
            start = std::min (start, numSamples - 1);
            end = start + 1;
        }

        double sum = 0.0;
        for (int c = 0; c < numChannels; ++c)
            accumulate (audio.getReadPointer (c) + start, (int) (end - start), sum, peak);

        const auto count = std::max<juce::int64> (1, (end - start) * numChannels);
        rms[(size_t) j] = (float) std::sqrt (sum / (double) count);
    }
    return rms;
}

void computeEnvelope (int channel, const std::vector<float>& rms, float peak, bool hatMode, juce::Array<double>& onsets)
{
    const int n = (int) rms.size();
    const bool hasFrameFloor = LocalOnsets::classOf (channel) != ChannelClass::loud;

    std::vector<float> raw ((size_t) n);
    for (int j = 0; j < n; ++j)
    {
        // The frame before the first counts as silence, so audio that starts loud has an onset at
        // frame 0.
        const float previous = j > 0 ? rms[(size_t) j - 1] : 0.0f;
        const float current = rms[(size_t) j];
        // A quarter of the level plus the rise: going from 0.1 to 0.4 gives 0.1 + 0.3 = 0.4, while
        // holding 0.4 gives only 0.1.
        raw[(size_t) j] =
            (hasFrameFloor && current < frameRmsFloor) ? 0.0f : 0.25f * current + std::max (0.0f, current - previous);
    }

    // d is w + 1, so the cosine window reaches 0 just outside its ends and all 2 * w + 1 weights
    // count.
    const int w = hatMode ? 3 : 8;
    const double d = hatMode ? 4.0 : 9.0;
    std::vector<float> weights ((size_t) (2 * w + 1));
    for (int l = -w; l <= w; ++l)
        weights[(size_t) (l + w)] = (float) ((std::cos (l * juce::MathConstants<double>::pi / d) + 1.0) * 0.5);

    std::vector<float> smooth ((size_t) n);
    float smax = 0.0f;
    for (int k = 0; k < n; ++k)
    {
        float sum = 0.0f, weightSum = 0.0f;
        // The window is cut at both ends of the track; dividing by the weights actually used keeps
        // the edge frames from being damped.
        for (int l = std::max (-w, -k); l <= w && k + l < n; ++l)
        {
            const float wl = weights[(size_t) (l + w)];
            sum += wl * raw[(size_t) (k + l)];
            weightSum += wl;
        }
        smooth[(size_t) k] = weightSum > 0.0f ? sum / weightSum : 0.0f;
        smax = std::max (smax, smooth[(size_t) k]);
    }

    // The curve is normalised to its own maximum, so faint audio would look as strong as loud
    // audio. A peak of 0.025 therefore limits it to 0.5, and from 0.05 up it reaches 1.
    const double scale = juce::jlimit (0.0, 1.0, (double) peak / 0.05);
    onsets.clearQuick();
    onsets.ensureStorageAllocated (n);
    if (smax > 1.0e-6f)
        for (int k = 0; k < n; ++k)
            onsets.add ((double) smooth[(size_t) k] / (double) smax * scale);
    else
        onsets.insertMultiple (0, 0.0, n);
}

// Looks from 2 frames before to 3 after, as the loudest frame need not be the envelope's peak. A
// frame beyond the end of rms gives 0 and so fails the floor.
float largestRmsAround (const std::vector<float>& rms, int j)
{
    const int n = (int) rms.size();
    float largest = 0.0f;
    for (int i = std::max (0, j - 2); i <= std::min (j + 3, n - 1); ++i)
        largest = std::max (largest, rms[(size_t) i]);
    return largest;
}

struct Candidate
{
    int frame;
    double strength;
};

void pickHits (int channel, const juce::Array<double>& onsets, const std::vector<float>& rms, bool hatMode,
               juce::Array<double>& peaks)
{
    const int size = onsets.size();
    if (size <= 2)
        return;

    const double* v = onsets.begin();
    double maxValue = 0.0001;
    for (int i = 0; i < size; ++i)
        maxValue = std::max (maxValue, v[i]);
    // The envelope's maximum is 1 unless the audio is faint, so this drops channels with next to
    // no signal.
    if (maxValue < 0.15)
        return;

    const auto cls = LocalOnsets::classOf (channel);
    const double height = (cls == ChannelClass::cymbal ? 0.2 : 0.08) * maxValue;
    const double prominence = (cls == ChannelClass::cymbal ? 0.05 : 0.03) * maxValue;
    // m is both the reach of the prominence search and, for channels that are not cymbals, the
    // smallest distance between hits.
    const int m = hatMode ? 6 : 16;
    const int last = size - 1;

    std::vector<Candidate> candidates;
    for (int j = 1; j < last; ++j)
    {
        const double value = v[j];
        // Strict on the left and loose on the right, so a flat top yields its first frame only.
        // NaN fails the test as well.
        if (! (value >= height && value > v[j - 1] && value >= v[j + 1]))
            continue;

        double left = value, right = value;
        for (int i = std::max (0, j - m); i <= j - 1; ++i)
            left = std::min (left, v[i]);
        for (int i = j + 1; i <= std::min (j + m, last); ++i)
            right = std::min (right, v[i]);

        // Measured from the higher of the two lows: with a maximum of 1, a peak of 0.5 between
        // lows of 0.2 and 0.48 stands out by only 0.02 and is dropped.
        if (value - std::max (left, right) >= prominence)
            candidates.push_back ({ j, value });
    }

    std::vector<int> accepted;

    if (cls == ChannelClass::cymbal)
    {
        for (auto& c : candidates)
        {
            // Moves the candidate to the highest point from 3 frames before to 6 after, so ripples
            // on a slow rise end up on the same frame.
            int best = c.frame;
            double bestValue = c.strength;
            for (int i = std::max (0, c.frame - 3); i <= std::min (c.frame + 6, last); ++i)
                if (v[i] > bestValue)
                {
                    best = i;
                    bestValue = v[i];
                }
            c = { best, bestValue };
        }

        // Moved candidates may share a frame or be out of order; unique removes only neighbours,
        // so the sort has to come first.
        std::sort (candidates.begin(), candidates.end(),
                   [] (const Candidate& a, const Candidate& b)
                   { return a.frame != b.frame ? a.frame < b.frame : a.strength > b.strength; });
        candidates.erase (std::unique (candidates.begin(), candidates.end(),
                                       [] (const Candidate& a, const Candidate& b) { return a.frame == b.frame; }),
                          candidates.end());

        double lastTime = -999.0, lastStrength = 0.0;
        int lastFrame = -1;
        for (const auto& c : candidates)
        {
            const double g = c.strength;
            if (g < 0.2 * maxValue || largestRmsAround (rms, c.frame) < pickRmsFloor)
                continue;

            const double time = c.frame * LocalOnsets::frameSeconds;
            // The first hit and any hit at least 0.6 s after the last accepted one need no dip.
            // Testing lastFrame here also keeps its starting value of -1 from being used as an
            // index below.
            bool accept = lastFrame < 0 || time - lastTime >= 0.6;
            if (! accept)
            {
                double dip = g;
                for (int i = lastFrame; i <= c.frame; ++i)
                    dip = std::min (dip, v[i]);
                // A closer hit counts only if the envelope fell in between. With a maximum of 1
                // and a last hit of 0.5, a hit of 0.4 after a low of 0.2 rises by 0.2: less than
                // 0.3, but more than 0.15, so it is accepted.
                accept = g - dip >= 0.3 * maxValue || g - dip >= 0.3 * lastStrength;
            }

            if (accept)
            {
                accepted.push_back (c.frame);
                lastFrame = c.frame;
                lastStrength = g;
                lastTime = time;
            }
        }
    }
    else
    {
        // Strongest first, so in a tight group the strongest hit stays and blocks the others;
        // equal strengths keep their time order.
        std::stable_sort (candidates.begin(), candidates.end(),
                          [] (const Candidate& a, const Candidate& b) { return a.strength > b.strength; });

        // taken[i] marks an accepted frame; a candidate needs m frames of room on both sides.
        std::vector<char> taken ((size_t) size, 0);
        for (const auto& c : candidates)
        {
            if (cls == ChannelClass::quiet && largestRmsAround (rms, c.frame) < pickRmsFloor)
                continue;

            bool tooClose = false;
            // With m = 16 and a hit accepted at frame 100, a candidate at 115 is refused and one
            // at 116 is kept.
            for (int i = std::max (0, c.frame - m + 1); i <= std::min (last, c.frame + m - 1) && ! tooClose; ++i)
                tooClose = taken[(size_t) i] != 0;
            if (tooClose)
                continue;

            taken[(size_t) c.frame] = 1;
            accepted.push_back (c.frame);
        }
        // Acceptance went by strength, so time order has to be restored.
        std::sort (accepted.begin(), accepted.end());
    }

    peaks.ensureStorageAllocated (peaks.size() + (int) accepted.size());
    for (auto frame : accepted)
        peaks.add (frame * LocalOnsets::frameSeconds);
}
}

void computeLocalOnsetEnvelope (int channel, const juce::AudioBuffer<float>& audio, int numFrames,
                                juce::Array<double>& onsets, juce::Array<double>& peaks, bool hatMode)
{
    // Without audio or with an unknown channel, both arrays stay untouched.
    if (audio.getNumSamples() <= 0 || audio.getNumChannels() <= 0 || channel < 0 || channel >= kNumDrumChannels)
        return;

    numFrames = std::max (1, numFrames);
    float peak = 0.0f;
    const auto rms = frameRms (audio, numFrames, peak);

    // On a silent channel, peaks that were already there are dropped too, while an existing
    // envelope stays.
    if (peak < LocalOnsets::silenceFloor (channel))
    {
        if (onsets.isEmpty())
            onsets.insertMultiple (0, 0.0, numFrames);
        peaks.clear();
        return;
    }

    if (onsets.isEmpty())
        computeEnvelope (channel, rms, peak, hatMode, onsets);

    // Hits come from the envelope in onsets, whether it was just computed or was there before.
    if (peaks.isEmpty())
        pickHits (channel, onsets, rms, hatMode, peaks);
}

void collectPeakTimes (std::vector<double>& times, const juce::Array<double>& peaks)
{
    times.insert (times.end(), peaks.begin(), peaks.end());
}

void mergeRawPeaks (juce::Array<double>& rawPeaks,
                    const std::array<juce::Array<double>, kNumDrumChannels>& channelPeaks)
{
    if (! rawPeaks.isEmpty())
        return;

    std::vector<double> times;
    for (const auto& peaks : channelPeaks)
        collectPeakTimes (times, peaks);

    // Times from a file may be anything; a NaN would break the sort.
    times.erase (std::remove_if (times.begin(), times.end(), [] (double t) { return ! std::isfinite (t); }),
                 times.end());
    // Sorting lets one pass compare each time with the last one kept, not with the last one seen:
    // of 0, 0.010 and 0.020 s, the second is dropped and the third stays.
    std::sort (times.begin(), times.end());

    // A gap of exactly 0.015 s is merged too; the tolerance absorbs the rounding of the subtraction.
    for (auto t : times)
        if (rawPeaks.isEmpty() || t - rawPeaks.getLast() > LocalOnsets::mergeDistanceSeconds + 1.0e-9)
            rawPeaks.add (t);
}

void deriveLocalOnsets (TrackAnalysis& analysis, const TrackEngine& engine,
                        const std::array<double, kNumDrumChannels>& channelLengths, double stemLengthSeconds)
{
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        const auto& audio = engine.getChannelAudio (ch);
        const int frames = LocalOnsets::frameCount (analysis.onsetEnvelope.size(), channelLengths[(size_t) ch],
                                                    stemLengthSeconds, audio.getNumSamples());
        computeLocalOnsetEnvelope (ch, audio, frames, analysis.channelOnsets[(size_t) ch],
                                   analysis.channelPeaks[(size_t) ch], LocalOnsets::isHatMode (ch));
    }

    // Has to run after all channels are done and before the borrowing below, which copies this
    // merged list.
    mergeRawPeaks (analysis.rawPeaks, analysis.channelPeaks);

    for (auto channel : { DrumChannel::Kick, DrumChannel::Snare, DrumChannel::HiHats, DrumChannel::Toms })
    {
        const auto ch = (size_t) InstrumentTable::index (channel);
        // Only a channel without samples borrows; one with silent audio keeps its empty hit list.
        if (engine.getChannelAudio ((int) ch).getNumSamples() > 0)
            continue;
        if (analysis.channelPeaks[ch].isEmpty())
            analysis.channelPeaks[ch] = analysis.rawPeaks;
        if (analysis.channelOnsets[ch].isEmpty())
            analysis.channelOnsets[ch] = analysis.onsetEnvelope;
    }
}

void deriveLocalOnsets (TrackAnalysis& analysis, const TrackEngine& engine)
{
    std::array<double, kNumDrumChannels> lengths{};
    // Takes the lengths from the engine; stem 0 supplies the length for channels that report none.
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
        lengths[(size_t) ch] = engine.getChannelLengthSeconds (ch);
    deriveLocalOnsets (analysis, engine, lengths, engine.getStemLengthSeconds (0));
}
