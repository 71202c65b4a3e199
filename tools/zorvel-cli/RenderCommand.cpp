// zorvel-cli render <in.wav> <params.json | '{...}'> <out.wav> [--overwrite]: renders one
// one-shot from an audio file and a pad edit record, for listening. The output is a 24-bit
// WAV at the input's rate; an existing output file is kept unless --overwrite is given.
#include "core/AtomicFile.h"
#include "core/AudioFileHelpers.h"
#include "core/OutsideFile.h"
#include "core/SafeJson.h"
#include "extractor/PadRenderer.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <iostream>

namespace
{
// Returns the exit code as well as printing, so a caller can report and leave in one statement.
// Usage errors don't come through here, because they return 2.
int fail (const juce::String& message)
{
    std::cerr << "zorvel-cli render: " << message << "\n";
    return 1;
}

// Resolves a relative path against the current directory; getChildFile returns an absolute path as
// it stands.
juce::File argFile (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
}

int runRenderCommand (const juce::StringArray& args)
{
    if (args.size() < 4)
    {
        std::cerr << "usage: zorvel-cli render <in.wav> <params.json | '{...}'> <out.wav> [--overwrite]\n";
        return 2;
    }

    // The three operands are read at fixed positions, so --overwrite belongs after them.
    const auto input = argFile (args[1]);
    const auto output = argFile (args[3]);
    const bool overwrite = args.contains ("--overwrite");

    if (! input.existsAsFile())
        return fail ("cannot find the audio file " + input.getFullPathName());
    // Checked apart from the overwrite rule, so "render a.wav p.json a.wav --overwrite" is still
    // refused and the source stays intact.
    if (output == input)
        return fail ("the output must not be the input file");
    if (output.exists() && ! overwrite)
        return fail ("the output file exists (add --overwrite to replace it): " + output.getFullPathName());

    // The record: a JSON file, or the JSON text itself.
    const auto paramsArg = args[2].trim();
    // Holds the inline JSON unless the argument starts with something other than '{', in which
    // case the file's text replaces it. The trim above lets " {...}" count as inline.
    juce::String paramsText = paramsArg;
    if (! paramsArg.startsWithChar ('{'))
    {
        const auto paramsFile = argFile (paramsArg);
        if (! paramsFile.existsAsFile())
            return fail ("cannot find the parameter file " + paramsFile.getFullPathName());
        if (const auto read = OutsideFile::readText (paramsFile, OutsideFile::parametersMaxBytes, paramsText);
            read.failed())
            return fail ("cannot read the parameter file: " + read.getErrorMessage());
    }
    juce::var parsed;
    const auto parseResult = SafeJson::parse (paramsText, parsed);
    // Valid JSON is not enough: "[1, 2]" parses but has no dynamic object, so it is refused before
    // fromVar sees it.
    if (parseResult.failed() || parsed.getDynamicObject() == nullptr)
        return fail ("the parameters are not a JSON object: " + parseResult.getErrorMessage());
    const auto params = SampleEditParams::fromVar (parsed);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // Only a regular file, its length bounded by what the file holds (a header can claim 4 GB).
    std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formats, input));
    if (reader == nullptr)
        return fail ("cannot read the audio file " + input.getFullPathName()
                     + (isRegularFile (input) ? juce::String() : juce::String (" (not a regular file)")));
    // AudioBuffer counts samples in int, so this upper bound is what makes the casts below
    // lossless. The limit of 2147483647 samples is about 12.4 hours at 48000 Hz.
    if (reader->lengthInSamples <= 0 || reader->lengthInSamples > std::numeric_limits<int>::max())
        return fail ("the audio file is empty or too long");

    juce::AudioBuffer<float> source;
    try
    {
        // Allocates the whole decoded file as floats: ten minutes of 48000 Hz stereo needs
        // 28800000 x 2 x 4 bytes, about 230 MB. The catch turns a failed allocation into an
        // ordinary error.
        source.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    }
    catch (const std::bad_alloc&)
    {
        return fail ("the audio file does not fit in memory: " + input.getFullPathName());
    }
    if (! reader->read (&source, 0, source.getNumSamples(), 0, true, true))
        return fail ("cannot decode the audio file " + input.getFullPathName());
    const double rate = reader->sampleRate;

    const auto oneShot = renderPadSample (source, params, rate);
    if (oneShot.getNumSamples() <= 0)
        return fail ("nothing was rendered");

    // The WAV is encoded in memory first, so a failed encode returns before the output path is
    // touched. The inner scope destroys the writer, which completes the header and the block,
    // before wav is used.
    juce::MemoryBlock wav;
    {
        auto* stream = new juce::MemoryOutputStream (wav, false);
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (stream, rate, (unsigned int) oneShot.getNumChannels(), 24, {}, 0));
        if (writer == nullptr)
        {
            // A writer takes ownership of the stream only when it is created, so on null the
            // stream must be deleted here.
            delete stream;
            return fail ("cannot create a WAV writer");
        }
        if (! writer->writeFromAudioSampleBuffer (oneShot, 0, oneShot.getNumSamples()))
            return fail ("cannot encode the one-shot");
    }
    if (! AtomicFile::write (output, wav))
        return fail ("cannot write " + output.getFullPathName());

    // The sample count is per channel: 24000 samples x 2 channels at 48000 Hz is half a second of
    // stereo.
    std::cout << "rendered " << oneShot.getNumSamples() << " samples x " << oneShot.getNumChannels() << " channels at "
              << rate << " Hz to " << output.getFullPathName() << "\n";
    return 0;
}
