/*
 * Collects artist, album, title, date and an embedded picture from the raw bytes of ID3v2, FLAC
 * and MP4 files. The stream readers check the container's structure, load bounded blocks into
 * memory and hand them to parsers that work on a pointer and a length. Decoded text ends in
 * AudioTags::fill, where the first value stored wins, so the order of calls in readAudioTags sets
 * the priority. ID3 and FLAC pictures go through a PictureChoice, which needs finish() at the end;
 * MP4 keeps its state in an Mp4Context.
 */
#include "core/AudioFileHelpers.h"
#include "library/AudioTagReaders.h"
#include "core/RegularFileInputStream.h"
#include <juce_audio_formats/juce_audio_formats.h>

namespace AudioTagReaders
{
namespace
{
    using juce::uint32;
    using juce::uint64;
    using juce::uint8;

    uint32 bigEndian32 (const uint8* p)
    {
        return ((uint32) p[0] << 24) | ((uint32) p[1] << 16) | ((uint32) p[2] << 8) | p[3];
    }
    uint32 bigEndian24 (const uint8* p)
    {
        return ((uint32) p[0] << 16) | ((uint32) p[1] << 8) | p[2];
    }
    uint32 littleEndian32 (const uint8* p)
    {
        return ((uint32) p[3] << 24) | ((uint32) p[2] << 16) | ((uint32) p[1] << 8) | p[0];
    }
    // Joins four bytes of seven useful bits each, the form ID3v2 uses so that sizes cannot look
    // like an audio sync mark. The top bit of each byte is dropped: 00 00 02 01 gives 2 * 128 + 1
    // = 257, and the largest result is 0x0fffffff.
    uint32 syncsafe32 (const uint8* p)
    {
        return ((uint32) (p[0] & 0x7f) << 21) | ((uint32) (p[1] & 0x7f) << 14) | ((uint32) (p[2] & 0x7f) << 7)
            | (p[3] & 0x7f);
    }

    bool sameId (const uint8* p, const char* id, size_t length)
    {
        return std::memcmp (p, id, length) == 0;
    }

    // True when `count` bytes from `position` lie inside the stream (always true when the
    // stream cannot tell its length; callers cap such reads themselves).
    bool fitsInStream (juce::InputStream& stream, juce::int64 position, juce::int64 count)
    {
        const auto total = stream.getTotalLength();
        // The subtraction runs only once position <= total holds, so it cannot go negative, and it
        // avoids position + count, which could overflow for a huge count taken from a file.
        return position >= 0 && count >= 0 && (total < 0 || (position <= total && count <= total - position));
    }

    bool readBlock (juce::InputStream& stream, juce::int64 position, juce::int64 count, juce::MemoryBlock& block)
    {
        // The fit test comes before the allocation, so a length field claiming more than a stream
        // of known size holds costs no memory. The int limit exists because InputStream::read
        // takes an int.
        if (! fitsInStream (stream, position, count) || count > std::numeric_limits<int>::max()
            || ! stream.setPosition (position))
            return false;
        block.setSize ((size_t) count, false);
        return count == 0 || stream.read (block.getData(), (int) count) == (int) count;
    }

    juce::String fromCodePoints (std::vector<juce::juce_wchar>& chars)
    {
        chars.push_back (0);
        return juce::String (juce::CharPointer_UTF32 (chars.data()));
    }

    bool isSurrogate (uint32 c)
    {
        return c >= 0xd800 && c <= 0xdfff;
    }

    // Reads two bytes per step up to a zero unit; an odd last byte is ignored. In little-endian
    // order 41 00 gives 0x41. A character stored as a surrogate pair comes out as two U+FFFD.
    juce::String decodeUtf16 (const uint8* p, size_t n, bool littleEndian)
    {
        std::vector<juce::juce_wchar> chars;
        for (size_t i = 0; i + 1 < n; i += 2)
        {
            const uint32 unit = littleEndian ? (uint32) (p[i] | (p[i + 1] << 8)) : (uint32) ((p[i] << 8) | p[i + 1]);
            if (unit == 0)
                break;
            // Surrogate halves are not combined; a lone half is no character of its own.
            chars.push_back ((juce::juce_wchar) (isSurrogate (unit) ? 0xfffd : unit));
        }
        return fromCodePoints (chars);
    }

