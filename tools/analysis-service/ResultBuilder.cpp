/*
 * Mixes a recording down to mono, cuts that one signal into band-filtered copies and packs them as
 * 16-bit WAV files into an in-memory ZIP, next to a JSON answer with hit times, envelopes, tempo
 * and grid. The drum channels take two passes: hits are found in each band, settled across all
 * bands together, and only then used to gate the audio. The unfiltered mono mix, not the drum
 * stem, drives the overall envelope and so the tempo. The answer must be complete before it is
 * serialised, and the archive is finished last.
 */
#include "ResultBuilder.h"
#include "HitGate.h"
#include "StoredZip.h"
#include "core/InstrumentTable.h"
#include <engine/LocalOnsets.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>

namespace
{
// Corner frequencies in Hz: low feeds a high-pass and high a low-pass, so { 0, 150 } keeps the
// bottom and { 300, 3000 } a middle range.
struct Band
{
    double low = 0.0, high = 0.0;   // 0 = open
};

// Averages the channels by adding each at a gain of 1 / channel count, so full-scale stereo cannot
// exceed full scale in the sum. With no channels the cleared buffer is returned as silence.
juce::AudioBuffer<float> mono (const juce::AudioBuffer<float>& audio)
{
    juce::AudioBuffer<float> out (1, audio.getNumSamples());
    out.clear();
    for (int c = 0; c < audio.getNumChannels(); ++c)
        out.addFrom (0, 0, audio, c, 0, audio.getNumSamples(), 1.0f / (float) juce::jmax (1, audio.getNumChannels()));
    return out;
}

juce::AudioBuffer<float> filtered (const juce::AudioBuffer<float>& source, double rate, Band band)
{
    juce::AudioBuffer<float> out (source);
    // A corner at or above 95 % of half the sample rate is skipped rather than designed. At 16000
    // Hz the limit is 7600, so a 7000 Hz high-pass is applied and a 9000 Hz one is not.
    const double nyquist = rate * 0.5 * 0.95;
    for (int c = 0; c < out.getNumChannels(); ++c)
    {
        if (band.low > 0.0 && band.low < nyquist)
        {
            // A filter carries state from sample to sample, so each channel gets a fresh one.
            juce::IIRFilter hp;
            hp.setCoefficients (juce::IIRCoefficients::makeHighPass (rate, band.low));
            hp.processSamples (out.getWritePointer (c), out.getNumSamples());
        }
        if (band.high > 0.0 && band.high < nyquist)
        {
            juce::IIRFilter lp;
            lp.setCoefficients (juce::IIRCoefficients::makeLowPass (rate, band.high));
            lp.processSamples (out.getWritePointer (c), out.getNumSamples());
        }
    }
    return out;
}

// Encodes to 16-bit WAV in memory and returns an empty block if no writer can be made.
juce::MemoryBlock wavBytes (const juce::AudioBuffer<float>& audio, double rate)
{
    juce::MemoryBlock block;
    {
        // The inner scope destroys the writer before the block is returned. Its destructor
        // completes the WAV header and deletes the stream, which trims the block to the bytes
        // written.
        juce::WavAudioFormat wav;
        auto* stream = new juce::MemoryOutputStream (block, false);
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream, rate, (unsigned int) audio.getNumChannels(), 16, {}, 0));
        if (writer == nullptr)
        {
            // The writer owns the stream only once it has been created, so on failure it has to be
            // deleted here.
            delete stream;
            return {};
        }
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }
    return block;
}

// Rounds to six decimals, microseconds for times, to keep the JSON short: 0.12345678 becomes
// 0.123457.
juce::var toVar (const juce::Array<double>& values)
{
    juce::Array<juce::var> list;
    for (auto v : values)
        list.add (std::round (v * 1.0e6) / 1.0e6);
    return list;
}

// Slashes and dots are dropped, so a song name always stays a single path component: "A/B: C"
// becomes "AB C". A name with nothing left falls back to "Track".
juce::String folderSafe (const juce::String& name)
{
    auto safe = name.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_- ").trim();
    return safe.isEmpty() ? juce::String ("Track") : safe;
}
}

