#pragma once

#include <juce_core/juce_core.h>

// Writes a whole file so that readers never see half of it: the data goes to a
// temporary sibling, is flushed and checked, then renamed over the target. On any
// failure the old file is left as it was and false is returned.
namespace AtomicFile
{
    bool write (const juce::File& target, const void* data, size_t numBytes);
    bool write (const juce::File& target, const juce::MemoryBlock& data);

    // Text is written as 8-bit UTF-8 without a byte-order mark.
    bool writeText (const juce::File& target, const juce::String& text);

    // Copies source over target the same way.
    bool copy (const juce::File& source, const juce::File& target);
}
