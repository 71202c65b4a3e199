// Tag, cover and track-info readers against files that real tagging tools wrote at test
// time (mutagen, metaflac, AtomicParsley). A test is skipped when its tool is missing.
#include "library/AudioTagReaders.h"
#include "library/CoverArt.h"
#include "library/TrackInfo.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
juce::String findOnPath (const juce::String& name)
{
    // Takes the first match in PATH order, like a shell. Empty and relative entries are skipped
    // because juce::File needs an absolute path. An empty result means not found, and the tests
    // use it to skip.
    for (const auto& dir :
         juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin"), ":", ""))
        if (dir.isNotEmpty() && juce::File::isAbsolutePath (dir))
            if (const auto f = juce::File (dir).getChildFile (name); f.existsAsFile())
                return f.getFullPathName();
    return {};
}

// Succeeds only if the program started and ended with exit code 0. When it did start, output
// receives what it wrote even if it failed, so callers can put that text into the failure message.
bool run (const juce::StringArray& command, juce::String* output = nullptr)
{
    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return false;
    // Reading comes before waiting: a child that fills the pipe would stop until someone reads,
    // and the wait would run into its 30 second limit.
    const auto text = process.readAllProcessOutput();
    if (output != nullptr)
        *output = text;
    process.waitForProcessToFinish (30000);
    return process.getExitCode() == 0;
}

// A python with mutagen: Debian's own first (another python on PATH may lack it).
juce::String pythonWithMutagen()
{
    // Having python is not enough, so each candidate must manage to import mutagen. findOnPath may
    // return an empty string, which the first condition weeds out.
    for (const auto& candidate : { juce::String ("/usr/bin/python3"), findOnPath ("python3") })
        if (candidate.isNotEmpty() && juce::File (candidate).existsAsFile()
            && run ({ candidate, "-c", "import mutagen" }))
            return candidate;
    return {};
}

// Writes ID3 tags with mutagen. Mode "v23": UTF-16 text, version 2.3; "v24": UTF-8 text,
// version 2.4; "v24unsync": version 2.4 with every frame unsynchronised (flag 0x02) after
// mutagen wrote it; "v23unsync": version 2.3 with the whole tag unsynchronised.
const char* const id3Script = R"PY(
import sys, struct
from mutagen.id3 import ID3, TPE1, TALB, TIT2, TDRC, APIC
path, mode, cover, other = sys.argv[1:5]
enc = 1 if mode.startswith("v23") else 3
tag = ID3()
tag.add(TPE1(encoding=enc, text=u"\u00c4rtist \u2013 One"))
tag.add(TALB(encoding=enc, text=u"Album \u00e9"))
tag.add(TIT2(encoding=enc, text=u"Title"))
tag.add(TDRC(encoding=enc, text=u"2001"))
tag.add(APIC(encoding=enc, mime="image/jpeg", type=0, desc=u"back", data=open(other, "rb").read()))
tag.add(APIC(encoding=enc, mime="image/png", type=3, desc=u"front", data=open(cover, "rb").read()))
tag.save(path, v2_version=3 if mode.startswith("v23") else 4)

def syncsafe(n): return bytes([(n >> 21) & 0x7f, (n >> 14) & 0x7f, (n >> 7) & 0x7f, n & 0x7f])
def unsync(b): return b.replace(b"\xff", b"\xff\x00")
def size(b): return (b[0] << 21) | (b[1] << 14) | (b[2] << 7) | b[3]

if mode.endswith("unsync"):
    data = open(path, "rb").read()
    tagsize = size(data[6:10])
    body, rest = data[10:10 + tagsize], data[10 + tagsize:]
    if mode == "v24unsync":
        out, pos = b"", 0
        while pos + 10 <= len(body) and body[pos] != 0:
            fid, fsize, flags = body[pos:pos + 4], size(body[pos + 4:pos + 8]), body[pos + 8:pos + 10]
            fdata = unsync(body[pos + 10:pos + 10 + fsize])
            out += fid + syncsafe(len(fdata)) + bytes([flags[0], flags[1] | 0x02]) + fdata
            pos += 10 + fsize
        body, flags = out, data[5]
    else:
        body, flags = unsync(body), data[5] | 0x80
    open(path, "wb").write(data[:5] + bytes([flags]) + syncsafe(len(body)) + body + rest)
)PY";

