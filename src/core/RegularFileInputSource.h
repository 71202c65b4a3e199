#pragma once

#include <juce_core/juce_core.h>

// The input source of a file named by outside data (a session, a library, the user), for
// classes that open their files themselves, such as the waveform thumbnails: the streams are
// RegularFileInputStreams, so a FIFO or a device in the file's place yields no stream instead
// of blocking the thread that asks for one.
class RegularFileInputSource : public juce::InputSource
{
public:
    explicit RegularFileInputSource (const juce::File& fileToRead)
        : file (fileToRead)
    {
    }

    juce::InputStream* createInputStream() override;
    juce::InputStream* createInputStreamFor (const juce::String& relatedItemPath) override;
    juce::int64 hashCode() const override;

private:
    const juce::File file;
};
