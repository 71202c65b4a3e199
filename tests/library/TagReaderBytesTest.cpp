// The tag readers against small byte sequences that show one rule each.
#include "library/AudioTagReaders.h"
#include "library/CoverArt.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>
#include <filesystem>

using namespace AudioTagReaders;
using Bytes = std::vector<juce::uint8>;

namespace
{
// The length comes from strlen, so the terminating zero is not included. Formats that need a zero
// byte get it as a separate part in concat.
Bytes bytesOf (const char* text)
{
    return Bytes (text, text + std::strlen (text));
}
Bytes concat (std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts)
        out.insert (out.end(), p.begin(), p.end());
    return out;
}
// Puts seven bits in each byte and leaves the top bit clear, as ID3v2 sizes require. 300 is 2 *
// 128 + 44 and becomes 00 00 02 2C, whereas be32 gives 00 00 01 2C.
Bytes syncsafe (size_t n)
{
    return { (juce::uint8) ((n >> 21) & 0x7f), (juce::uint8) ((n >> 14) & 0x7f), (juce::uint8) ((n >> 7) & 0x7f),
             (juce::uint8) (n & 0x7f) };
}
Bytes be32 (size_t n)
{
    return { (juce::uint8) (n >> 24), (juce::uint8) (n >> 16), (juce::uint8) (n >> 8), (juce::uint8) n };
}
Bytes le32 (size_t n)
{
    return { (juce::uint8) n, (juce::uint8) (n >> 8), (juce::uint8) (n >> 16), (juce::uint8) (n >> 24) };
}
Bytes be24 (size_t n)
{
    return { (juce::uint8) (n >> 16), (juce::uint8) (n >> 8), (juce::uint8) n };
}

// Version 2 frames have a three-letter id, a 24-bit size and no flags, so flags2 is ignored there.
// Versions 3 and 4 share a ten-byte header but differ in the size: plain big-endian in 3, syncsafe
// in 4.
Bytes frame (int version, const char* id, const Bytes& data, juce::uint8 flags2 = 0)
{
    if (version == 2)
        return concat ({ bytesOf (id), be24 (data.size()), data });
    return concat ({ bytesOf (id), version == 4 ? syncsafe (data.size()) : be32 (data.size()), { 0, flags2 }, data });
}

// The size field counts the body without this ten-byte header, and it is syncsafe in every
// version, unlike the frame sizes.
Bytes id3 (int version, const Bytes& body, juce::uint8 flags = 0)
{
    return concat ({ bytesOf ("ID3"), { (juce::uint8) version, 0, flags }, syncsafe (body.size()), body });
}

// The leading 0 is the encoding byte for ISO-8859-1 that starts the data of a text frame.
Bytes latin1 (const char* text)
{
    return concat ({ { 0 }, bytesOf (text) });
}

// Builds the data of an APIC frame: encoding 0, the MIME type with its zero, the picture type, the
// description "d" with its zero, then the image bytes. Type 3 means front cover.
Bytes apic (int type, const Bytes& image)
{
    return concat ({ { 0 }, bytesOf ("image/png"), { 0, (juce::uint8) type }, bytesOf ("d"), { 0 }, image });
}

AudioTags readId3 (const Bytes& file, juce::MemoryBlock* picture = nullptr)
{
    // With false the stream refers to the vector's bytes without copying them, so file has to
    // outlive the stream, as it does within this call.
    juce::MemoryInputStream in (file.data(), file.size(), false);
    AudioTags tags;
    // The return value is not used. The tests see a rejected tag as empty fields.
    readId3Tags (in, &tags, picture);
    return tags;
}

juce::String text (const Bytes& b)
{
    return decodeId3Text (b.data(), b.size());
}

