// Readers of files from outside: lengths bounded by what the file holds, only regular files;
// buffered playback readers deliver what the formats' own readers deliver.
#include <core/AudioFileHelpers.h>
#include <engine/TrackFolder.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include "support/FifoFixture.h"
#include "support/TestAudio.h"
#include <cstring>

namespace
{
// The tests here share this folder and leave it in place, so files, FIFOs and links of an earlier
// run may still be there when a test starts.
juce::File dir()
{
    auto d = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("reader-bounds");
    d.createDirectory();
    return d;
}

juce::File writeWav (const juce::String& name, int samples, int channels, int bits)
{
    const auto file = dir().getChildFile (name);
    // A juce::FileOutputStream opened on an existing file writes after its old content, so a
    // leftover file would put the new header behind old audio.
    file.deleteFile();
    juce::AudioBuffer<float> buffer (channels, samples);
    // A step of 0.05 rad per sample is a sine of about 351 Hz at 44100 Hz, the same in each
    // channel.
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, 0.25f * std::sin ((float) i * 0.05f));
    juce::WavAudioFormat format;
    // The writer owns the stream and completes the WAV header when it is destroyed. That happens
    // as this function returns, so callers get a finished file.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (new juce::FileOutputStream (file), 44100, (unsigned) channels, bits, {}, 0));
    writer->writeFromAudioSampleBuffer (buffer, 0, samples);
    return file;
}

// Rewrites the RIFF and data chunk sizes so the header claims about 4 GB.
void claimHugeLength (const juce::File& wav)
{
    juce::MemoryBlock bytes;
    // ASSERT_TRUE returns from the function it stands in, which is why this helper returns void.
    ASSERT_TRUE (wav.loadFileAsData (bytes));
    auto* b = static_cast<uint8_t*> (bytes.getData());
    // This is 4294967040, 256 below the 32-bit limit. For 16 bit mono, at 2 bytes a frame, the
    // header then claims 2147483520 frames.
    const uint32_t huge = 0xFFFFFF00u;
    // The size field follows the four letters of the tag, and the limit i + 8 keeps the
    // overwritten bytes inside the block. Only the first match is changed, so audio bytes that
    // happen to spell the tag stay as they are.
    for (size_t i = 0; i + 8 <= bytes.getSize(); ++i)
        if (std::memcmp (b + i, "data", 4) == 0)
        {
            std::memcpy (b + i + 4, &huge, 4);
            break;
        }
    // Bytes 4 to 7 hold the size in the RIFF header; it has to grow too, or the data chunk would
    // claim to be larger than the file around it.
    std::memcpy (b + 4, &huge, 4);
    ASSERT_TRUE (wav.replaceWithData (bytes.getData(), bytes.getSize()));
}
}

TEST (AudioReaderBounds, AHeaderClaimingMoreThanTheFileHoldsIsCut)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    struct Case
    {
        int samples, channels, bits;
    };
    // The frames are 2, 6 and 8 bytes long, so a limit worked out with the wrong channel count or
    // sample width shows up in at least one case.
    for (const auto c : { Case{ 22050, 1, 16 }, Case{ 5000, 2, 24 }, Case{ 3000, 2, 32 } })
    {
        SCOPED_TRACE (juce::String (c.channels) + " ch, " + juce::String (c.bits) + " bit");
        const auto wav = writeWav ("huge.wav", c.samples, c.channels, c.bits);
        claimHugeLength (wav);

        std::unique_ptr<juce::AudioFormatReader> raw (formats.createReaderFor (wav));
        ASSERT_NE (raw, nullptr);
        // The unbounded reader proves that the changed header is believed; otherwise the checks
        // below would pass on an ordinary file. With 8-byte frames the claim is 536870880 frames
        // against 3000 real ones.
        EXPECT_GT (raw->lengthInSamples, (juce::int64) c.samples * 100) << "the header should claim far more";

        std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formats, wav));
        ASSERT_NE (reader, nullptr);
        // The lower limit catches a cut that loses real audio. The upper one leaves 64 frames of
        // slack, which is 128 bytes in the mono case and 512 in the 32 bit case.
        EXPECT_GE (reader->lengthInSamples, (juce::int64) c.samples);
        EXPECT_LE (reader->lengthInSamples, (juce::int64) c.samples + 64);

        juce::AudioBuffer<float> decoded;
        // The raw reader goes in here, not the bounded one, so the resampling read has to limit
        // the length itself. For 22050 samples at most ceil (22114 * 48000 / 44100) = 24070 may
        // come out.
        ASSERT_TRUE (readAudioFileResampled (raw.get(), decoded, 48000.0));
        EXPECT_LE (decoded.getNumSamples(), (int) std::ceil ((c.samples + 64) * 48000.0 / 44100.0));
    }
}

