/*
 * Builds one synthetic stereo track in the constructor and keeps the forms of it that the timeline
 * draws. The order is fixed: the mix is written to the sandbox, read back, and the thumbnail and
 * envelope are made from the decoded samples, while the bands are computed from the file itself.
 * sourceInput then packs these into a view input that holds raw pointers into this object, so the
 * track must outlive every input taken from it.
 */
#pragma once

#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include "editor/timeline/WaveformView.h"
#include "engine/WaveformBands.h"
#include <juce_audio_utils/juce_audio_utils.h>
#include <memory>

// A WAV made on the spot (drum-like hits over a bass tone), decoded again through the
// framework's readers into a thumbnail, with its three-band overview and an onset
// envelope at one value per 512/96000 s: what the editor holds once a file is loaded.
struct DecodedTrack
{
    explicit DecodedTrack (double seconds = 12.0, double rate = 44100.0)
    {
        formats.registerBasicFormats();
        std::vector<double> times;
        // Hits fall at 0.25, 0.75, 1.25 and so on; the default 12 s gives 24 of them, the last at
        // 11.75. These values are exact in binary, so adding 0.5 over and over does not drift.
        for (double t = 0.25; t < seconds; t += 0.5)
            times.push_back (t);
        hitTimes = times;

        auto hits = TestAudio::hits (times, seconds, rate, 0.8f, 0.06, 2, 7);
        const auto bass = TestAudio::sine (55.0, seconds, rate, 2, 0.3f);
        const auto air = TestAudio::sine (6000.0, seconds, rate, 2, 0.05f);
        auto voice = TestAudio::sine (800.0, seconds, rate, 2, 0.25f);
        for (int i = 0; i < voice.getNumSamples(); ++i)   // swells once every three seconds
        {
            // Runs from 0 at the start to 1 at 1.5 s and back to 0 at 3 s, so the middle band
            // changes over time while the bass and the air stay level.
            const auto swell =
                (float) (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / (3.0 * rate)));
            for (int c = 0; c < 2; ++c)
                voice.setSample (c, i, voice.getSample (c, i) * swell);
        }
        // The hits buffer doubles as the mix: the other three layers are added into it, and it is
        // what gets written.
        for (int c = 0; c < 2; ++c)
        {
            hits.addFrom (c, 0, bass, c, 0, hits.getNumSamples());
            hits.addFrom (c, 0, air, c, 0, hits.getNumSamples());
            hits.addFrom (c, 0, voice, c, 0, hits.getNumSamples());
        }
        file = sandbox.file ("Drum Loop.wav");
        TestAudio::write (file, hits, rate, 16);

        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        juce::AudioBuffer<float> decoded ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&decoded, 0, decoded.getNumSamples(), 0, true, true);
        sampleRate = reader->sampleRate;

        thumbnail = std::make_unique<juce::AudioThumbnail> (512, formats, cache);
        // The reset has to come before addBlock: it clears the thumbnail and sets the channels,
        // rate and total length that the block is then placed in.
        thumbnail->reset (decoded.getNumChannels(), sampleRate, decoded.getNumSamples());
        thumbnail->addBlock (0, decoded, 0, decoded.getNumSamples());

        // If no bands come back, the member stays empty and sourceInput reports bandsReady as
        // false.
        if (auto b = computeWaveformBands (file, [] { return true; }))
            bands = *b;

        const double frameSeconds = 512.0 / 96000.0;
        const int frames = (int) (decoded.getNumSamples() / sampleRate / frameSeconds);
        for (int k = 0; k < frames; ++k)
        {
            // The start is worked out from k each time, not by adding up whole frames. At 44100 Hz
            // a frame is 235.2 samples, so frame 6 starts at 1411, where adding 235 six times
            // would give 1410 and fall further behind.
            const int a = (int) (k * frameSeconds * sampleRate);
            // Shortens the last frame to the samples that are left. The level is taken from the
            // first channel only.
            const int n = juce::jmin ((int) (frameSeconds * sampleRate), decoded.getNumSamples() - a);
            envelope.push_back (n > 0 ? decoded.getRMSLevel (0, a, n) : 0.0);
        }
    }

    double length() const { return thumbnail->getTotalLength(); }

    // The input of the source waveform (view state 1) over the whole file.
    WaveformViewInput sourceInput (juce::Rectangle<int> strip = { 10, 60, 600, 75 }) const
    {
        WaveformViewInput in;
        // With the default strip at y 60, the block covers 10 to 25 and the ruler 45 to 60,
        // directly above the waveform.
        in.block = { strip.getX(), strip.getY() - 50, strip.getWidth(), 15 };
        in.rulerStrip = { strip.getX(), strip.getY() - 15, strip.getWidth(), 15 };
        in.waveformStrip = strip;
        in.viewState = 1;
        in.visibleStart = 0.0;
        in.visibleEnd = length();
        in.trimStart = 0.0;
        in.trimEnd = length();
        in.stemThumbnails[0] = thumbnail.get();
        in.bands = &bands.frames;
        in.bandsSampleRate = bands.sampleRate;
        in.bandsFrameSize = WaveformBands::frameSize;
        in.bandsReady = ! bands.frames.empty();
        in.waveformGeneration = 1;
        return in;
    }

    // The member order matters: the thumbnail keeps references to formats and cache, so both are
    // declared before it and destroyed after it. The sandbox comes first and so goes last.
    TestSandbox sandbox;
    juce::AudioFormatManager formats;
    juce::AudioThumbnailCache cache{ 4 };
    std::unique_ptr<juce::AudioThumbnail> thumbnail;
    WaveformBands bands;
    std::vector<double> envelope;
    std::vector<double> hitTimes;
    juce::File file;
    double sampleRate = 0.0;
};