TEST (Id3Text, DecodesEachEncoding)
{
    const std::pair<Bytes, juce::String> cases[] = {
        { { 1, 0xff, 0xfe, 'A', 0, 'B', 0 }, "AB" },        // UTF-16 little-endian mark
        { { 1, 0xfe, 0xff, 0, 'A', 0, 'B' }, "AB" },        // UTF-16 big-endian mark
        { { 1, 0, 'A' }, "A" },                             // no mark: big-endian
        { { 1, 0xff, 0xfe, 'A', 0, 0, 0, 'B', 0 }, "A" },   // stops at the first zero unit
        { { 1, 0xff, 0xfe, 'A', 0, 'B' }, "A" },            // odd last byte ignored
        { { 2, 0, 'H', 0, 'i' }, "Hi" },
        { { 0, 'a', 'b', 'c', 0, 0 }, "abc" },
        { { 0, 'a', 'b', 0, 'c', 'd' }, "ab" },
        { { 0, 0xc4 }, juce::String::fromUTF8 (u8"\u00c4") },   // ISO-8859-1
        { { 3, 0xc3, 0xa9, 0 }, juce::String::fromUTF8 (u8"\u00e9") },
        { { 3, 'x', 0xc3 }, juce::String::fromUTF8 (u8"x\ufffd") },   // cut-off sequence, nothing read past the end
        { { 1, 0xff, 0xfe, 0x3d, 0xd8 }, juce::String::fromUTF8 (u8"\ufffd") },   // lone surrogate half
        { { 4, 'A', 'B' }, "" },
        { { 0 }, "" },
        { {}, "" }
    };
    // A failure prints the input bytes in hex. The first byte of each input selects the encoding:
    // 0 for ISO-8859-1, 1 for UTF-16 with a mark, 2 for big-endian UTF-16, 3 for UTF-8. Value 4 is
    // undefined and yields an empty string, just as missing data does.
    for (const auto& [input, expected] : cases)
        EXPECT_EQ (text (input), expected) << juce::String::toHexString (input.data(), (int) input.size());
}

TEST (Id3Unsynchronisation, DropsZeroAfterFF)
{
    // One zero goes per FF, so FF 00 00 keeps its second zero. An FF that is last, or is followed
    // by another FF, stays as it is.
    const std::pair<Bytes, Bytes> cases[] = { { { 0xff, 0x00, 0x00 }, { 0xff, 0x00 } },
                                              { { 0xff, 0x00, 0xff, 0x00 }, { 0xff, 0xff } },
                                              { { 0xff, 0xff, 0x00 }, { 0xff, 0xff } },
                                              { { 0x00, 0xff }, { 0x00, 0xff } },
                                              { {}, {} } };
    for (const auto& [input, expected] : cases)
    {
        const auto out = removeId3Unsynchronisation (input.data(), input.size());
        EXPECT_EQ (Bytes ((const juce::uint8*) out.getData(), (const juce::uint8*) out.getData() + out.getSize()),
                   expected);
    }
}

TEST (Id3Reader, FirstFrameWinsAndVersionsUseTheirIds)
{
    // Artist can come from TPE2 or TPE1, and the date from TYER or TDRC. The earlier frame of each
    // pair is the one expected, and the blanks around " Album " are trimmed.
    const auto v23 =
        readId3 (id3 (3,
                      concat ({ frame (3, "TPE2", latin1 ("Band")), frame (3, "TPE1", latin1 ("Solo")),
                                frame (3, "TALB", latin1 (" Album ")), frame (3, "TIT2", latin1 ("Title")),
                                frame (3, "TYER", latin1 ("1999")), frame (3, "TDRC", latin1 ("2000")) })));
    EXPECT_EQ (v23.artist, "Band");
    EXPECT_EQ (v23.album, "Album");
    EXPECT_EQ (v23.title, "Title");
    EXPECT_EQ (v23.date, "1999");

    const auto v22 = readId3 (id3 (2,
                                   concat ({ frame (2, "TP1", latin1 ("A2")), frame (2, "TAL", latin1 ("B2")),
                                             frame (2, "TT2", latin1 ("C2")), frame (2, "TYE", latin1 ("D2")) })));
    // Joining the four fields checks them in one go; the distinct letters reveal a value that
    // landed in the wrong field.
    EXPECT_EQ (v22.artist + v22.album + v22.title + v22.date, "A2B2C2D2");
}

TEST (Id3Reader, UnknownEncodingLeavesTheFieldForLaterFrames)
{
    // Encoding 4 decodes to an empty string. That must not count as a value, or the first frame
    // would block the readable TPE2 behind it.
    const auto tags =
        readId3 (id3 (3, concat ({ frame (3, "TPE1", { 4, 'X' }), frame (3, "TPE2", latin1 ("Later")) })));
    EXPECT_EQ (tags.artist, "Later");
}