TEST (AudioReaderBounds, OnlyRegularFilesAreOpened)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    const auto fifo = dir().getChildFile ("stem.wav");
    // mkfifo fails on a name that exists, and the FIFO of an earlier run would still be there.
    fifo.deleteFile();
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_FALSE (isRegularFile (fifo));
    // Nothing writes to this FIFO, so a plain open for reading would wait and hang the test
    // instead of failing it. The .wav ending means the name alone gives no reason to refuse it.
    EXPECT_EQ (std::unique_ptr<juce::AudioFormatReader> (createBoundedReader (formats, fifo)), nullptr);
    // Reading /dev/zero never reaches an end, so no length could be found by reading on.
    EXPECT_EQ (std::unique_ptr<juce::AudioFormatReader> (createBoundedReader (formats, juce::File ("/dev/zero"))),
               nullptr);
    EXPECT_EQ (std::unique_ptr<juce::AudioFormatReader> (createBoundedReader (formats, dir())), nullptr);

    const auto wav = writeWav ("fine.wav", 1000, 1, 16);
    const auto link = dir().getChildFile ("link.wav");
    link.deleteFile();
    // A link is judged by what it points to: one that leads to a regular file must still open.
    ASSERT_TRUE (wav.createSymbolicLink (link, true));
    EXPECT_NE (std::unique_ptr<juce::AudioFormatReader> (createBoundedReader (formats, link)), nullptr);
}

TEST (AudioReaderBounds, AnalysisFileThatIsNoRegularFileIsACorruptTrack)
{
    const auto library = dir().getChildFile ("Library");
    const auto track = library.getChildFile ("Full_Mixes/Song");
    track.createDirectory();
    const auto analysis = track.getChildFile ("analysis_data.json");

    // An earlier run ends with a link to /dev/zero under this name; deleting removes the link, not
    // the device.
    analysis.deleteFile();
    ASSERT_EQ (mkfifo (analysis.getFullPathName().toRawUTF8(), 0600), 0);
    // The load has to come back with the message for a corrupt file, although nothing ever writes
    // to the FIFO.
    auto fifoResult = TrackFolder::read (track, library);
    EXPECT_FALSE (fifoResult.ok);
    EXPECT_EQ (fifoResult.errorMessage, juce::String (TrackFolder::corruptFileMessage));

    analysis.deleteFile();
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (analysis, true));
    auto deviceResult = TrackFolder::read (track, library);
    EXPECT_FALSE (deviceResult.ok);
}

