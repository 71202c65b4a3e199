#pragma once

#include <juce_core/juce_core.h>

// Writes a whole file so that readers never see half of it: the data goes to a
// temporary sibling of its own (no other write, in this process or another, shares its
// name), is flushed and checked, then renamed over the target. On any failure the old
// file is left as it was and false is returned. Writers that read the file first and
// must not lose each other's changes hold a lock around the read and the write
// (AnalysisFileLock for a track's analysis_data.json).
namespace AtomicFile
{
bool write (const juce::File& target, const void* data, size_t numBytes);
bool write (const juce::File& target, const juce::MemoryBlock& data);

// Text is written as 8-bit UTF-8 without a byte-order mark.
bool writeText (const juce::File& target, const juce::String& text);

// Removes the temporary siblings ("." + name + ".tmp", with an optional number) that a
// write of target killed before its rename left behind. Only files older than minimumAge
// go, so the temporary of a write running in another process at this moment stays.
// Returns how many were removed. Every write calls it for its own target first.
int removeStaleTemporaries (const juce::File& target, juce::RelativeTime minimumAge = juce::RelativeTime::seconds (30));

// Copies source over target the same way.
bool copy (const juce::File& source, const juce::File& target);
}