class TaggedFiles : public testing::Test
{
protected:
    TestSandbox sandbox;
    // Built from sandbox, which therefore has to be declared first. The file itself is written in
    // SetUp.
    juce::File cover = sandbox.file ("cover.png");
    juce::File otherPicture = sandbox.file ("other.jpg");

    // Writes the two pictures before each test. Size and colour both differ, so expectRedCover can
    // tell which of them a reader chose.
    void SetUp() override
    {
        // Front cover: a 7 x 5 red PNG; another picture: a 6 x 4 blue JPEG.
        juce::Image red (juce::Image::RGB, 7, 5, false);
        red.clear (red.getBounds(), juce::Colour (0xffff0000));
        juce::MemoryOutputStream png;
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (red, png));
        cover.replaceWithData (png.getData(), png.getDataSize());

        juce::Image blue (juce::Image::RGB, 6, 4, false);
        blue.clear (blue.getBounds(), juce::Colour (0xff0000ff));
        juce::MemoryOutputStream jpg;
        ASSERT_TRUE (juce::JPEGImageFormat().writeImageToStream (blue, jpg));
        otherPicture.replaceWithData (jpg.getData(), jpg.getDataSize());
    }

    // Runs the script above on a file in the sandbox and returns that file, or an empty juce::File
    // if no suitable python exists. Callers must check for the empty one and skip. If the script
    // fails, the test is marked as failed but the file is still returned.
    juce::File id3File (const juce::String& mode, const juce::String& name = "song.mp3")
    {
        const auto python = pythonWithMutagen();
        if (python.isEmpty())
            return {};
        const auto script = sandbox.file ("id3.py");
        script.replaceWithText (id3Script);
        const auto file = sandbox.file (name);
        // A file that already exists keeps its content, which lets a test put an ID3 tag on a real
        // FLAC file. Otherwise plain text will do, since mutagen just writes the tag in front of
        // it.
        if (! file.existsAsFile())
            file.replaceWithText ("not really audio");
        juce::String out;
        EXPECT_TRUE (run ({ python, script.getFullPathName(), file.getFullPathName(), mode, cover.getFullPathName(),
                            otherPicture.getFullPathName() },
                          &out))
            << out;
        return file;
    }

    // Looks at pixel (3, 2), the centre of the 7 x 5 picture. A tolerance of 0 suits the PNG
    // itself; a copy stored as JPEG needs more, because its colours shift slightly.
    static void expectRedCover (const juce::Image& image, int tolerance = 0)
    {
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), 7);
        EXPECT_EQ (image.getHeight(), 5);
        const auto c = image.getPixelAt (3, 2);
        EXPECT_NEAR (c.getRed(), 255, tolerance);
        EXPECT_NEAR (c.getGreen(), 0, tolerance + 1);
        EXPECT_NEAR (c.getBlue(), 0, tolerance + 1);
    }
};

// TaggedFiles already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class Id3Modes : public TaggedFiles, public testing::WithParamInterface<const char*>
{
};

TEST_P (Id3Modes, TextAndFrontCoverComeBack)
{
    const auto file = id3File (GetParam());
    if (file == juce::File())
        GTEST_SKIP() << "python3 with mutagen is not installed";

    // The expected values are the same for all four modes: version, text encoding and
    // unsynchronisation must leave no trace in the result.
    const auto tags = readAudioTags (file);
    EXPECT_EQ (tags.artist, juce::String::fromUTF8 (u8"\u00c4rtist \u2013 One"));
    EXPECT_EQ (tags.album, juce::String::fromUTF8 (u8"Album \u00e9"));
    EXPECT_EQ (tags.title, "Title");
    EXPECT_EQ (tags.date, "2001");

    juce::Image image;
    EXPECT_TRUE (extractCoverArt (file, image));
    // The script adds the blue picture first, as type 0, so a reader that simply took the first
    // one would fail here.
    expectRedCover (image);
}

