/*
 * Runs the import as a chain of steps that each end it with a message on failure: check the
 * choice, open it, write a WAV copy to a temporary file, read that back, then swap it in. The old
 * click is touched only by the last step.
 */
#include "core/AudioFileHelpers.h"
#include "engine/CustomClickImport.h"
#include "engine/ClickSounds.h"
#include "core/LibraryLocation.h"

bool CustomClickImport::isSupportedExtension (const juce::File& file)
{
    const auto ext = file.getFileExtension().toLowerCase();
    return ext == ".wav" || ext == ".aiff" || ext == ".aif" || ext == ".mp3" || ext == ".flac";
}

CustomClickImport::Result CustomClickImport::run (juce::AudioFormatManager& formatManager, bool isHigh,
                                                  const juce::File& chosen, int bitsPerSample,
                                                  const juce::File& libraryRoot)
{
    Result result;
    // Checked before anything is created, so a wrong choice leaves the library folders as they
    // were.
    if (! chosen.existsAsFile() || ! isSupportedExtension (chosen))
    {
        result.title = "Unsupported Audio File";
        result.message = "Please choose a WAV, AIFF, MP3, or FLAC file for the metronome click.";
        return result;
    }

    LibraryLocation::createLibraryTree (libraryRoot);
    const auto folder = LibraryLocation::metronomeFolderOf (libraryRoot);
    folder.createDirectory();
    const auto target = folder.getChildFile (isHigh ? ClickSounds::highFileName : ClickSounds::lowFileName);

    std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formatManager, chosen));
    if (reader == nullptr)
    {
        result.title = "Read Error";
        result.message = "Could not read the selected audio file.";
        return result;
    }

    // Shared exit for the failures from here on. Its message holds true because it is only used
    // while the target has not been replaced.
    const auto writeFailed = [&]
    {
        result.title = "Metronome Not Updated";
        result.message =
            "Could not write the click file:\n" + target.getFullPathName() + "\nThe previous click is kept.";
        return result;
    };

    // Any other depth falls back to 24 bits instead of making the writer fail.
    if (bitsPerSample != 16 && bitsPerSample != 24 && bitsPerSample != 32)
        bitsPerSample = 24;

    // Placed beside the target so that the final swap stays on one volume; its destructor removes
    // the temporary file on an early return.
    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
    {
        // The scope matters: leaving it destroys the writer and its stream, which completes and
        // closes the file before it is read back.
        auto stream = std::make_unique<juce::FileOutputStream> (temp.getFile(), 16384);
        if (! stream->openedOk())
            return writeFailed();
        // Kept because the stream is still needed for flush and status after the unique_ptr has
        // given it up.
        auto* rawStream = stream.get();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), reader->sampleRate, reader->numChannels, bitsPerSample, {}, 0));
        if (writer == nullptr)
            return writeFailed();
        // The writer owns the stream from here. Releasing earlier would leak it when no writer was
        // made, and not releasing would delete it twice.
        stream.release();
        if (! writer->writeFromAudioReader (*reader, 0, reader->lengthInSamples))
            return writeFailed();
        // Pushes buffered bytes out first, so the status also covers the last write.
        rawStream->flush();
        if (rawStream->getStatus().failed())
            return writeFailed();
    }

    // The copy must read back whole before it may replace the old click.
    {
        // Scoped so that the reader lets go of the temporary file before the swap.
        std::unique_ptr<juce::AudioFormatReader> check (createBoundedReader (formatManager, temp.getFile()));
        if (check == nullptr || check->lengthInSamples != reader->lengthInSamples
            || check->numChannels != reader->numChannels)
            return writeFailed();
    }
    if (! temp.overwriteTargetFileWithTemporary())
        return writeFailed();

    result.success = true;
    result.title = "Metronome Updated";
    result.message = juce::String (isHigh ? "High Click (Beat 1)" : "Low Click (Beats 2-4)")
        + " updated successfully from:\n" + chosen.getFullPathName();
    return result;
}
