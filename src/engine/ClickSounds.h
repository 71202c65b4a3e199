#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// The metronome's two click sounds: decoded from the user's files or synthesised.
namespace ClickSounds
{
constexpr const char* highFileName = "click_high.wav";
constexpr const char* lowFileName = "click_low.wav";

// A 100 ms mono click: exp(-k decayStep i) sin(k phaseStep i) with k = 44100 / rate.
void makeFallbackClick (double rate, juce::AudioBuffer<float>& buffer, double phaseStep, double decayStep);

// Decodes a click file at the rate; false (buffer untouched) when the file is missing,
// unreadable, empty, or memory runs out.
bool loadClickFile (juce::AudioFormatManager& formatManager, const juce::File& file, double rate,
                    juce::AudioBuffer<float>& buffer);

// The click for one kind: the library's Metronome folder, then
// <desktop>/ZORVEL_Library/Metronome, then the synthesised click.
juce::AudioBuffer<float> findClick (juce::AudioFormatManager& formatManager, const juce::File& libraryRoot,
                                    const juce::File& desktop, bool high, double rate);
}