INSTANTIATE_TEST_SUITE_P (Versions, Id3Modes, testing::Values ("v23", "v24", "v24unsync", "v23unsync"));

TEST_F (TaggedFiles, FlacVorbisCommentsAndPictureBlocks)
{
    const auto metaflac = findOnPath ("metaflac");
    if (metaflac.isEmpty())
        GTEST_SKIP() << "metaflac is not installed";
    const auto file = sandbox.file ("song.flac");
    // metaflac needs a genuine FLAC file, so a short sine tone is encoded first.
    ASSERT_TRUE (TestAudio::write (file, TestAudio::sine (440.0, 0.2, 44100.0, 1), 44100.0, 16));
    juce::String out;
    // The picture argument has five parts split by "|": type, MIME type, description, dimensions
    // and file. The back cover, type 4, goes in first, so the front cover has to win by its type
    // and not by its position.
    ASSERT_TRUE (
        run ({ metaflac, "--set-tag=artist=Flac Artist", "--set-tag=ALBUM=Flac Album", "--set-tag=TITLE=Flac Title",
               "--set-tag=DATE=1987", "--import-picture-from=4|image/jpeg|||" + otherPicture.getFullPathName(),
               "--import-picture-from=3|image/png|||" + cover.getFullPathName(), file.getFullPathName() },
             &out))
        << out;

    const auto tags = readAudioTags (file);
    EXPECT_EQ (tags.artist, "Flac Artist");
    EXPECT_EQ (tags.album, "Flac Album");
    EXPECT_EQ (tags.title, "Flac Title");
    EXPECT_EQ (tags.date, "1987");

    juce::Image image;
    const auto target = sandbox.file ("track/cover.jpg");
    // extractCoverArt does not create the folder of its target, as the test with "missing-folder"
    // shows, so it is made here.
    target.getParentDirectory().createDirectory();
    ASSERT_TRUE (extractCoverArt (file, image, target));
    expectRedCover (image);

    // The PNG cover is stored as JPEG and decodes back with its size and colour.
    juce::FileInputStream in (target);
    ASSERT_TRUE (in.openedOk());
    EXPECT_TRUE (juce::JPEGImageFormat().canUnderstand (in));
    // Pure red does not survive JPEG compression exactly, so each channel may be off by about 40.
    expectRedCover (juce::ImageFileFormat::loadFrom (target), 40);
}

TEST_F (TaggedFiles, FlacWithAnId3TagUsesTheId3Picture)
{
    const auto metaflac = findOnPath ("metaflac");
    // This test needs both tools: one adds the FLAC picture, the other the ID3 tag.
    if (metaflac.isEmpty() || pythonWithMutagen().isEmpty())
        GTEST_SKIP() << "metaflac or mutagen is not installed";
    const auto file = sandbox.file ("both.flac");
    ASSERT_TRUE (TestAudio::write (file, TestAudio::sine (440.0, 0.2, 44100.0, 1), 44100.0, 16));
    ASSERT_TRUE (run ({ metaflac, "--import-picture-from=3|image/jpeg|||" + otherPicture.getFullPathName(),
                        file.getFullPathName() }));
    // Passing the existing name makes id3File tag the FLAC file in place, so it now holds pictures
    // in both places.
    id3File ("v24", "both.flac");

    juce::Image image;
    ASSERT_TRUE (extractCoverArt (file, image));
    expectRedCover (image);   // the ID3 front cover, not the blue FLAC picture
}

