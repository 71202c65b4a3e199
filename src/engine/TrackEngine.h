#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// What the track loader needs of the audio engine: the loaders and the decoded channel
// audio. The processor provides it for the program; headless tools and tests can use a
// decoder of their own.
class TrackEngine
{
public:
    virtual ~TrackEngine() = default;

    virtual void setBpm (double bpm) = 0;
    // Four paths: drums, bass, other, vocals ("" = no stem). False when a stem could not be
    // decoded; the engine then still holds everything it held before the call.
    virtual bool loadStems (const juce::String& drums, const juce::String& bass, const juce::String& other,
                            const juce::String& vocals) = 0;
    // Nine paths in DrumChannel order ("" = no file).
    virtual void loadDrumChannels (const juce::StringArray& paths) = 0;
    // Decodes one channel whole; an empty or missing path empties it. False when an
    // existing file could not be decoded; the channel's audio is then left as it was.
    virtual bool loadChannelAudio (int channel, const juce::String& path) = 0;

    virtual const juce::AudioBuffer<float>& getChannelAudio (int channel) const = 0;
    // Length of a loaded stem in seconds, 0 when none is loaded.
    virtual double getStemLengthSeconds (int stem) const = 0;
    // Length of a loaded drum-channel file in seconds, 0 when none is loaded.
    virtual double getChannelLengthSeconds (int channel) const = 0;
    // Records which track folder the loaded audio came from (none: an empty File).
    virtual void setLoadedTrackFolder (const juce::File&) {}
};
