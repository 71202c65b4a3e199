/*
 * Mixes the block gathered in the scratch buffer down to mono, sample by sample, and passes full
 * FIFOs on through a flag shared with the view.
 */
#include "engine/AnalyserTap.h"

void AnalyserTap::prepare (int channels, int maxBlockSize)
{
    if (scratch.getNumChannels() != channels || scratch.getNumSamples() != maxBlockSize)
    {
        scratch.setSize (channels, maxBlockSize);
        scratch.clear();
    }
}

void AnalyserTap::render (int numSamples, int outputChannels) noexcept
{
    const int channels = juce::jmin (outputChannels, scratch.getNumChannels());
    const float divisor = (float) juce::jmax (outputChannels, 1);
    // A cleared buffer skips the summing, but its zeros still enter the FIFO.
    const bool silent = scratch.hasBeenCleared();
    for (int s = 0; s < numSamples; ++s)
    {
        float sum = 0.0f;
        if (! silent)
            for (int c = 0; c < channels; ++c)
                sum += scratch.getSample (c, s);

        // Checked before storing, so a full FIFO is handed over when the next sample arrives.
        if (fifoIndex >= fifoSize)
        {
            // While the flag is still up, these 2048 samples are dropped.
            if (! blockReady.load())
            {
                juce::FloatVectorOperations::clear (fftData, fftSize);
                juce::FloatVectorOperations::copy (fftData, fifo, fifoSize);
                blockReady.store (true);
            }
            fifoIndex = 0;
        }
        fifo[fifoIndex++] = sum / divisor;
    }
}
