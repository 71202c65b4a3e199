/*
 * Serves PNG frames from a blob linked into the binary. The blob's index is parsed once and shared
 * by all instances, while each instance keeps its own few decoded images. A request that misses
 * this cache replaces the least recently used image, decoding through the palette path first and
 * through JUCE's general loader if that declines. The cache and its counters change without a
 * lock.
 */
#include "editor/WelcomeFrames.h"
#include <png.h>
#include <csetjmp>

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

// Little-endian, whatever the machine's own order: the bytes 16, 2, 0, 0 give 16 + 2 * 256 = 528.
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
        // A 4-byte tag and a 4-byte count come first, then 8 bytes per entry, so 400 entries make
        // a header of 3208 bytes. Offsets in the entries count from the end of this header.
        const size_t header = 8 + 8 * n;
        // A header larger than the blob must be refused here, because the unsigned size - header
        // below would wrap to a huge value.
        if (n > 100000 || header > size)
            return result;
        result.data = begin + header;
        result.dataSize = size - header;
        for (size_t i = 0; i < n; ++i)
        {
            auto offset = readU32 (begin + 8 + 8 * i), length = readU32 (begin + 12 + 8 * i);
            // The entry stays in the list with length 0 instead of being removed, so the frames
            // after it keep their numbers.
            if ((size_t) offset + (size_t) length > result.dataSize)
                length = 0;
            result.entries.emplace_back (offset, length);
        }
        return result;
    }();
    return c;
}
}

namespace
{
struct MemoryReader
{
    const unsigned char* data;
    size_t size, offset = 0;
};

void readFromMemory (png_structp png, png_bytep out, png_size_t length)
{
    auto* r = static_cast<MemoryReader*> (png_get_io_ptr (png));
    // offset never passes size, so the subtraction cannot wrap, whereas adding length to offset
    // could. png_error does not return: it jumps back to the setjmp in decodePaletteFrame.
    if (length > r->size - r->offset)
        png_error (png, "truncated");
    std::memcpy (out, r->data + r->offset, length);
    r->offset += length;
}

// The frames are 8-bit palette PNGs: the rows are read as palette indices and looked up in a
// table of premultiplied pixels, which costs a fraction of the general decoder's per-pixel
// conversion. The image is written in place when `into` is not shared and has the frame's
// size. False when the data is not such a PNG (the general decoder takes it then).
bool decodePaletteFrame (const unsigned char* data, size_t size, juce::Image& into)
{
    png_structp png = png_create_read_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct (png);
    if (info == nullptr)
    {
        png_destroy_read_struct (&png, nullptr, nullptr);
        return false;
    }
    MemoryReader reader{ data, size };
    std::vector<png_byte> row;
    volatile bool ok = false;   // kept across the decoder's error jump
    if (setjmp (png_jmpbuf (png)) == 0)
    {
        png_set_read_fn (png, &reader, readFromMemory);
#ifdef PNG_IGNORE_ADLER32
        png_set_option (png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);   // the blob is ours and checked as a whole
#endif
        png_read_info (png, info);
        png_colorp palette = nullptr;
        int paletteSize = 0;
        const auto width = png_get_image_width (png, info), height = png_get_image_height (png, info);
        // Anything else leaves ok false. Interlaced files are excluded because the loop below
        // reads each row once, in a single pass.
        if (png_get_color_type (png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth (png, info) == 8
            && png_get_interlace_type (png, info) == PNG_INTERLACE_NONE
            && png_get_PLTE (png, info, &palette, &paletteSize) != 0 && width > 0 && height > 0 && width <= 4096
            && height <= 4096)
        {
            png_bytep alphas = nullptr;
            int alphaCount = 0;
            png_get_tRNS (png, info, &alphas, &alphaCount, nullptr);
            std::array<juce::PixelARGB, 256> lookup{};
            // All 256 byte values get an entry, so the pixel loop needs no range check. With 16
            // colours, index 200 takes colour 15. Entries without a stored alpha are opaque.
            for (int i = 0; i < 256; ++i)
            {
                const auto& c = palette[juce::jmin (i, paletteSize - 1)];
                const auto a = (juce::uint8) (alphas != nullptr && i < alphaCount ? alphas[i] : 255);
                lookup[(size_t) i] = juce::PixelARGB (a, c.red, c.green, c.blue);
                lookup[(size_t) i].premultiply();
            }
            // JUCE images share their pixels when copied, so writing into one that a caller still
            // holds would change the picture under it. A new image is made in that case.
            if (! into.isValid() || into.getReferenceCount() > 1 || into.getWidth() != (int) width
                || into.getHeight() != (int) height || into.getFormat() != juce::Image::ARGB)
                into = juce::Image (juce::Image::ARGB, (int) width, (int) height, false);
            juce::Image::BitmapData pixels (into, juce::Image::BitmapData::writeOnly);
            row.resize (width);
            for (png_uint_32 y = 0; y < height; ++y)
            {
                png_read_row (png, row.data(), nullptr);
                auto* line = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer ((int) y));
                for (png_uint_32 x = 0; x < width; ++x)
                    line[x] = lookup[row[x]];
            }
            ok = true;
        }
    }
    // Reached after a normal read and after an error jump alike, so the decoder's structs are
    // freed on both paths.
    png_destroy_read_struct (&png, &info, nullptr);
    return ok;
}
}

int WelcomeFrames::count()
{
    return (int) collection().entries.size();
}

juce::MemoryBlock WelcomeFrames::pngBytes (int index)
{
    const auto& c = collection();
    // A frame whose index entry was dropped also gives an empty block, through its length of 0.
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
    // The second modulo brings negative indices into range: with 400 frames, -1 becomes 399 and
    // 400 becomes 0.
    index = ((index % n) + n) % n;

    ++useCounter;
    for (auto& e : cache)
        if (e.index == index)
        {
            e.lastUse = useCounter;
            return e.image;
        }

    // Unused slots have lastUse 0 and are therefore filled first. After that the smallest stamp
    // loses: with stamps 5, 2, 7 and 4 the second slot is replaced.
    auto* slot = &cache[0];
    for (auto& e : cache)
        if (e.lastUse < slot->lastUse)
            slot = &e;

    const auto [offset, length] = c.entries[(size_t) index];
    // The slot is claimed before decoding, so a frame that fails is remembered as an invalid image
    // and not tried again until it is evicted.
    slot->index = index;
    slot->lastUse = useCounter;
    if (length == 0)
        slot->image = {};
    else if (! decodePaletteFrame (c.data + offset, length, slot->image))
        slot->image = juce::ImageFileFormat::loadFrom (c.data + offset, length);
    ++decodes;
    return slot->image;
}
