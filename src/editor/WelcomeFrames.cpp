#include "editor/WelcomeFrames.h"

extern "C" const unsigned char zorvelWelcomeFramesBlob[];
extern "C" const unsigned char zorvelWelcomeFramesBlobEnd[];

namespace
{
struct Collection
{
    const unsigned char* data = nullptr;   // first PNG byte
    size_t dataSize = 0;
    std::vector<std::pair<juce::uint32, juce::uint32>> entries;   // offset, length
};

juce::uint32 readU32 (const unsigned char* p)
{
    return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24);
}

// Reads the blob's index once; an entry that points outside the blob is dropped (length 0).
const Collection& collection()
{
    static const Collection c = []
    {
        Collection result;
        const auto* begin = zorvelWelcomeFramesBlob;
        const auto size = (size_t) (zorvelWelcomeFramesBlobEnd - zorvelWelcomeFramesBlob);
        if (size < 8 || std::memcmp (begin, "ZWF1", 4) != 0)
            return result;
        const auto n = (size_t) readU32 (begin + 4);
        const size_t header = 8 + 8 * n;
        if (n > 100000 || header > size)
            return result;
        result.data = begin + header;
        result.dataSize = size - header;
        for (size_t i = 0; i < n; ++i)
        {
            auto offset = readU32 (begin + 8 + 8 * i), length = readU32 (begin + 12 + 8 * i);
            if ((size_t) offset + (size_t) length > result.dataSize)
                length = 0;
            result.entries.emplace_back (offset, length);
        }
        return result;
    }();
    return c;
}
}

int WelcomeFrames::count()
{
    return (int) collection().entries.size();
}

juce::MemoryBlock WelcomeFrames::pngBytes (int index)
{
    const auto& c = collection();
    if (! juce::isPositiveAndBelow (index, (int) c.entries.size()))
        return {};
    const auto [offset, length] = c.entries[(size_t) index];
    return juce::MemoryBlock (c.data + offset, length);
}

juce::Image WelcomeFrames::frame (int index)
{
    const auto& c = collection();
    const int n = (int) c.entries.size();
    if (n == 0)
        return {};
    index = ((index % n) + n) % n;

    ++useCounter;
    for (auto& e : cache)
        if (e.index == index)
        {
            e.lastUse = useCounter;
            return e.image;
        }

    auto* slot = &cache[0];
    for (auto& e : cache)
        if (e.lastUse < slot->lastUse)
            slot = &e;

    const auto [offset, length] = c.entries[(size_t) index];
    slot->index = index;
    slot->lastUse = useCounter;
    slot->image = length > 0 ? juce::ImageFileFormat::loadFrom (c.data + offset, length) : juce::Image();
    ++decodes;
    return slot->image;
}
