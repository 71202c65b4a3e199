#pragma once

// The peaks of one block of the waveform overview: the largest absolute value of the low
// (below 250 Hz), mid (250 Hz to 4 kHz) and high (above 4 kHz) bands and of the full
// signal, each capped at 1.
struct WaveformBandFrame
{
    float low = 0.0f;
    float mid = 0.0f;
    float high = 0.0f;
    float full = 0.0f;
};