TEST (Id3Reader, Version4FrameIsDeUnsynchronisedThenLosesItsLengthIndicator)
{
    // Data: length indicator (4 bytes), then encoding 0 and "A", with an FF 00 pair inside the indicator.
    const Bytes data{ 0x00, 0xff, 0x00, 0x00, 0x05, 0x00, 'A' };
    // Flags 0x03 announce unsynchronisation and a length indicator. Removing the zero after FF
    // turns 00 FF 00 00 05 00 41 into 00 FF 00 05 00 41; dropping four bytes then leaves 00 41,
    // which is "A". In the opposite order 05 would be taken as the encoding and the title would be
    // lost.
    const auto tags = readId3 (id3 (4, frame (4, "TIT2", data, 0x03)));
    EXPECT_EQ (tags.title, "A");
}

TEST (Id3Reader, WholeTagUnsynchronisationBeforeVersion4)
{
    // The writer inserts 00 after every FF of the body; the reader takes them out again.
    const auto plain = frame (3, "TIT2", { 0, 'a', 0xff, 0xe1, 'b' });
    Bytes unsynchronised;
    for (auto b : plain)
    {
        // The frame header was built before these zeros are added, so its size still counts the
        // five plain bytes. A reader therefore has to undo the whole body before it walks the
        // frames.
        unsynchronised.push_back (b);
        if (b == 0xff)
            unsynchronised.push_back (0);
    }
    EXPECT_EQ (readId3 (id3 (3, unsynchronised, 0x80)).title, juce::String::fromUTF8 (u8"a\u00ff\u00e1b"));
    // Without the flag the inserted zero stays and ends the Latin-1 text.
    EXPECT_EQ (readId3 (id3 (3, unsynchronised)).title, juce::String::fromUTF8 (u8"a\u00ff"));
}

TEST (Id3Reader, ExtendedHeaderIsSkipped)
{
    // In version 3 the extended header's size leaves out its own four bytes: 6 means ten bytes to
    // skip. In version 4 the size includes them, so the same 6 covers the size field and just two
    // more bytes.
    const auto v3 = readId3 (id3 (3, concat ({ be32 (6), Bytes (6, 0), frame (3, "TIT2", latin1 ("E3")) }), 0x40));
    EXPECT_EQ (v3.title, "E3");
    const auto v4 = readId3 (id3 (4, concat ({ syncsafe (6), { 1, 0 }, frame (4, "TIT2", latin1 ("E4")) }), 0x40));
    EXPECT_EQ (v4.title, "E4");
}

TEST (Id3Reader, PicturePrefersTheFrontCover)
{
    // Each picture is six equal bytes, so the block that comes back tells which frame it was taken
    // from.
    const Bytes first{ 1, 1, 1, 1, 1, 1 }, front{ 3, 3, 3, 3, 3, 3 }, other{ 4, 4, 4, 4, 4, 4 };
    juce::MemoryBlock picture;
    readId3 (id3 (3, concat ({ frame (3, "APIC", apic (0, first)), frame (3, "APIC", apic (3, front)) })), &picture);
    EXPECT_EQ (picture, juce::MemoryBlock (front.data(), front.size()));

    // Emptied before each further read, so a picture left from the previous step cannot satisfy
    // the next check.
    picture.reset();
    readId3 (id3 (3, concat ({ frame (3, "APIC", apic (0, first)), frame (3, "APIC", apic (4, other)) })), &picture);
    EXPECT_EQ (picture, juce::MemoryBlock (first.data(), first.size()));

    // UTF-16 description ends with a zero pair searched in steps of two.
    picture.reset();
    // The description is 64 00 followed by the terminator 00 00. A search byte by byte would find
    // a zero pair one position too early and leave a stray 00 in front of the image.
    const auto utf16 = concat ({ { 1 }, bytesOf ("image/jpeg"), { 0, 3 }, { 'd', 0, 0, 0 }, front });
    readId3 (id3 (3, frame (3, "APIC", utf16)), &picture);
    EXPECT_EQ (picture, juce::MemoryBlock (front.data(), front.size()));

    // Version 2 "PIC".
    picture.reset();
    // Here the image format is a fixed three-letter code without a terminating zero, so the
    // picture type follows it directly.
    readId3 (id3 (2, frame (2, "PIC", concat ({ { 0 }, bytesOf ("PNG"), { 3 }, bytesOf ("x"), { 0 }, front }))),
             &picture);
    EXPECT_EQ (picture, juce::MemoryBlock (front.data(), front.size()));

    // No terminator: no picture.
    picture.reset();
    readId3 (id3 (3, frame (3, "APIC", concat ({ { 0 }, bytesOf ("image/png"), { 0, 3 }, bytesOf ("no end") }))),
             &picture);
    EXPECT_TRUE (picture.isEmpty());
}

