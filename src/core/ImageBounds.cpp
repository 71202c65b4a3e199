/*
 * Reads an image's size from its header bytes and lets the decoder run only when that size is
 * within the bounds. PNG and GIF sizes sit at fixed offsets, while a JPEG is walked segment by
 * segment until a frame header appears. A refused size and a failed allocation both end in an
 * invalid image.
 */
#include "core/ImageBounds.h"

namespace ImageBounds
{
namespace
{
    int be16 (const juce::uint8* b)
    {
        return (b[0] << 8) | b[1];
    }
    int le16 (const juce::uint8* b)
    {
        return b[0] | (b[1] << 8);
    }
    juce::int64 be32 (const juce::uint8* b)
    {
        // The top byte is widened before its shift, so 0xffffffff reads as 4294967295 rather than
        // -1 and readDimensions can refuse it.
        return ((juce::int64) b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    }

    bool readJpeg (const juce::uint8* b, size_t size, int& width, int& height)
    {
        size_t i = 2;
        while (i + 4 <= size)
        {
            if (b[i] != 0xff)
                return false;
            const int marker = b[i + 1];
            if (marker == 0xff)
            {
                ++i;   // fill byte
                continue;
            }
            if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            {
                i += 2;   // markers without a length
                continue;
            }
            if (marker == 0xd9 || marker == 0xda)
                return false;   // the image data starts (or ends) before any frame header
            const auto length = (size_t) be16 (b + i + 2);
            if (length < 2)
                return false;
            // C4, C8 and CC lie in the frame range but are not frame headers: Huffman tables, a
            // reserved code and arithmetic coding conditions.
            const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
            if (frame)
            {
                // The length counts its own two bytes, one of precision and two each for height
                // and width, hence 7; the marker's two bytes make 9.
                if (i + 9 > size || length < 7)
                    return false;
                height = be16 (b + i + 5);
                width = be16 (b + i + 7);
                return true;
            }
            // The length leaves out the marker, so a segment of length 16 moves the position by
            // 18.
            i += 2 + length;
        }
        return false;
    }
}

bool readDimensions (const void* data, size_t size, int& width, int& height)
{
    width = height = 0;
    if (data == nullptr)
        return false;
    const auto* b = static_cast<const juce::uint8*> (data);

    static const juce::uint8 png[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    if (size >= 24 && std::memcmp (b, png, 8) == 0)
    {
        if (std::memcmp (b + 12, "IHDR", 4) != 0)
            return false;
        const auto w = be32 (b + 16), h = be32 (b + 20);
        if (w > std::numeric_limits<int>::max() || h > std::numeric_limits<int>::max())
            return false;
        width = (int) w;
        height = (int) h;
        return true;
    }
    if (size >= 10 && (std::memcmp (b, "GIF87a", 6) == 0 || std::memcmp (b, "GIF89a", 6) == 0))
    {
        width = le16 (b + 6);
        height = le16 (b + 8);
        return true;
    }
    if (size >= 4 && b[0] == 0xff && b[1] == 0xd8)
        return readJpeg (b, size, width, height);
    return false;
}

juce::Image decode (const void* data, size_t size)
{
    int width = 0, height = 0;
    if (! readDimensions (data, size, width, height))
        return {};
    // Both limits matter: 16384 x 16384 passes the side limit but has over 268 million pixels.
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide
        || (juce::int64) width * (juce::int64) height > maxPixels)
        return {};
    try
    {
        return juce::ImageFileFormat::loadFrom (data, size);
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
}
}