TEST_F (TaggedFiles, Mp4IlstItemsAndCovr)
{
    // The program is looked up under two spellings, since file names are case-sensitive on Linux.
    const auto atomicParsley =
        findOnPath ("AtomicParsley").isNotEmpty() ? findOnPath ("AtomicParsley") : findOnPath ("atomicparsley");
    if (atomicParsley.isEmpty())
        GTEST_SKIP() << "AtomicParsley is not installed";

    // A minimal MP4 container (ftyp, moov with mvhd, mdat) for the tool to tag.
    juce::MemoryOutputStream mp4;
    // Writes one atom to out. The size in front is big-endian and includes the eight bytes of
    // header, so a body of 16 bytes is announced as 24.
    const auto atom = [] (juce::MemoryOutputStream& out, const char* type, const juce::MemoryBlock& body)
    {
        out.writeIntBigEndian ((int) body.getSize() + 8);
        out.write (type, 4);
        out.write (body.getData(), body.getSize());
    };
    juce::MemoryOutputStream ftyp, mvhd, moov;
    // The length is given explicitly because the text holds zero bytes, at which a length taken
    // from the string would end. It is five groups of four: brand, version and three compatible
    // brands.
    ftyp.write ("M4A \0\0\0\0M4A mp42isom", 20);
    mvhd.writeIntBigEndian (0);
    // Creation time, modification time, a time scale of 1000 units per second, duration 0, and a
    // playback rate of 1.0 as 16.16 fixed point.
    for (int v : { 0, 0, 1000, 0, 0x10000 })
        mvhd.writeIntBigEndian (v);
    // A volume of 1.0 in 8.8 fixed point, followed by ten reserved bytes.
    mvhd.writeShortBigEndian (0x100);
    for (int i = 0; i < 10; ++i)
        mvhd.writeByte (0);
    // The identity matrix: its first two diagonal values are 1.0 in 16.16 format, the last is 1.0
    // in 2.30 format.
    for (int v : { 0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000 })
        mvhd.writeIntBigEndian (v);
    for (int i = 0; i < 24; ++i)
        mvhd.writeByte (0);
    // The next free track id. With it the mvhd body reaches 100 bytes: 4 + 20 + 2 + 10 + 36 + 24 +
    // 4.
    mvhd.writeIntBigEndian (2);
    atom (mp4, "ftyp", ftyp.getMemoryBlock());
    // The inner atom has to be complete before moov is written, because the size of moov goes in
    // front of its content.
    atom (moov, "mvhd", mvhd.getMemoryBlock());
    atom (mp4, "moov", moov.getMemoryBlock());
    atom (mp4, "mdat", juce::MemoryBlock (16, true));
    const auto file = sandbox.file ("song.m4a");
    file.replaceWithData (mp4.getData(), mp4.getDataSize());

    juce::String out;
    // --overWrite makes the tool change the file in place, so the path used below is the tagged
    // file.
    ASSERT_TRUE (run ({ atomicParsley, file.getFullPathName(), "--artist", "Mp4 Artist", "--album", "Mp4 Album",
                        "--title", "Mp4 Title", "--year", "2012", "--artwork", cover.getFullPathName(), "--overWrite" },
                      &out))
        << out;

    const auto tags = readAudioTags (file);
    EXPECT_EQ (tags.artist, "Mp4 Artist");
    EXPECT_EQ (tags.album, "Mp4 Album");
    EXPECT_EQ (tags.title, "Mp4 Title");
    // Compares just the start, so a date that carries more than the year passes too.
    EXPECT_TRUE (tags.date.startsWith ("2012"));

    juce::Image image;
    EXPECT_TRUE (extractCoverArt (file, image));
    expectRedCover (image);
}