TEST (Id3Reader, MalformedSizesStopQuietlyKeepingWhatWasRead)
{
    // Second frame claims more bytes than the tag holds.
    auto body = concat ({ frame (3, "TIT2", latin1 ("Kept")), bytesOf ("TPE1"), be32 (1000), { 0, 0 }, latin1 ("x") });
    // The bad size ends the walk at the second frame, while the title read before it is kept.
    EXPECT_EQ (readId3 (id3 (3, body)).title, "Kept");

    // Tag size larger than the stream: nothing at all.
    auto truncated = id3 (3, frame (3, "TIT2", latin1 ("Lost")));
    // The header still announces 15 bytes of body, ten of frame header and five of text, but 13
    // remain.
    truncated.resize (truncated.size() - 2);
    EXPECT_EQ (readId3 (truncated).title, "");

    // A size above the cap is refused before anything is allocated.
    const auto huge = concat ({ bytesOf ("ID3"), { 3, 0, 0 }, { 0x7f, 0x7f, 0x7f, 0x7f } });
    // Four bytes of 7F are the largest syncsafe size, 268435455, while the data ends right after
    // the header.
    EXPECT_EQ (readId3 (huge).title, "");

    // Padding ends the walk.
    EXPECT_EQ (readId3 (id3 (3, concat ({ Bytes (10, 0), frame (3, "TIT2", latin1 ("After")) }))).title, "");
}

AudioTags readFlac (const Bytes& file, juce::MemoryBlock* picture = nullptr)
{
    juce::MemoryInputStream in (file.data(), file.size(), false);
    AudioTags tags;
    readFlacTags (in, &tags, picture);
    return tags;
}

// Builds a FLAC metadata block of type 4; bit 0x80 in the first byte marks the last block. The
// lengths inside a Vorbis comment are little-endian, but the length of the block itself is 24-bit
// big-endian, which is why le32 and be24 appear together.
Bytes vorbisBlock (std::initializer_list<const char*> comments, bool last = true)
{
    Bytes body = concat ({ le32 (3), bytesOf ("ven"), le32 (comments.size()) });
    for (auto* c : comments)
        body = concat ({ body, le32 (std::strlen (c)), bytesOf (c) });
    return concat ({ { (juce::uint8) (4 | (last ? 0x80 : 0)) }, be24 (body.size()), body });
}

Bytes flacPicture (int type, const Bytes& data, bool last)
{
    // The fields are picture type, MIME length and text, an empty description, width 1, height 1,
    // 24 bits per pixel, no palette, then the length and bytes of the image. All numbers in this
    // block type are big-endian.
    const auto body = concat ({ be32 ((size_t) type), be32 (9), bytesOf ("image/png"), be32 (0), be32 (1), be32 (1),
                                be32 (24), be32 (0), be32 (data.size()), data });
    return concat ({ { (juce::uint8) (6 | (last ? 0x80 : 0)) }, be24 (body.size()), body });
}

TEST (FlacReader, VorbisCommentKeysAreTrimmedAndUpperCased)
{
    // "artist = Someone " needs trimming on both sides of the first "=". "=ALBUM=x" has an empty
    // key and must not fill the album, which the later "Album=Real" does. year stands before DATE,
    // so 2001 is kept.
    const auto tags = readFlac (concat (
        { bytesOf ("fLaC"),
          { 0, 0, 0, 2, 0, 0 },   // a small block first
          vorbisBlock ({ "artist = Someone ", "=ALBUM=x", "Album=Real", "TITLE=T", "year=2001", "DATE=1999" }) }));
    EXPECT_EQ (tags.artist, "Someone");
    EXPECT_EQ (tags.album, "Real");
    EXPECT_EQ (tags.title, "T");
    EXPECT_EQ (tags.date, "2001");
}

