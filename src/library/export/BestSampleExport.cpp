/*
 * Names and writes one-shot samples as WAV files. writeBestSamples walks the pads, renders each
 * wanted version through the pad's callback and sorts the resulting files into written and failed,
 * carrying on after a failure. The remaining functions only compute names and sample ranges and
 * touch no files.
 */
#include "library/export/BestSampleExport.h"
#include "library/export/WavFileWriter.h"
#include "core/SampleNames.h"
#include <set>

namespace BestSampleExport
{
const juce::StringArray& versionNames()
{
    // The position in this list is the version number passed to Pad::render, so both name lists
    // must keep the same order and length.
    static const juce::StringArray names{ "V1 - RAW", "V2 - Reconstruct A", "V3 - Reconstruct B",
                                          "V4 - Reconstruct C" };
    return names;
}

const juce::StringArray& shortVersionNames()
{
    static const juce::StringArray names{ "RAW", "Reconstruct A", "Reconstruct B", "Reconstruct C" };
    return names;
}

juce::String instrumentForLabel (const juce::String& label)
{
    return SampleNames::instrumentForLabel (label);
}

DrumMidiExport::WriteResult writeBestSamples (const juce::File& target, const std::vector<Pad>& pads,
                                              const std::function<int (const juce::String&)>& versionCount,
                                              Format format)
{
    DrumMidiExport::WriteResult result;
    if (! target.createDirectory().wasOk() || ! target.isDirectory())
    {
        // The folder itself is reported as the failed item, since no sample file has been
        // attempted yet.
        result.failed.add (target);
        return result;
    }
    const auto rate = format.sampleRate > 0 ? format.sampleRate : 44100.0;
    std::set<juce::String> done;
    for (size_t p = 0; p < pads.size() && p < 16; ++p)
    {
        const auto& pad = pads[p];
        const auto instrument = instrumentForLabel (pad.label);
        if (p == 7 || pad.label.contains ("Shaker") || instrument.isEmpty() || done.count (instrument) > 0)
            continue;
        // Marked before rendering, so a later pad of the same instrument is skipped even if this
        // one renders nothing.
        done.insert (instrument);
        // The clamp keeps v inside the four version names: a count of 7 becomes 4, and -1 writes
        // nothing.
        const auto count = juce::jlimit (0, 4, versionCount ? versionCount (instrument) : 4);
        for (int v = 0; v < count; ++v)
        {
            const auto audio = pad.render ? pad.render (v) : juce::AudioBuffer<float>();
            if (audio.getNumSamples() <= 0 || audio.getNumChannels() <= 0)
                continue;
            const auto folder = target.getChildFile (instrument);
            const auto file = folder.getChildFile (versionNames()[v] + ".wav");
            // The instrument folder is created only once there is audio for it, and the write is
            // not tried if that fails.
            const bool ok = folder.createDirectory().wasOk()
                && WavFileWriter::writeBuffer (file, audio, 0, audio.getNumSamples(), rate, format.bits);
            (ok ? result.written : result.failed).add (file);
        }
    }
    return result;
}

juce::String dragFileName (const juce::String& padLabel, int version)
{
    auto instrument = instrumentForLabel (padLabel);
    if (instrument.isEmpty())
        instrument = padLabel.upToFirstOccurrenceOf (" ", false, false);
    // "Kick 1" with version 1 gives "KICK_V2_-_Reconstruct A.wav".
    const bool inRange = version >= 0 && version <= 3;
    const auto label = inRange ? shortVersionNames()[version] : juce::String ("RAW");
    return juce::String::formatted ("%s_V%d_-_%s.wav", instrument.toUpperCase().toRawUTF8(), version + 1,
                                    label.toRawUTF8());
}

juce::Range<int> hitRange (int numSamples, double inHandle, double outHandle)
{
    // Non-finite handles count as 0. For 1000 samples, handles 0.25 and 0.75 give 250 to 750;
    // crossed or equal handles give an empty range.
    const auto clamp = [] (double v) { return std::isfinite (v) ? juce::jlimit (0.0, 1.0, v) : 0.0; };
    const auto s = (int) (numSamples * clamp (inHandle));
    const auto e = juce::jmin (numSamples, (int) (numSamples * clamp (outHandle)));
    return s < e ? juce::Range<int> (s, e) : juce::Range<int>();
}

juce::String hitFileName (const juce::String& label, double seconds)
{
    // Rounding to whole milliseconds before splitting lets the carry reach the minutes: 59.9996 s
    // becomes 60000 ms and reads 01m_00s_000ms. Negative and non-finite times count as 0.
    const auto ms = (juce::int64) std::llround (std::isfinite (seconds) ? juce::jmax (0.0, seconds) * 1000.0 : 0.0);
    return juce::String::formatted ("%s_%02dm_%02ds_%03dms.wav", label.toRawUTF8(), (int) (ms / 60000),
                                    (int) ((ms / 1000) % 60), (int) (ms % 1000));
}
}
