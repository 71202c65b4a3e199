#pragma once

#include <juce_core/juce_core.h>

// Writes a ZIP archive with stored (uncompressed) entries. Unlike the framework's
// builder it writes entry names exactly as given and can mark an entry as a
// symbolic link, so the service can also produce the hostile archives tests need.
class StoredZip
{
public:
    void addFile (const juce::String& name, const juce::MemoryBlock& data);
    void addFolder (const juce::String& name);
    void addSymbolicLink (const juce::String& name, const juce::String& linkTarget);

    juce::MemoryBlock finish() const;

private:
    struct Entry
    {
        juce::String name;
        juce::MemoryBlock data;
        juce::uint32 mode = 0100644;
    };
    std::vector<Entry> entries;
};