    // Keeps the first picture of another type as a fallback; a front cover wins at once.
    struct PictureChoice
    {
        juce::MemoryBlock* output = nullptr;
        bool frontCoverTaken = false;
        bool haveFallback = false;
        juce::MemoryBlock fallback;

        bool wanted() const { return output != nullptr && ! frontCoverTaken; }

        void offer (int pictureType, const uint8* data, size_t length)
        {
            if (! wanted())
                return;
            // Type 3 is the front cover in both ID3 and FLAC. Another type is just copied aside,
            // since a cover may still follow in a later frame or block.
            if (pictureType == 3)
            {
                output->replaceAll (data, length);
                frontCoverTaken = true;
            }
            else if (! haveFallback)
            {
                fallback.replaceAll (data, length);
                haveFallback = true;
            }
        }

        // Must run after the last offer, because a fallback reaches the output only here. With no
        // picture offered the output keeps what it held.
        void finish()
        {
            if (output != nullptr && ! frontCoverTaken && haveFallback)
                *output = fallback;
        }
    };

    // The image bytes after the description of an ID3 picture frame, or -1 when its terminator
    // is not found before the end of the frame.
    juce::int64 id3PictureDataStart (const uint8* d, size_t n, int encoding, size_t descriptionStart)
    {
        if (encoding == 0 || encoding == 3)
        {
            for (size_t j = descriptionStart; j < n; ++j)
                if (d[j] == 0)
                    return (juce::int64) j + 1;
            return -1;
        }
        // Steps by whole units so that halves of two different units are not taken for the
        // terminator: with a description at 0 holding 41 00 00 00, the zeros at 1 and 2 do not
        // match, the pair at 2 does, and the result is 4.
        for (size_t j = descriptionStart; j + 1 < n; j += 2)
            if (d[j] == 0 && d[j + 1] == 0)
                return (juce::int64) j + 2;
        return -1;
    }

    // Byte 0 is the text encoding. Version 2.2 has a fixed three-letter image format, which puts
    // the type byte at 4. Later versions have a zero-terminated MIME type from byte 1: with
    // "image/png" the zero is at 10 and the type at 11.
    void readId3Picture (const uint8* d, size_t n, bool isVersion2, PictureChoice& pictures)
    {
        size_t typePosition = 0;
        if (isVersion2)
        {
            if (n <= 6)
                return;
            typePosition = 4;
        }
        else
        {
            if (n < 5)
                return;
            size_t mimeEnd = 1;
            while (mimeEnd < n && d[mimeEnd] != 0)
                ++mimeEnd;
            if (mimeEnd + 1 >= n)
                return;
            typePosition = mimeEnd + 1;
        }

        const auto start = id3PictureDataStart (d, n, d[0], typePosition + 1);
        if (start < 0)
            return;
        pictures.offer (d[typePosition], d + start, n - (size_t) start);
    }

