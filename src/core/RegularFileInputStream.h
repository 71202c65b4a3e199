#pragma once

#include <juce_core/juce_core.h>

// An input stream on a file that is a regular file at the moment it is opened. The file is
// opened without blocking and checked on the open descriptor, so a FIFO, a device or a
// folder put in its place (or named through a link) is refused instead of blocking the open
// or being read for ever. Reads past the length seen at open end there.
class RegularFileInputStream : public juce::InputStream
{
public:
    explicit RegularFileInputStream (const juce::File& file);
    ~RegularFileInputStream() override;

    // False when the file is missing, unreadable or not a regular file; the reason is in
    // getError().
    bool openedOk() const noexcept { return fd >= 0; }
    const juce::String& getError() const noexcept { return error; }

    juce::int64 getTotalLength() override { return totalLength; }
    bool isExhausted() override { return position >= totalLength; }
    int read (void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64 newPosition) override;

private:
    int fd = -1;
    juce::int64 totalLength = 0;
    juce::int64 position = 0;
    juce::String error;

    JUCE_DECLARE_NON_COPYABLE (RegularFileInputStream)
};
