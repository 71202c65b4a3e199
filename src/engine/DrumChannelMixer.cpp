/*
 * Mixes the drum channels into the output through a gate and a pan. Setters leave values in
 * atomics and envelopes in a handover, and render picks them up channel by channel at each block.
 * The gate's gain and hold carry over from block to block, so other threads may only ask for their
 * reset; applyRequests carries that out on the audio thread.
 */
#include "engine/DrumChannelMixer.h"
#include "engine/DrumGate.h"
#include <algorithm>
#include <cmath>

namespace
{
// Maps pan -1..1 to 0..pi/2. render takes the cosine for the left and the sine for the right, so
// the squares add up to 1 and the power stays constant: the centre gives pi/4 and about 0.707 on
// each side.
float panAngle (float pan) noexcept
{
    return (float) ((pan + 1.0f) * juce::MathConstants<double>::pi / 4.0);
}

// The gate's gains are worked out this many samples at a time, on the stack.
constexpr int gatePiece = 256;

// out += source x gain x pan, sample by sample.
void addGated (float* __restrict out, const float* __restrict source, const float* __restrict gains, float pan,
               int n) noexcept
{
    // __restrict promises that out does not overlap the source or the gains, which lets the loop
    // be vectorised; a caller must not pass out as its own source.
    for (int i = 0; i < n; ++i)
        out[i] += source[i] * (gains[i] * pan);
}

float defaultThreshold (int channel) noexcept
{
    return channel == InstrumentTable::index (DrumChannel::HiHats) ? DrumChannelMixer::hiHatGateThreshold
                                                                   : DrumChannelMixer::defaultGateThreshold;
}
}

// Sets the same defaults as reset(), but may write the gate's state directly because no audio
// thread can be using the object yet. Gates start at gain 0 with no hold.
DrumChannelMixer::DrumChannelMixer()
{
    for (int i = 0; i < numChannels; ++i)
    {
        const auto u = (size_t) i;
        mute[u].store (false);
        solo[u].store (false);
        pan[u].store (0.0f);
        gain[u].store (1.0f);
        threshold[u].store (defaultThreshold (i));
        attackMs[u].store (2.0f);
        releaseMs[u].store (50.0f);
        gateGain[u].store (0.0f);
        gateHoldSamples[u].store (0);
    }
}

// Puts the settings back at once and sends an empty envelope to each channel. The gate's gain and
// hold follow at the next applyRequests, since writing them here could be overwritten by a render
// in progress.
void DrumChannelMixer::reset()
{
    for (int i = 0; i < numChannels; ++i)
    {
        const auto u = (size_t) i;
        mute[u].exchange (false);
        solo[u].exchange (false);
        pan[u].exchange (0.0f);
        gain[u].exchange (1.0f);
        attackMs[u].exchange (2.0f);
        releaseMs[u].exchange (50.0f);
        threshold[u].exchange (defaultThreshold (i));
        setEnvelope (i, {});
    }
    requestGateReset (true);
}

void DrumChannelMixer::requestGateReset (bool alsoHold) noexcept
{
    // Bits are added with fetch_or, so requests made before the audio thread looks merge instead
    // of replacing each other. Without alsoHold the hold counts run on.
    gainResetMask.fetch_or (allChannelsMask);
    if (alsoHold)
        holdResetMask.fetch_or (allChannelsMask);
}

void DrumChannelMixer::setMuteSolo (int channel, bool m, bool s)
{
    if (! valid (channel))
        return;
    mute[(size_t) channel].exchange (m);
    solo[(size_t) channel].exchange (s);
}

void DrumChannelMixer::setGain (int channel, float linearGain)
{
    // The audio thread hands the value to the channel's transport source.
    if (valid (channel))
        gain[(size_t) channel].exchange (linearGain);
}

void DrumChannelMixer::setPan (int channel, float p)
{
    if (valid (channel))
        pan[(size_t) channel].exchange (p);
}

void DrumChannelMixer::setGateThreshold (int channel, float t)
{
    if (valid (channel))
        threshold[(size_t) channel].exchange (t);
}