    // Routes one frame by its identifier, three letters in version 2.2 and four later. A
    // recognised text frame ends here even if its field was filled before; the rest are tried as a
    // picture.
    void readId3Frame (const char* id, bool isVersion2, const uint8* d, size_t n, AudioTags* tags,
                       PictureChoice& pictures)
    {
        if (tags != nullptr)
        {
            juce::String* field = nullptr;
            if (isVersion2)
            {
                if (sameId ((const uint8*) id, "TP1", 3))
                    field = &tags->artist;
                else if (sameId ((const uint8*) id, "TAL", 3))
                    field = &tags->album;
                else if (sameId ((const uint8*) id, "TT2", 3))
                    field = &tags->title;
                else if (sameId ((const uint8*) id, "TYE", 3))
                    field = &tags->date;
            }
            else
            {
                const auto* u = (const uint8*) id;
                // TPE1 and TPE2 share the artist field, so whichever non-empty one comes first in
                // the tag is kept.
                if (sameId (u, "TPE1", 4) || sameId (u, "TPE2", 4))
                    field = &tags->artist;
                else if (sameId (u, "TALB", 4))
                    field = &tags->album;
                else if (sameId (u, "TIT2", 4))
                    field = &tags->title;
                else if (sameId (u, "TDRC", 4) || sameId (u, "TYER", 4))
                    field = &tags->date;
            }
            if (field != nullptr)
            {
                AudioTags::fill (*field, decodeId3Text (d, n));
                return;
            }
        }

        if (pictures.wanted())
        {
            if (isVersion2 ? sameId ((const uint8*) id, "PIC", 3) : sameId ((const uint8*) id, "APIC", 4))
                readId3Picture (d, n, isVersion2, pictures);
        }
    }

    // The layout is vendor length, vendor text, entry count, then entries of a length and
    // KEY=value text, with little-endian numbers. position never passes n, which keeps n -
    // position from wrapping around.
    void readVorbisComments (const uint8* b, size_t n, AudioTags& tags)
    {
        if (n < 8)
            return;
        const auto vendorLength = littleEndian32 (b);
        if (vendorLength > n - 4 || n - 4 - vendorLength < 4)
            return;
        size_t position = 4 + vendorLength;
        const auto count = littleEndian32 (b + position);
        position += 4;

        for (uint32 i = 0; i < count; ++i)
        {
            if (n - position < 4)
                break;
            const auto length = littleEndian32 (b + position);
            position += 4;
            if (length > n - position)
                break;
            const auto text = decodeUtf8 (b + position, length);
            position += length;

            // The first equals sign splits, so "TITLE=a=b" gives "a=b". Entries without a sign or
            // with nothing before it are skipped.
            const auto equals = text.indexOfChar ('=');
            if (equals <= 0)
                continue;
            const auto key = text.substring (0, equals).trim().toUpperCase();
            const auto value = text.substring (equals + 1).trim();
            if (key == "ARTIST")
                AudioTags::fill (tags.artist, value);
            else if (key == "ALBUM")
                AudioTags::fill (tags.album, value);
            else if (key == "TITLE")
                AudioTags::fill (tags.title, value);
            else if (key == "DATE" || key == "YEAR")
                AudioTags::fill (tags.date, value);
        }
    }

    // The numbers are big-endian, unlike in the comment block. Each length is compared with the
    // bytes left before position moves past it, so the subtractions do not wrap.
    void readFlacPicture (const uint8* b, size_t n, PictureChoice& pictures)
    {
        if (n < 8)
            return;
        const auto type = bigEndian32 (b);
        size_t position = 4;
        const auto mimeLength = bigEndian32 (b + position);
        position += 4;
        if (mimeLength > n - position)
            return;
        position += mimeLength;
        if (n - position < 4)
            return;
        const auto descriptionLength = bigEndian32 (b + position);
        position += 4;
        if (descriptionLength > n - position)
            return;
        position += descriptionLength;
        if (n - position < 20)
            return;
        position += 16;   // width, height, colour depth, colour count
        const auto dataLength = bigEndian32 (b + position);
        position += 4;
        if (dataLength > n - position)
            return;
        pictures.offer ((int) juce::jmin (type, (uint32) 0x7fffffff), b + position, dataLength);
    }

    // Nesting deeper than any real file needs ends the walk, so a file of atoms nested in
    // each other cannot exhaust the stack.
    constexpr int maxMp4Depth = 32;

    struct Mp4Context
    {
        AudioTags* tags = nullptr;
        juce::MemoryBlock* picture = nullptr;
        bool pictureSet = false;
    };