TEST (FlacReader, ReadsBehindAnId3TagWithFooter)
{
    // Flag 0x10 announces a ten-byte footer that the size field does not count. The reader has to
    // skip 10 + 12 + 10 = 32 bytes to reach "fLaC"; without the footer it would stop ten bytes
    // short.
    const auto tag = id3 (4, frame (4, "TIT2", latin1 ("x")), 0x10);
    const auto file = concat ({ tag, Bytes (10, 0), bytesOf ("fLaC"), vorbisBlock ({ "ARTIST=Behind" }) });
    EXPECT_EQ (readFlac (file).artist, "Behind");
}

TEST (FlacReader, PicturePrefersTheFrontCover)
{
    const Bytes a{ 1, 2, 3, 4, 5 }, front{ 9, 9, 9, 9, 9 };
    juce::MemoryBlock picture;
    readFlac (concat ({ bytesOf ("fLaC"), flacPicture (0, a, false), flacPicture (3, front, true) }), &picture);
    EXPECT_EQ (picture, juce::MemoryBlock (front.data(), front.size()));

    picture.reset();
    // Neither type 5 nor type 6 is the front cover, so the first picture in the file is kept.
    readFlac (concat ({ bytesOf ("fLaC"), flacPicture (5, a, false), flacPicture (6, front, true) }), &picture);
    EXPECT_EQ (picture, juce::MemoryBlock (a.data(), a.size()));
}

TEST (FlacReader, OversizedLengthsStopQuietly)
{
    // Comment count says a million, the block holds one.
    auto block = vorbisBlock ({ "TITLE=One" });
    // Offset 4 + 4 + 3 = 11 skips the block header, the vendor length and "ven", and lands on the
    // lowest byte of the little-endian count. The block now claims 64 comments while holding one.
    block[4 + 4 + 3] = 0x40;   // count's low bytes become large
    EXPECT_EQ (readFlac (concat ({ bytesOf ("fLaC"), block })).title, "One");

    // A block longer than the stream is not allocated or read.
    EXPECT_EQ (readFlac (concat ({ bytesOf ("fLaC"), { 0x84, 0xff, 0xff, 0xff }, le32 (0) })).title, "");
    // A wrong signature gives empty tags as well.
    EXPECT_EQ (readFlac (bytesOf ("fLaX")).title, "");
}

// An MP4 atom's size includes its own eight bytes of size and type, hence the + 8.
Bytes atom (const char* type, const Bytes& body)
{
    return concat ({ be32 (body.size() + 8), bytesOf (type), body });
}
// The 24 is made of three eights: the item header, the header of the inner data atom, and the two
// words in front of the payload. A payload of 3 bytes gives an item of 27.
Bytes item (const Bytes& type, const Bytes& payload)
{
    return concat ({ be32 (payload.size() + 24), type, atom ("data", concat ({ be32 (1), be32 (0), payload })) });
}
// The type names of the text items start with the byte A9, so "ART" alone would not match.
Bytes itemType (const char* three)
{
    return concat ({ { 0xa9 }, bytesOf (three) });
}

Bytes mp4File (const Bytes& ilstItems)
{
    // meta carries four bytes of version and flags before its children, which other containers
    // here lack. The 12 covers its eight-byte header and those four bytes, the 8 the ilst header.
    const auto meta =
        concat ({ be32 (ilstItems.size() + 8 + 12), bytesOf ("meta"), { 0, 0, 0, 0 }, atom ("ilst", ilstItems) });
    return concat ({ atom ("ftyp", bytesOf ("M4A ")), atom ("moov", atom ("udta", meta)) });
}

AudioTags readMp4 (const Bytes& file, juce::MemoryBlock* picture = nullptr)
{
    juce::MemoryInputStream in (file.data(), file.size(), false);
    AudioTags tags;
    readMp4Tags (in, &tags, picture);
    return tags;
}