TEST (PlaybackReader, ReadsWhatTheFormatsOwnReaderReads)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    // Long enough that block-by-block reading refills the 64 KB buffer several times.
    struct Case
    {
        const char* name;
        int channels, bits;
    };
    for (const auto c : { Case{ "stereo16.wav", 2, 16 }, Case{ "mono24.wav", 1, 24 }, Case{ "stereo.flac", 2, 16 } })
    {
        SCOPED_TRACE (c.name);
        const auto file = dir().getChildFile (c.name);
        file.deleteFile();
        const auto audio = TestAudio::hits ({ 0.1, 0.9, 1.7 }, 2.5, 44100.0, 0.8f, 0.05, c.channels);
        ASSERT_TRUE (TestAudio::write (file, audio, 44100.0, c.bits));

        std::unique_ptr<juce::AudioFormatReader> plain (formats.createReaderFor (file));
        std::unique_ptr<juce::AudioFormatReader> buffered (createPlaybackReader (formats, file));
        ASSERT_NE (plain, nullptr);
        ASSERT_NE (buffered, nullptr);
        EXPECT_EQ (buffered->getFormatName(), plain->getFormatName());
        EXPECT_EQ (buffered->lengthInSamples, plain->lengthInSamples);
        EXPECT_EQ (buffered->numChannels, plain->numChannels);

        // Blocks in order, then a jump back as a loop makes, then on again.
        juce::AudioBuffer<float> a (2, 64), b (2, 64);
        // Blocks 0 to 1199 cover frames 0 to 76799, about 307 KB in 16 bit stereo. Block 1200 goes
        // back to frame 3000, which is no multiple of 64, so the refill starts at an offset the
        // first pass never used.
        juce::int64 pos = 0;
        for (int block = 0; block < 1700; ++block)
        {
            if (block == 1200)
                pos = 3000;
            // Both targets have two channels even for the mono file, so what each reader puts into
            // the second one is compared as well.
            ASSERT_TRUE (plain->read (&a, 0, 64, pos, true, true));
            ASSERT_TRUE (buffered->read (&b, 0, 64, pos, true, true));
            // The bytes are compared, with no tolerance: buffering may change how data is fetched,
            // not a single bit of a sample.
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), 64 * sizeof (float)), 0)
                    << "block " << block << ", channel " << ch;
            pos += 64;
        }
    }
}

TEST (PlaybackReader, NothingForFilesNoFormatReads)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto junk = dir().getChildFile ("junk.wav");
    junk.replaceWithText ("not a RIFF file at all, but long enough to be read as one");
    const auto text = dir().getChildFile ("notes.txt");
    text.replaceWithText ("notes");
    // Each file fails for its own reason: the content does not match the .wav ending, the ending
    // belongs to no audio format, or there is no file. All three must give a null reader.
    for (const auto& file : { junk, text, dir().getChildFile ("missing.wav") })
    {
        std::unique_ptr<juce::AudioFormatReader> reader (createPlaybackReader (formats, file));
        EXPECT_EQ (reader, nullptr) << file.getFileName();
    }
}

// Playback readers are opened for what a session, a library or the user names: a FIFO in a
// stem's place would block the open (and the track load) for ever, and a header claiming
// 4 GB would have every block loop run over samples the file does not hold.
TEST (PlaybackReader, OnlyRegularFilesAndTheLengthTheFileHolds)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    for (const auto* name : { "drums.flac", "kick.wav" })
    {
        SCOPED_TRACE (name);
        FifoFixture fifo (dir().getChildFile (name));
        ASSERT_TRUE (fifo.ok());
        std::unique_ptr<juce::AudioFormatReader> reader;
        // The time limit turns an open that blocks into a failed assertion. The lambda fills the
        // reader outside it, so the reader is only looked at once the call has returned.
        ASSERT_TRUE (fifo.returnsWithin (std::chrono::seconds (10),
                                         [&] { reader.reset (createPlaybackReader (formats, fifo.getFile())); }))
            << "opening the FIFO blocked";
        EXPECT_EQ (reader, nullptr);
    }
    EXPECT_EQ (std::unique_ptr<juce::AudioFormatReader> (createPlaybackReader (formats, juce::File ("/dev/zero"))),
               nullptr);

    // At 4 bytes a frame the header claims 1073741760 frames, while the file holds 22050.
    const auto wav = writeWav ("huge-playback.wav", 22050, 2, 16);
    claimHugeLength (wav);
    std::unique_ptr<juce::AudioFormatReader> reader (createPlaybackReader (formats, wav));
    ASSERT_NE (reader, nullptr);
    EXPECT_GE (reader->lengthInSamples, (juce::int64) 22050);
    EXPECT_LE (reader->lengthInSamples, (juce::int64) 22050 + 64);
}