// Measures how much the log energy rises from one frame to the next and scales the result so the
// largest rise is 1. Silence stays all zeros, and empty audio gives an empty envelope.
juce::Array<double> ResultBuilder::onsetEnvelope (const juce::AudioBuffer<float>& audio, double rate)
{
    juce::Array<double> envelope;
    // The hop is a whole number of samples: 256 at 48000 Hz, and 235 (from 235.2) at 44100 Hz.
    const int hop = juce::jmax (1, (int) std::round (rate * frameSeconds));
    const auto single = mono (audio);
    const float* data = single.getReadPointer (0);
    const int n = single.getNumSamples();

    double previous = 0.0;
    double maximum = 0.0;
    for (int start = 0; start < n; start += hop)
    {
        double energy = 0.0;
        const int end = juce::jmin (n, start + hop);
        for (int i = start; i < end; ++i)
            energy += (double) data[i] * data[i];
        // Dividing by the frame's own length keeps a short last frame comparable with the others.
        // The logarithm stops loud passages from drowning quiet hits.
        const double level = std::log1p (1000.0 * energy / (double) juce::jmax (1, end - start));
        // Falling levels count as 0. As previous starts at 0, a recording that begins loud has an
        // onset in its first frame.
        const double rise = juce::jmax (0.0, level - previous);
        previous = level;
        envelope.add (rise);
        maximum = juce::jmax (maximum, rise);
    }
    if (maximum > 0.0)
        for (auto& v : envelope)
            v /= maximum;
    return envelope;
}

// Autocorrelation: for each tempo from 70 to 180 in half steps, the envelope is multiplied by
// itself one beat later, and the tempo with the largest sum wins. A silent or very short envelope
// scores 0 throughout and leaves 120.
double ResultBuilder::estimateTempo (const juce::Array<double>& envelope)
{
    double bestBpm = 120.0, bestScore = 0.0;
    for (double bpm = 70.0; bpm <= 180.0; bpm += 0.5)
    {
        // One beat in frames: at 120 BPM, 0.5 s is 93.75 frames, so frame 0 is compared with frame
        // 94.
        const double lagFrames = 60.0 / bpm / frameSeconds;
        double score = 0.0;
        for (int i = 0; i < envelope.size(); ++i)
        {
            const int j = (int) std::round (i + lagFrames);
            if (j >= envelope.size())
                break;
            score += envelope[i] * envelope[j];
        }
        // The small margin lets the slower tempo, tried first, win a near tie.
        if (score > bestScore * 1.0001)
        {
            bestScore = score;
            bestBpm = bpm;
        }
    }
    return bestBpm;
}