TEST (Mp4Reader, ReadsIlstItemsAndCover)
{
    const Bytes cover{ 7, 7, 7, 7, 7, 7 };
    juce::MemoryBlock picture;
    const auto tags =
        readMp4 (mp4File (concat ({ item (itemType ("ART"), bytesOf (" Art ")),
                                    item (itemType ("alb"), bytesOf ("Alb")), item (itemType ("nam"), bytesOf ("Nam")),
                                    item (itemType ("day"), bytesOf ("2020")), item (bytesOf ("covr"), cover) })),
                 &picture);
    EXPECT_EQ (tags.artist, "Art");
    EXPECT_EQ (tags.album, "Alb");
    EXPECT_EQ (tags.title, "Nam");
    EXPECT_EQ (tags.date, "2020");
    EXPECT_EQ (picture, juce::MemoryBlock (cover.data(), cover.size()));
}

TEST (Mp4Reader, DeepNestingEndsWithoutExhaustingTheStack)
{
    Bytes nested = item (itemType ("nam"), bytesOf ("Deep"));
    // Each round wraps the data in one more moov atom, so a reader recursing without a limit would
    // go 100000 calls deep.
    for (int i = 0; i < 100000; ++i)
        nested = concat ({ be32 (nested.size() + 8), bytesOf ("moov"), nested });
    AudioTags tags;
    readMp4Atoms (nested.data(), nested.size(), &tags, nullptr);
    // The empty title shows that the reader gave up before it reached the innermost item.
    EXPECT_EQ (tags.title, "");
}

TEST (Mp4Reader, OversizedMoovGivesNoTags)
{
    TestSandbox sandbox;
    const auto file = sandbox.file ("big.m4a");
    const auto small = mp4File (item (itemType ("nam"), bytesOf ("Small")));
    // The same layout with a moov atom of 64 MiB + 8 bytes (sparse file).
    Bytes header = concat ({ atom ("ftyp", bytesOf ("M4A ")), be32 (67108864 + 8), bytesOf ("moov") });
    // Skips 20 bytes of the small file: the 12-byte ftyp atom and the eight-byte moov header,
    // which the new header replaces.
    const auto moovBody = Bytes (small.begin() + 20, small.end());
    file.replaceWithData (concat ({ header, moovBody }).data(), header.size() + moovBody.size());
    // Extends the file to the announced length, 12 bytes of ftyp plus the whole moov atom, so that
    // moov is refused for its size and not for being cut off.
    std::filesystem::resize_file (file.getFullPathName().toStdString(), 12 + 67108864 + 8);

    juce::FileInputStream in (file);
    AudioTags tags;
    readMp4Tags (in, &tags, nullptr);
    EXPECT_EQ (tags.title, "");

    // The control: the same item in a small file is read, which leaves the size as the difference.
    EXPECT_EQ (readMp4 (small).title, "Small");
}

TEST (MetadataValue, KeysAreMatchedExactlyInTheirOrder)
{
    juce::StringPairArray metadata;
    // A blank value must not count as found, so the search goes on from IART to Author and trims
    // what it gets there.
    metadata.set ("IART", "  ");
    metadata.set ("Author", " Writer ");
    EXPECT_EQ (firstMetadataValue (metadata, { "artist", "IART", "Author" }), "Writer");
    // A juce::StringPairArray ignores case in its keys by default, so a plain lookup of "author"
    // would find "Author". The empty result shows that the function compares keys exactly.
    EXPECT_EQ (firstMetadataValue (metadata, { "author" }), "");
}

TEST (CoverArtBytes, FourBytePictureCountsAsNone)
{
    TestSandbox sandbox;
    const auto file = sandbox.file ("tiny.mp3");
    // The frame is well formed and marked as front cover, so the picture can only be turned down
    // for its four bytes.
    const auto bytes = id3 (3, frame (3, "APIC", apic (3, { 0x89, 'P', 'N', 'G' })));
    file.replaceWithData (bytes.data(), bytes.size());
    juce::Image image;
    EXPECT_FALSE (extractCoverArt (file, image, sandbox.file ("cover.jpg")));
    EXPECT_FALSE (image.isValid());
    // Without a usable picture the target file must not be created either.
    EXPECT_FALSE (sandbox.file ("cover.jpg").exists());
}
}
