/*
 * Turns compiled-in font data into typefaces at construction and answers the framework's font
 * lookups from them. Bytes pass a structural check before the framework parses them, and a
 * rejected font leaves a null pointer that the lookup steps over. Icons take a lazy path instead:
 * each is decoded at its first request and then served from an array.
 */
#include "ZorvelLookAndFeel.h"
#include "Palette.h"
#include <ZorvelBinaryData.h>

namespace
{
juce::uint32 readBigEndian32 (const juce::uint8* p)
{
    // Each byte is widened before the shift; a promoted int could not hold a top byte of 0x80 or
    // more shifted by 24.
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | (juce::uint32) p[3];
}

// The framework's FreeType typeface dereferences a null face when FreeType rejects the bytes,
// so only bytes that have the shape of a TrueType/OpenType file (sfnt header, table records
// inside the data, the tables every usable face has) are handed to it.
bool looksLikeFontFile (const void* data, size_t size)
{
    // The sfnt header takes 12 bytes, so the tag and the table count can be read after this test.
    if (data == nullptr || size < 12)
        return false;
    const auto* bytes = static_cast<const juce::uint8*> (data);
    const auto tag = readBigEndian32 (bytes);
    if (tag != 0x00010000 && tag != 0x4f54544f /* OTTO */ && tag != 0x74727565 /* true */)
        return false;

    const size_t numTables = ((size_t) bytes[4] << 8) | bytes[5];
    // The directory holds 16 bytes per table: 10 tables need 12 + 160 = 172 bytes.
    if (numTables == 0 || 12 + numTables * 16 > size)
        return false;

    bool hasHead = false, hasCmap = false, hasOutlines = false;
    for (size_t i = 0; i < numTables; ++i)
    {
        const auto* record = bytes + 12 + i * 16;
        const auto name = juce::String (reinterpret_cast<const char*> (record), 4);
        const auto offset = (size_t) readBigEndian32 (record + 8);
        const auto length = (size_t) readBigEndian32 (record + 12);
        // Testing the offset first keeps the subtraction from wrapping, and subtracting avoids an
        // overflowing sum: with size 1000 and offset 900, a length of 101 is refused.
        if (offset > size || length > size - offset)
            return false;
        hasHead = hasHead || name == "head";
        hasCmap = hasCmap || name == "cmap";
        // Table tags are four characters long, so "CFF " needs its trailing space.
        hasOutlines = hasOutlines || name == "glyf" || name == "CFF ";
    }
    return hasHead && hasCmap && hasOutlines;
}

// A typeface made from memory, or null when the bytes are not a usable font.
juce::Typeface::Ptr typefaceFrom (const void* data, size_t size)
{
    if (! looksLikeFontFile (data, size))
        return nullptr;
    auto face = juce::Typeface::createSystemTypefaceFor (data, size);
    // The lookup finds the display face by its name, so a face without one is refused.
    if (face == nullptr || face->getName().isEmpty())
        return nullptr;
    return face;
}
}

ZorvelLookAndFeel::ZorvelLookAndFeel()
    : ZorvelLookAndFeel (ZorvelBinaryData::Blankenburg_UNZ1A_ttf, (size_t) ZorvelBinaryData::Blankenburg_UNZ1A_ttfSize)
{
}

ZorvelLookAndFeel::ZorvelLookAndFeel (const void* displayFontData, size_t displayFontSize)
{
    using namespace ZorvelBinaryData;
    // The slots must keep this order, because getSansTypeface computes the index: bold adds 2 and
    // italic adds 1.
    sans[0] = typefaceFrom (LiberationSansRegular_ttf, (size_t) LiberationSansRegular_ttfSize);
    sans[1] = typefaceFrom (LiberationSansItalic_ttf, (size_t) LiberationSansItalic_ttfSize);
    sans[2] = typefaceFrom (LiberationSansBold_ttf, (size_t) LiberationSansBold_ttfSize);
    sans[3] = typefaceFrom (LiberationSansBoldItalic_ttf, (size_t) LiberationSansBoldItalic_ttfSize);
    display = typefaceFrom (displayFontData, displayFontSize);

    setDialogColours();
}

juce::Typeface::Ptr ZorvelLookAndFeel::getSansTypeface (bool bold, bool italic) const
{
    return sans[(bold ? 2 : 0) + (italic ? 1 : 0)];
}

juce::Image ZorvelLookAndFeel::getIcon (EmbeddedIcon icon)
{
    const auto i = (size_t) icon;
    if (i >= icons.size())
        return {};
    // The flag, not the image, records the attempt, so an icon that decodes to a null image is not
    // decoded again.
    if (! iconDecoded[i])
    {
        icons[i] = EmbeddedIcons::decode (icon);
        iconDecoded[i] = true;
    }
    return icons[i];
}

juce::Typeface::Ptr ZorvelLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (display != nullptr && font.getTypefaceName() == display->getName())
        return display;

    // If the wanted style failed to load, the regular face stands in; the framework's own lookup
    // comes last.
    if (auto face = getSansTypeface (font.isBold(), font.isItalic()))
        return face;
    if (auto face = getSansTypeface (false, false))
        return face;
    return LookAndFeel_V4::getTypefaceForFont (font);
}