void DrumChannelMixer::setGateAttackRelease (int channel, float attack, float release)
{
    if (! valid (channel))
        return;
    // Clamped on the way in, so render can use the stored times as they are. Gain, pan and
    // threshold are stored unclamped.
    attackMs[(size_t) channel].exchange (DrumGate::clampAttackMs (attack));
    releaseMs[(size_t) channel].exchange (DrumGate::clampReleaseMs (release));
}

void DrumChannelMixer::setEnvelope (int channel, const juce::Array<double>& values)
{
    if (! valid (channel))
        return;

    // The starting value is what remains for an empty or all-negative envelope.
    float candidate = 0.0001f;
    for (auto v : values)
        candidate = juce::jmax (candidate, (float) v);

    Envelope next;
    next.values = values;
    // An envelope peaking at 0.6 gets 0.6, while one peaking at 0.1 is under 0.15 and gets 1, so a
    // nearly silent channel is not scaled up to full strength.
    next.normaliser = candidate < 0.15f ? 1.0f : candidate;
    // The copy must come before the move, which empties next. getEnvelope reads this copy because
    // the sent object is in the handover's care.
    sentEnvelopes[(size_t) channel] = next;
    envelopes[(size_t) channel].send (std::make_unique<Envelope> (std::move (next)));
}

bool DrumChannelMixer::isMuted (int c) const noexcept
{
    return valid (c) && mute[(size_t) c].load();
}
bool DrumChannelMixer::isSoloed (int c) const noexcept
{
    return valid (c) && solo[(size_t) c].load();
}
float DrumChannelMixer::getGain (int c) const noexcept
{
    // An invalid channel reads as 0 here, not as the default gain of 1.
    return valid (c) ? gain[(size_t) c].load() : 0.0f;
}
float DrumChannelMixer::getPan (int c) const noexcept
{
    return valid (c) ? pan[(size_t) c].load() : 0.0f;
}
float DrumChannelMixer::getGateThreshold (int c) const noexcept
{
    return valid (c) ? threshold[(size_t) c].load() : 0.0f;
}
float DrumChannelMixer::getGateAttackMs (int c) const noexcept
{
    return valid (c) ? attackMs[(size_t) c].load() : 0.0f;
}
float DrumChannelMixer::getGateReleaseMs (int c) const noexcept
{
    return valid (c) ? releaseMs[(size_t) c].load() : 0.0f;
}
float DrumChannelMixer::getGateGain (int c) const noexcept
{
    return valid (c) ? gateGain[(size_t) c].load() : 0.0f;
}
int DrumChannelMixer::getGateHoldSamples (int c) const noexcept
{
    return valid (c) ? gateHoldSamples[(size_t) c].load() : 0;
}

const juce::Array<double>& DrumChannelMixer::getEnvelope (int c) const noexcept
{
    // Static, so that the returned reference outlives the call.
    static const juce::Array<double> none;
    return valid (c) ? sentEnvelopes[(size_t) c].values : none;
}

float DrumChannelMixer::getEnvelopeNormaliser (int c) const noexcept
{
    return valid (c) ? sentEnvelopes[(size_t) c].normaliser : 1.0f;
}

// Carries out the resets asked for since the last call. It has to run on the audio thread and
// outside render, which writes its own gain and hold back at the end of each channel.
void DrumChannelMixer::applyRequests() noexcept
{
    // exchange reads and clears in one step, so a request arriving just afterwards is kept for the
    // next call.
    const auto gainMask = gainResetMask.exchange (0);
    const auto holdMask = holdResetMask.exchange (0);
    for (int i = 0; i < numChannels; ++i)
    {
        // Bit i stands for channel i: a mask of binary 101 resets channels 0 and 2.
        if ((gainMask >> i) & 1u)
            gateGain[(size_t) i].store (0.0f, std::memory_order_relaxed);
        if ((holdMask >> i) & 1u)
            gateHoldSamples[(size_t) i].store (0, std::memory_order_relaxed);
    }
}

// Takes effect at once and leaves the request masks alone, so a pending request is still applied
// later.
void DrumChannelMixer::resetGates() noexcept
{
    for (int i = 0; i < numChannels; ++i)
    {
        gateGain[(size_t) i].store (0.0f, std::memory_order_relaxed);
        gateHoldSamples[(size_t) i].store (0, std::memory_order_relaxed);
    }
}