TEST_F (TaggedFiles, FailedCoverWriteKeepsTheOldFileAndSaysSo)
{
    const auto file = id3File ("v24");
    if (file == juce::File())
        GTEST_SKIP() << "python3 with mutagen is not installed";
    juce::Image image;
    // Decoding and saving are separate results: the picture is valid and is handed back, while
    // false reports that it could not be written.
    EXPECT_FALSE (extractCoverArt (file, image, sandbox.file ("missing-folder/cover.jpg")));
    EXPECT_TRUE (image.isValid());

    const auto target = sandbox.file ("cover.jpg");
    target.createDirectory();   // a folder where the file should be
    EXPECT_FALSE (extractCoverArt (file, image, target));
    // The folder at the target path must survive the failed write.
    EXPECT_TRUE (target.isDirectory());
}

TEST_F (TaggedFiles, EmptyTargetWritesNothing)
{
    const auto file = id3File ("v23");
    if (file == juce::File())
        GTEST_SKIP() << "python3 with mutagen is not installed";
    // Counted after id3File, because that call adds the script and the song to the sandbox.
    // Counting earlier would make those look like files written by extractCoverArt.
    const auto before = sandbox.root().getNumberOfChildFiles (juce::File::findFilesAndDirectories);
    juce::Image image;
    EXPECT_TRUE (extractCoverArt (file, image, {}));
    EXPECT_EQ (sandbox.root().getNumberOfChildFiles (juce::File::findFilesAndDirectories), before);
}

TEST_F (TaggedFiles, TrackInfoTakesTheTagsOverTheFileName)
{
    // By the file name rules this name alone would give the artist "Some" and the title "Name", so
    // the values below can only come from the tags.
    const auto file = id3File ("v24", "0042_Some - Name.mp3");
    if (file == juce::File())
        GTEST_SKIP() << "python3 with mutagen is not installed";
    const auto info = readTrackInfo (file);
    EXPECT_EQ (info.artist, juce::String::fromUTF8 (u8"\u00c4rtist \u2013 One"));
    EXPECT_EQ (info.title, "Title");
    expectRedCover (info.cover);
}

struct TitleCase
{
    const char* fileName;
    const char* title;
    const char* artist;
};

void PrintTo (const TitleCase& c, std::ostream* os)
{
    *os << c.fileName;
}

class TrackInfoTitles : public testing::TestWithParam<TitleCase>
{
};

TEST_P (TrackInfoTitles, FollowTheFileNameRules)
{
    TestSandbox sandbox;
    const auto file = sandbox.file (GetParam().fileName);
    // The WAV file is written without tags, so title and artist have to come from the file name
    // and no cover is found.
    ASSERT_TRUE (TestAudio::write (file, TestAudio::sine (440.0, 0.05, 22050.0, 1), 22050.0, 16));
    const auto info = readTrackInfo (file);
    EXPECT_EQ (info.title, juce::String (GetParam().title));
    EXPECT_EQ (info.artist, juce::String (GetParam().artist));
    EXPECT_FALSE (info.cover.isValid());
}

// The prefix goes first, then the name is split: "up_A - B - C" becomes "A - B - C", which gives
// artist "A" and title "B - C". A "_" or " - " at the very start does not count, as it would leave
// an empty prefix or artist. Without a split the artist is "Unknown Artist".
INSTANTIATE_TEST_SUITE_P (
    Cases, TrackInfoTitles,
    testing::Values (TitleCase{ "0042_Song__SPACE__Title.wav", "Song Title", "Unknown Artist" },
                     TitleCase{ "Artist - Song.wav", "Song", "Artist" },
                     TitleCase{ "_lead.wav", "_lead", "Unknown Artist" },   // "_" at position 0 is kept
                     TitleCase{ "abcdefghijklm_x.wav", "abcdefghijklm_x", "Unknown Artist" },   // prefix of 13 is kept
                     TitleCase{ "up_A - B - C.wav", "B - C", "A" },                             // first " - " splits
                     TitleCase{ " - Lead.wav", " - Lead", "Unknown Artist" },   // " - " at position 0 does not split
                     TitleCase{ "Plain.wav", "Plain", "Unknown Artist" }));
}