ResultBuilder::Result ResultBuilder::build (const juce::AudioBuffer<float>& audio, double rate,
                                            const juce::String& songName, const juce::String& mode,
                                            const juce::String& jobId)
{
    Result result;
    // Every mode other than "DRUMS_ONLY" is treated as a full mix.
    const bool fullMix = mode != "DRUMS_ONLY";
    const auto song = folderSafe (songName);
    const juce::String typeFolder = fullMix ? "Full_Mixes" : "Isolated_Drums";
    result.trackPath = typeFolder + "/" + song + "/" + song + "_" + jobId.substring (0, 8);

    const auto single = mono (audio);
    StoredZip zip;
    auto* stems = new juce::DynamicObject();

    // Filters the mono mix, stores it and records the same path under the stem's key, so the
    // answer and the archive agree.
    const auto addStem = [&] (const char* key, Band band)
    {
        const auto path = result.trackPath + "/" + key + ".wav";
        zip.addFile (path, wavBytes (filtered (single, rate, band), rate));
        stems->setProperty (key, path);
    };
    addStem ("drums", { 30.0, 0.0 });
    if (fullMix)
    {
        addStem ("bass", { 0.0, 150.0 });
        addStem ("other", { 300.0, 3000.0 });
        addStem ("vocals", { 1000.0, 4000.0 });
    }
    else
    {
        // The keys are still set in this mode, though no files are added for them.
        stems->setProperty ("bass", "");
        stems->setProperty ("other", "");
        stems->setProperty ("vocals", "");
    }

    // Bands of the nine drum channels, in DrumChannel order.
    const Band channelBands[9] = { { 0.0, 120.0 },     { 200.0, 1000.0 }, { 7000.0, 0.0 },
                                   { 80.0, 250.0 },    { 5000.0, 0.0 },   { 3000.0, 6000.0 },
                                   { 1000.0, 2000.0 }, { 4000.0, 0.0 },   { 9000.0, 0.0 } };

    auto* answer = new juce::DynamicObject();
    answer->setProperty ("progress", 1.0);
    answer->setProperty ("message", "Analysis complete");

    const auto drumEnvelope = onsetEnvelope (single, rate);

    // Each channel's envelope and hits come from the program's own local onset code.
    std::array<juce::Array<double>, kNumDrumChannels> peaks, onsets;
    const double length = single.getNumSamples() / rate;
    const int numFrames = LocalOnsets::frameCount (0, length, length, single.getNumSamples());
    zip.addFolder (result.trackPath + "/separated_drums");
    // The onsets of every band first: which drum a hit belongs to depends on the other bands.
    std::array<HitGate::ChannelOnsets, kNumDrumChannels> hits;
    for (int c = 0; c < kNumDrumChannels; ++c)
    {
        // Only bandPeaks is used from this pass; bandOnsets is discarded because the reported
        // envelope is computed after gating.
        juce::Array<double> bandOnsets, bandPeaks;
        const auto channelAudio = filtered (single, rate, channelBands[c]);
        computeLocalOnsetEnvelope (c, channelAudio, numFrames, bandOnsets, bandPeaks, LocalOnsets::isHatMode (c));
        hits[(size_t) c] = HitGate::ownHits (bandPeaks, channelAudio, single, rate);
    }
    // Needs the hits of all channels, so it stands between the two loops; gating earlier would use
    // unsettled hits.
    HitGate::settleSharedHits (hits, rate);

    // Each channel holds its gated hits; the reported hits are those, and the envelope is the
    // gated channel's.
    for (int c = 0; c < kNumDrumChannels; ++c)
    {
        // Filtered afresh, since the first pass did not keep its audio. Gating changes this buffer
        // in place and must come before the envelope and the WAV.
        auto channelAudio = filtered (single, rate, channelBands[c]);
        HitGate::apply (channelAudio, hits[(size_t) c], rate);
        // Sample positions become seconds: 24000 at 48000 Hz is 0.5.
        for (const auto& hit : hits[(size_t) c].kept)
            peaks[(size_t) c].add (hit.attack / rate);
        computeLocalOnsetEnvelope (c, channelAudio, numFrames, onsets[(size_t) c], peaks[(size_t) c],
                                   LocalOnsets::isHatMode (c));
        zip.addFile (result.trackPath + "/separated_drums/"
                         + InstrumentTable::info (InstrumentTable::channelAt (c)).fileSingular + ".wav",
                     wavBytes (channelAudio, rate));
    }
    juce::Array<double> rawPeaks;
    mergeRawPeaks (rawPeaks, peaks);
    answer->setProperty ("raw_peaks", toVar (rawPeaks));
    answer->setProperty ("onset_env", toVar (drumEnvelope));
    for (int c = 0; c < 9; ++c)
        answer->setProperty (juce::String (InstrumentTable::info (InstrumentTable::channelAt (c)).jsonPrefix)
                                 + "_peaks",
                             toVar (peaks[(size_t) c]));
    for (int c = 0; c < 9; ++c)
        answer->setProperty (juce::String (InstrumentTable::info (InstrumentTable::channelAt (c)).jsonPrefix)
                                 + "_onset",
                             toVar (onsets[(size_t) c]));

    const double bpm = estimateTempo (drumEnvelope);
    // The grid starts at the first merged peak and has no beats before it. With anchor 0.25, 120
    // BPM and a length of 2 s it holds 0.25, 0.75, 1.25 and 1.75.
    const double anchor = rawPeaks.isEmpty() ? 0.0 : rawPeaks.getFirst();
    juce::Array<double> grid;
    for (double t = anchor; t < length; t += 60.0 / bpm)
        grid.add (t);
    answer->setProperty ("bpm", bpm);
    answer->setProperty ("grid", toVar (grid));
    answer->setProperty ("anchor_time", anchor);
    // The var takes over the reference-counted object, so stems needs no delete.
    answer->setProperty ("stems", juce::var (stems));

    result.answer = juce::var (answer);

    // The archive's analysis_data.json holds the same analysis.
    const auto json = juce::JSON::toString (result.answer, false, 15);
    zip.addFile (result.trackPath + "/analysis_data.json",
                 juce::MemoryBlock (json.toRawUTF8(), json.getNumBytesAsUTF8()));
    result.archive = zip.finish();
    return result;
}
