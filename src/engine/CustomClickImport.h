#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// Replaces one of the metronome's click files in the library's Metronome folder with a
// copy of a file the user chose, written as WAV. The new file is written next to the
// target first and checked; only then does it replace the old click, so a failed import
// never loses the click the user had.
class CustomClickImport
{
public:
    struct Result
    {
        bool success = false;
        juce::String title;   // for the message box
        juce::String message;
    };

    // bitsPerSample: 16 or 24 (integer) or 32 (float), from the export settings.
    static Result run (juce::AudioFormatManager& formatManager, bool isHigh, const juce::File& chosen,
                       int bitsPerSample, const juce::File& libraryRoot);

    static bool isSupportedExtension (const juce::File& file);
};