    // Uses the first "data" atom of at least 16 bytes among the item's children: 8 bytes of size
    // and type, then 8 of value type and locale before the payload. A title of 5 bytes thus sits
    // in an atom of size 21.
    void readMp4Item (const uint8* body, size_t n, juce::String* field, bool isCover, Mp4Context& context)
    {
        size_t position = 0;
        while (n - position >= 8)
        {
            const auto size = bigEndian32 (body + position);
            if (size < 8 || size > n - position)
                return;
            if (sameId (body + position + 4, "data", 4) && size >= 16)
            {
                const auto* payload = body + position + 16;
                const size_t payloadLength = size - 16;
                if (isCover)
                {
                    if (context.picture != nullptr && ! context.pictureSet)
                    {
                        context.picture->replaceAll (payload, payloadLength);
                        context.pictureSet = true;
                    }
                }
                else if (field != nullptr && payloadLength > 0)
                {
                    AudioTags::fill (*field, decodeUtf8 (payload, payloadLength));
                }
                return;
            }
            position += size;
        }
    }

    // Descends through the containers to the item list and passes known items to readMp4Item. A
    // bad size ends only the current level; the parent goes on with its next atom.
    void walkMp4Atoms (const uint8* d, size_t n, int depth, Mp4Context& context)
    {
        if (depth > maxMp4Depth)
            return;

        size_t position = 0;
        while (n - position >= 8)
        {
            const auto size = bigEndian32 (d + position);
            if (size < 8 || size > n - position)
                return;
            const auto* type = d + position + 4;
            const auto* body = d + position + 8;
            const size_t bodyLength = size - 8;

            if (sameId (type, "moov", 4) || sameId (type, "udta", 4) || sameId (type, "ilst", 4))
            {
                walkMp4Atoms (body, bodyLength, depth + 1, context);
            }
            else if (sameId (type, "meta", 4))
            {
                // A meta atom carries 4 bytes of version and flags after its header, so its
                // children start at 12 rather than 8.
                if (size > 12)
                    walkMp4Atoms (d + position + 12, size - 12, depth + 1, context);
            }
            else if (size > 24)
            {
                // Above 24 bytes there is room for the item's header (8), the start of its data
                // atom (16) and at least one byte of payload.
                juce::String* field = nullptr;
                bool isCover = false;
                if (type[0] == 0xa9 && context.tags != nullptr)
                {
                    if (sameId (type + 1, "ART", 3))
                        field = &context.tags->artist;
                    else if (sameId (type + 1, "alb", 3))
                        field = &context.tags->album;
                    else if (sameId (type + 1, "nam", 3))
                        field = &context.tags->title;
                    else if (sameId (type + 1, "day", 3))
                        field = &context.tags->date;
                }
                else if (sameId (type, "covr", 4))
                {
                    isCover = true;
                }
                if (field != nullptr || isCover)
                    readMp4Item (body, bodyLength, field, isCover, context);
            }
            position += size;
        }
    }
}

// Looks for the preceding 0xFF in the input, not the output, so a single zero is dropped after it:
// FF 00 00 becomes FF 00. The input length is the upper bound for the result, which is cut down at
// the end.
juce::MemoryBlock removeId3Unsynchronisation (const juce::uint8* data, size_t length)
{
    juce::MemoryBlock result (length, false);
    auto* out = static_cast<uint8*> (result.getData());
    size_t written = 0;
    for (size_t i = 0; i < length; ++i)
        if (! (i > 0 && data[i] == 0 && data[i - 1] == 0xff))
            out[written++] = data[i];
    result.setSize (written);
    return result;
}

// Takes the sequence length and the first bits from the lead byte, then adds six bits per
// following byte. For C3 A9 the lead gives 3 and one more byte, and 3 * 64 + 0x29 makes 0xE9.
juce::String decodeUtf8 (const juce::uint8* d, size_t n)
{
    std::vector<juce::juce_wchar> chars;
    size_t i = 0;
    while (i < n)
    {
        const uint32 c = d[i];
        if (c == 0)
            break;
        if (c < 0x80)
        {
            chars.push_back ((juce::juce_wchar) c);
            ++i;
            continue;
        }

        size_t extra = 0;
        uint32 codePoint = 0;
        if (c >= 0xc2 && c <= 0xdf)
        {
            extra = 1;
            codePoint = c & 0x1f;
        }
        else if (c >= 0xe0 && c <= 0xef)
        {
            extra = 2;
            codePoint = c & 0x0f;
        }
        else if (c >= 0xf0 && c <= 0xf4)
        {
            extra = 3;
            codePoint = c & 0x07;
        }

        bool valid = extra > 0 && extra < n - i;
        for (size_t k = 1; valid && k <= extra; ++k)
        {
            const uint32 next = d[i + k];
            valid = (next & 0xc0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3f);
        }
        // Refuses values written with more bytes than needed, surrogates and values past the
        // Unicode range. E0 80 80 decodes to 0, which is below 0x800, and is therefore refused.
        valid = valid && ! (extra == 2 && codePoint < 0x800) && ! (extra == 3 && codePoint < 0x10000)
            && codePoint <= 0x10ffff && ! isSurrogate (codePoint);

        chars.push_back ((juce::juce_wchar) (valid ? codePoint : 0xfffd));
        i += valid ? extra + 1 : 1;
    }
    return fromCodePoints (chars);
}

juce::String decodeId3Text (const juce::uint8* data, size_t length)
{
    if (data == nullptr || length <= 1)
        return {};

    const auto encoding = data[0];
    const auto* p = data + 1;
    auto n = length - 1;

    switch (encoding)
    {
        case 0:
        {
            while (n > 0 && p[n - 1] == 0)
                --n;
            std::vector<juce::juce_wchar> chars;
            for (size_t i = 0; i < n && p[i] != 0; ++i)
                chars.push_back ((juce::juce_wchar) p[i]);
            return fromCodePoints (chars);
        }
        case 1:
            if (n >= 2 && p[0] == 0xff && p[1] == 0xfe)
                return decodeUtf16 (p + 2, n - 2, true);
            if (n >= 2 && p[0] == 0xfe && p[1] == 0xff)
                return decodeUtf16 (p + 2, n - 2, false);
            // Without a byte order mark the text is read as big-endian.
            return decodeUtf16 (p, n, false);
        case 2: return decodeUtf16 (p, n, false);
        case 3:
            while (n > 0 && p[n - 1] == 0)
                --n;
            return decodeUtf8 (p, n);
        default: return {};
    }
}

void readId3Tags (juce::InputStream& stream, AudioTags* tags, juce::MemoryBlock* picture)
{
    if (! stream.setPosition (0))
        return;
    uint8 header[10];
    if (stream.read (header, 10) != 10 || ! sameId (header, "ID3", 3))
        return;

    const int major = header[3];
    const int flags = header[5];
    const juce::int64 size = syncsafe32 (header + 6);
    if (size < 1 || size > maxId3TagBytes)
        return;

    juce::MemoryBlock body;
    if (! readBlock (stream, 10, size, body))
        return;
    // Before version 2.4 the scheme covers the whole tag, so it must be undone before the frame
    // sizes are used. In 2.4 the sizes count the stored bytes, and each frame is restored on its
    // own below.
    if ((flags & 0x80) != 0 && major < 4)
        body = removeId3Unsynchronisation (static_cast<const uint8*> (body.getData()), body.getSize());

    const auto* b = static_cast<const uint8*> (body.getData());
    const size_t n = body.getSize();
    const bool isVersion2 = major == 2;

    uint64 position = 0;
    if ((flags & 0x40) != 0 && n > 3)
    {
        // Version 2.4 counts the size field itself in the extended header, 2.3 does not: a stored
        // 6 skips 6 bytes or 10. The sum is 64-bit, so a huge size ends the frame loop instead of
        // wrapping around.
        const uint64 extendedSize = major == 4 ? syncsafe32 (b) : bigEndian32 (b);
        position = major == 4 ? extendedSize : extendedSize + 4;
    }

    PictureChoice pictures;
    pictures.output = picture;

    while (position < n)
    {
        const auto remaining = n - (size_t) position;
        const auto* frame = b + position;
        const size_t headerSize = isVersion2 ? 6 : 10;
        if (remaining < headerSize || frame[0] == 0)
            break;

        char id[5] = {};
        std::memcpy (id, frame, isVersion2 ? 3 : 4);
        // The size has three bytes in 2.2, is a plain 32-bit number in 2.3 and has seven bits per
        // byte in 2.4: 00 00 02 01 means 513 in 2.3 but 257 in 2.4.
        const uint32 frameSize = isVersion2 ? bigEndian24 (frame + 3)
            : major == 4                    ? syncsafe32 (frame + 4)
                                            : bigEndian32 (frame + 4);
        if (frameSize > remaining - headerSize)
            break;

        const auto* data = frame + headerSize;
        size_t dataLength = frameSize;
        // Declared outside the branch because data may point into it until readId3Frame returns.
        juce::MemoryBlock restored;
        if (major == 4)
        {
            const auto frameFlags = frame[9];
            if ((flags & 0x80) != 0 || (frameFlags & 0x02) != 0)
            {
                restored = removeId3Unsynchronisation (data, dataLength);
                data = static_cast<const uint8*> (restored.getData());
                dataLength = restored.getSize();
            }
            if ((frameFlags & 0x01) != 0 && dataLength > 3)
            {
                data += 4;
                dataLength -= 4;
            }
        }

        readId3Frame (id, isVersion2, data, dataLength, tags, pictures);
        // Advances by the stored size, not by dataLength, which may have shrunk above.
        position += headerSize + frameSize;
    }

    pictures.finish();
}

void readFlacTags (juce::InputStream& stream, AudioTags* tags, juce::MemoryBlock* picture)
{
    if (! stream.setPosition (0))
        return;

    juce::int64 start = 0;
    uint8 header[10];
    // An ID3 tag may stand before the FLAC data: 10 bytes of header, the size and, if flag 0x10 is
    // set, a 10-byte footer. A size of 257 without a footer puts the "fLaC" mark at 267.
    if (stream.read (header, 10) == 10 && sameId (header, "ID3", 3))
        start = 10 + (juce::int64) syncsafe32 (header + 6) + ((header[5] & 0x10) != 0 ? 10 : 0);

    uint8 magic[4];
    if (! fitsInStream (stream, start, 4) || ! stream.setPosition (start) || stream.read (magic, 4) != 4
        || ! sameId (magic, "fLaC", 4))
        return;

    PictureChoice pictures;
    pictures.output = picture;
    juce::int64 position = start + 4;

    for (;;)
    {
        uint8 blockHeader[4];
        if (! fitsInStream (stream, position, 4) || ! stream.setPosition (position)
            || stream.read (blockHeader, 4) != 4)
            break;
        const bool isLast = (blockHeader[0] & 0x80) != 0;
        const int type = blockHeader[0] & 0x7f;
        const juce::int64 length = bigEndian24 (blockHeader + 1);
        const auto blockStart = position + 4;

        juce::MemoryBlock block;
        if (type == 4 && tags != nullptr && length > 8)
        {
            if (readBlock (stream, blockStart, length, block))
                readVorbisComments (static_cast<const uint8*> (block.getData()), block.getSize(), *tags);
        }
        else if (type == 6 && pictures.wanted() && length > 32)
        {
            // The fixed fields of a picture block take 32 bytes (4 + 4 + 4 + 16 + 4), so a block
            // that is not longer has no image.
            if (readBlock (stream, blockStart, length, block))
                readFlacPicture (static_cast<const uint8*> (block.getData()), block.getSize(), pictures);
        }

        // Each round moves at least 4 bytes on, even for an empty block, so a missing last flag
        // cannot hold the loop in place.
        position = blockStart + length;
        if (isLast)
            break;
    }

    pictures.finish();
}

// Steps over the top-level atoms by their headers and loads just the moov body. The total length
// must be known because it bounds each size.
void readMp4Tags (juce::InputStream& stream, AudioTags* tags, juce::MemoryBlock* picture)
{
    if (! stream.setPosition (0))
        return;
    const auto total = stream.getTotalLength();
    if (total < 0)
        return;

    juce::int64 position = 0;
    while (total - position >= 8)
    {
        uint8 header[16];
        if (! stream.setPosition (position) || stream.read (header, 8) != 8)
            return;
        uint64 size = bigEndian32 (header);
        uint64 headerSize = 8;
        // Size 1 means that a 64-bit size follows the type, making the header 16 bytes; size 0
        // means that the atom reaches to the end of the file.
        if (size == 1)
        {
            if (total - position < 16 || stream.read (header + 8, 8) != 8)
                return;
            size = ((uint64) bigEndian32 (header + 8) << 32) | bigEndian32 (header + 12);
            headerSize = 16;
        }
        else if (size == 0)
        {
            size = (uint64) (total - position);
        }
        // Rejecting a size below the header's keeps the loop moving, and the upper limit makes the
        // later casts to int64 lossless.
        if (size < headerSize || size > (uint64) (total - position))
            return;

        // A moov above the cap is stepped over like any other atom; the first one within it ends
        // the search, whether or not it could be read.
        if (sameId (header + 4, "moov", 4) && size <= (uint64) maxMp4MoovBytes)
        {
            juce::MemoryBlock body;
            if (readBlock (stream, position + (juce::int64) headerSize, (juce::int64) (size - headerSize), body))
                readMp4Atoms (static_cast<const uint8*> (body.getData()), body.getSize(), tags, picture);
            return;
        }
        position += (juce::int64) size;
    }
}

void readMp4Atoms (const juce::uint8* data, size_t length, AudioTags* tags, juce::MemoryBlock* picture)
{
    if (data == nullptr)
        return;
    Mp4Context context;
    context.tags = tags;
    context.picture = picture;
    walkMp4Atoms (data, length, 0, context);
}

// The outer loop runs over the wanted keys, so a value under an earlier key wins wherever it is
// stored. The comparison is case-sensitive, hence the two spellings in readAudioTags.
juce::String firstMetadataValue (const juce::StringPairArray& metadata, const juce::StringArray& keys)
{
    const auto& allKeys = metadata.getAllKeys();
    const auto& allValues = metadata.getAllValues();
    for (const auto& key : keys)
        for (int i = 0; i < allKeys.size(); ++i)
            if (allKeys[i] == key)
                if (const auto value = allValues[i].trim(); value.isNotEmpty())
                    return value;
    return {};
}

AudioTags readAudioTags (const juce::File& file)
{
    AudioTags tags;
    if (file.existsAsFile())
    {
        RegularFileInputStream in (file);
        if (in.openedOk())
        {
            // These two run whatever the extension is, because each gives up without its
            // signature. In a FLAC file with an ID3 tag in front both store values, and those from
            // ID3 win.
            readId3Tags (in, &tags, nullptr);
            readFlacTags (in, &tags, nullptr);
            const auto extension = file.getFileExtension().toLowerCase();
            if (extension == ".m4a" || extension == ".mp4" || extension == ".aac")
                readMp4Tags (in, &tags, nullptr);
        }
    }

    // A missing date alone does not open a decoder; it is filled in here only when another field
    // is missing as well.
    if (tags.artist.isEmpty() || tags.album.isEmpty() || tags.title.isEmpty())
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        if (std::unique_ptr<juce::AudioFormatReader> reader{ createBoundedReader (formats, file) })
        {
            const auto& metadata = reader->metadataValues;
            AudioTags::fill (tags.artist, firstMetadataValue (metadata, { "artist", "ARTIST", "IART", "Author" }));
            AudioTags::fill (tags.album, firstMetadataValue (metadata, { "album", "ALBUM", "IPRD" }));
            AudioTags::fill (tags.title, firstMetadataValue (metadata, { "title", "TITLE", "INAM", "Name" }));
            AudioTags::fill (tags.date, firstMetadataValue (metadata, { "date", "DATE", "year", "YEAR", "ICRD" }));
        }
    }
    return tags;
}
}
