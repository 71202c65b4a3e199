// Images whose header names more pixels than fit in memory are not decoded.
#include <core/ImageBounds.h>
#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock encode (juce::ImageFileFormat& format, int w, int h)
{
    // The image is cleared on creation, so the encoded pixels do not depend on what was in memory.
    juce::Image image (juce::Image::RGB, w, h, true);
    image.setPixelAt (1, 1, juce::Colours::red);
    juce::MemoryOutputStream out;
    EXPECT_TRUE (format.writeImageToStream (image, out));
    return out.getMemoryBlock();
}

void setBigEndian32 (juce::MemoryBlock& block, size_t offset, juce::uint32 value)
{
    auto* b = static_cast<juce::uint8*> (block.getData());
    // The highest byte goes first, as PNG stores its numbers: 65535 becomes 00 00 ff ff.
    for (int i = 0; i < 4; ++i)
        b[offset + (size_t) i] = (juce::uint8) (value >> (24 - 8 * i));
}
}

TEST (ImageBounds, DecodesOrdinaryImagesAndRefusesDecodeBombs)
{
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    const auto smallPng = encode (png, 40, 30);
    const auto smallJpeg = encode (jpeg, 64, 48);

    // A PNG whose header claims 65535 x 65535 pixels (17 GB decoded) in a few hundred bytes.
    auto bombPng = smallPng;
    // The width follows the 8-byte signature and the 4-byte length and type of the first chunk, at
    // offset 16; the height comes next, at 20.
    setBigEndian32 (bombPng, 16, 65535);
    setBigEndian32 (bombPng, 20, 65535);
    // A JPEG frame header claiming 60000 x 60000.
    auto bombJpeg = smallJpeg;
    auto* j = static_cast<juce::uint8*> (bombJpeg.getData());
    // Looks for the baseline frame marker ff c0. After it come two length bytes and one for the
    // precision, then height and width, high byte first: ea 60 is 60000. The loop limit keeps the
    // last byte written, i + 8, inside the block.
    for (size_t i = 2; i + 9 < bombJpeg.getSize(); ++i)
        if (j[i] == 0xff && j[i + 1] == 0xc0)
        {
            j[i + 5] = j[i + 7] = 0xea;
            j[i + 6] = j[i + 8] = 0x60;
            break;
        }

    struct Case
    {
        const char* name;
        const juce::MemoryBlock& data;
        int width, height;
        bool decodes;
    };
    const juce::MemoryBlock text ("not an image at all", 19);
    const Case cases[] = {
        { "png", smallPng, 40, 30, true },
        { "jpeg", smallJpeg, 64, 48, true },
        { "png bomb", bombPng, 65535, 65535, false },
        { "jpeg bomb", bombJpeg, 60000, 60000, false },
        { "text", text, 0, 0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        int w = -1, h = -1;
        // Reading the size must succeed even for the two oversized images, as the refusal is up to
        // decode. For the text it fails and must set both values to 0, which the start value of -1
        // makes visible.
        EXPECT_EQ (ImageBounds::readDimensions (c.data.getData(), c.data.getSize(), w, h), c.width > 0);
        EXPECT_EQ (w, c.width);
        EXPECT_EQ (h, c.height);
        const auto image = ImageBounds::decode (c.data.getData(), c.data.getSize());
        EXPECT_EQ (image.isValid(), c.decodes);
        if (c.decodes)
        {
            EXPECT_EQ (image.getWidth(), c.width);
        }
    }
}