void DrumChannelMixer::render (juce::AudioBuffer<float>& out, juce::AudioBuffer<float>& scratch,
                               std::array<juce::AudioTransportSource, numChannels>& sources,
                               const std::array<ChannelSource, numChannels>& channels, int numSamples,
                               double rate) noexcept
{
    const int outChannels = out.getNumChannels();

    // Looks at all channels, including those not sounding: a soloed channel that is stopped still
    // silences the others.
    bool anySolo = false;
    for (auto& s : solo)
        anySolo = anySolo || s.load();

    for (int i = 0; i < numChannels; ++i)
    {
        const auto u = (size_t) i;
        // Taken every block, so a retired envelope goes back to the message thread soon.
        const auto* envelope = envelopes[u].receive();

        // Set even when the channel is skipped below, so its source already has the current gain
        // when it starts again.
        sources[u].setGain (gain[u].load());
        // A stopped source gives silence: it is neither read nor gated.
        if (! channels[u].sounding)
            continue;

        // A mono source is read into the first channel only: its resampler then works on one
        // channel instead of two identical ones.
        const bool mono = channels[u].fileChannels == 1;
        scratch.clear (0, numSamples);
        // Wraps scratch's own memory, so no allocation happens on the audio thread.
        juce::AudioBuffer<float> first (scratch.getArrayOfWritePointers(), 1, numSamples);
        juce::AudioSourceChannelInfo info (mono ? &first : &scratch, 0, numSamples);
        sources[u].getNextAudioBlock (info);

        // Decided only after the source was read, so a muted channel keeps moving with the others
        // and is in time when unmuted. While anything is soloed, mute is ignored: a channel both
        // soloed and muted is heard.
        const bool audible = anySolo ? solo[u].load() : ! mute[u].load();
        if (! audible)
            continue;

        // Taken after the read, so this is where the source stands once the block has been
        // consumed.
        const double pos = sources[u].getCurrentPosition();
        DrumGate::Settings settings;
        settings.threshold = threshold[u].load();
        settings.attackMs = attackMs[u].load();
        settings.releaseMs = releaseMs[u].load();
        const float angle = panAngle (pan[u].load());
        // The pieces below share these local copies, so the gate runs on across piece boundaries;
        // they are stored once when the block is done.
        float g = gateGain[u].load (std::memory_order_relaxed);
        int hold = gateHoldSamples[u].load (std::memory_order_relaxed);

        // The envelope is read in place: nothing is copied on this thread.
        const double* values = envelope != nullptr ? envelope->values.begin() : nullptr;
        const int size = envelope != nullptr ? envelope->values.size() : 0;
        const float normaliser = envelope != nullptr ? envelope->normaliser : 1.0f;

        // Gate, pan and sum in one pass over each side, a piece of the block at a time.
        const float* left = scratch.getReadPointer (0);
        const float* right = mono ? left : scratch.getReadPointer (1);
        const bool gated = rate > 0.0;   // without a rate the gate leaves the channel as it is
        // Without a rate the pan is left out too, and both sides take the source at factor 1.
        const float panLeft = gated ? std::cos (angle) : 1.0f;
        const float panRight = gated ? std::sin (angle) : 1.0f;
        float gains[gatePiece];
        // A block of 600 samples runs as 256, 256 and 88. start is passed on because pos belongs
        // to the whole block, not to the piece.
        for (int start = 0; start < numSamples; start += gatePiece)
        {
            const int n = std::min (gatePiece, numSamples - start);
            if (gated)
                DrumGate::gains (gains, start, n, rate, pos, true, values, size, normaliser, settings, g, hold);
            else
                std::fill (gains, gains + n, 1.0f);
            addGated (out.getWritePointer (0, start), left + start, gains, panLeft, n);
            if (outChannels >= 2)
                addGated (out.getWritePointer (1, start), right + start, gains, panRight, n);
        }
        gateGain[u].store (g, std::memory_order_relaxed);
        gateHoldSamples[u].store (hold, std::memory_order_relaxed);

        // Further outputs take the source without gate or pan. jmin keeps the index inside
        // scratch: with two scratch channels, outputs 2 and 3 both read channel 1.
        for (int c = 2; c < outChannels; ++c)
            out.addFrom (c, 0, scratch.getReadPointer (juce::jmin (c, scratch.getNumChannels() - 1)), numSamples);
    }
}
