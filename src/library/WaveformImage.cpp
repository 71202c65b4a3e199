/*
 * Turns a track folder's audio into a small stacked peak picture. writeWaveformImage decides
 * between the four stems and a single mix file, reads one peak per pixel column into rows, has
 * render scale and paint them, and encodes the result as PNG. A row's index fixes both its colour
 * and its place in the stack, so stemNames, stemColours and the rows must keep the same order.
 */
#include "library/WaveformImage.h"
#include "core/ColourArgb.h"
#include "core/AtomicFile.h"
#include "core/AudioFileHelpers.h"
#include "library/SongNames.h"
#include <juce_audio_formats/juce_audio_formats.h>

namespace WaveformImage
{
namespace
{
    const char* const stemNames[] = { "bass", "other", "vocals", "drums" };
    const juce::uint32 stemColours[] = { ColourArgb::stemBass, ColourArgb::stemOther, ColourArgb::stemVocals,
                                         ColourArgb::stemDrums };

    bool isStemOrDrumPart (const juce::String& lowerBaseName)
    {
        static const juce::StringArray names{ "drums",    "bass",  "vocals", "other", "kick", "snare", "hihat",
                                              "open_hat", "crash", "tom",    "clap",  "snap", "perc",  "maracas" };
        return names.contains (lowerBaseName);
    }

    // The 400 peaks of a file, each at most 1.
    bool readPeaks (juce::AudioFormatManager& formats, const juce::File& file, int segments, PeakRow& peaks)
    {
        // Sized before the call because readSegmentPeaks fills the vector's memory through a bare
        // pointer.
        peaks.assign ((size_t) segments, 0.0f);
        if (! readSegmentPeaks (formats, file, segments, peaks.data()))
            return false;
        // A single NaN or infinity would spread through the column sums and the scaling of the
        // whole image, so it counts as silence.
        for (auto& p : peaks)
            p = std::isfinite (p) ? juce::jmin (p, 1.0f) : 0.0f;
        return true;
    }

    float yFor (float value, bool upper)
    {
        // With a height of 120 the centre is 60 and a value of 1 reaches 60 / 1.05, about 57.1
        // pixels. The upper edge then lies near 2.9, which leaves a small margin.
        const auto centre = height / 2.0f;
        const auto offset = value * centre / 1.05f;
        return upper ? centre - offset : centre + offset;
    }
}

juce::Colour rowColour (int row)
{
    return juce::Colour (stemColours[juce::jlimit (0, 3, row)]);
}

juce::Image render (std::array<PeakRow, 4> rows)
{
    juce::Image image (juce::Image::ARGB, width, height, true);

    float largestSum = 0.0f;
    for (int i = 0; i < width; ++i)
    {
        float sum = 0.0f;
        for (const auto& row : rows)
            if (i < (int) row.size())
                sum += row[(size_t) i];
        largestSum = juce::jmax (largestSum, sum);
    }
    // One divisor for all rows keeps their proportions: if the fullest column adds up to 2.4,
    // every value is divided by 2.4. Silent input skips this and avoids dividing by zero.
    if (largestSum > 0.0f)
        for (auto& row : rows)
            for (auto& value : row)
                value /= largestSum;

    juce::Graphics g (image);
    std::vector<float> total ((size_t) width, 0.0f);

    for (int r = 0; r < 4; ++r)
    {
        const auto& row = rows[(size_t) r];
        if (row.empty())
            continue;

        // Starts as a copy of the inner edge, so columns beyond the end of a short row get a band
        // of no thickness.
        std::vector<float> upper (total);
        for (int i = 0; i < width && i < (int) row.size(); ++i)
            upper[(size_t) i] += row[(size_t) i];

        g.setColour (rowColour (r).withAlpha (0.9f));
        for (const bool upperHalf : { true, false })
        {
            // The outline runs left to right along the outer edge and back along the inner one,
            // then closes; the second pass mirrors it below the centre.
            juce::Path band;
            band.startNewSubPath (0.0f, yFor (total[0], upperHalf));
            for (int i = 0; i < width; ++i)
                band.lineTo ((float) i, yFor (upper[(size_t) i], upperHalf));
            for (int i = width; --i >= 0;)
                band.lineTo ((float) i, yFor (total[(size_t) i], upperHalf));
            band.closeSubPath();
            g.fillPath (band);
        }
        // The outer edge of this band is the inner edge of the next. An empty row leaves total
        // alone, so no gap appears.
        total = upper;
    }
    return image;
}

juce::File chooseMixFile (const juce::File& trackFolder)
{
    auto files = trackFolder.findChildFiles (juce::File::findFiles, false,
                                             "*.flac;*.wav;*.mp3;*.m4a;*.aiff;*.aif;*.ogg;*.aac;*.wma",
                                             juce::File::FollowSymlinks::no);
    // Sorting makes the "first" picks below independent of the order in which the file system
    // lists the folder.
    files.sort();
    const auto key = SongNames::reduceForMatching (trackFolder.getFileName());

    juce::File firstOfAll, firstNonStem, firstDrums;
    for (const auto& file : files)
    {
        const auto base = file.getFileNameWithoutExtension().toLowerCase();
        if (firstOfAll == juce::File())
            firstOfAll = file;
        // A name match ends the search at once: folder "My_Song" and file "my-song.wav" both
        // reduce to "mysong". A drums.flac is excepted, so a folder called "Drums" does not take
        // its drum stem for the mix on the name alone.
        if (key.isNotEmpty() && SongNames::reduceForMatching (base) == key
            && ! (base == "drums" && file.getFileExtension() == ".flac"))
            return file;
        if (! isStemOrDrumPart (base) && firstNonStem == juce::File())
            firstNonStem = file;
        if (base == "drums" && firstDrums == juce::File())
            firstDrums = file;
    }
    if (firstNonStem != juce::File())
        return firstNonStem;
    if (firstDrums != juce::File())
        return firstDrums;
    return firstOfAll;
}

bool writeWaveformImage (const juce::File& trackFolder)
{
    if (! trackFolder.isDirectory())
        return false;

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::array<PeakRow, 4> rows;

    bool allStems = true;
    for (auto* name : stemNames)
        allStems = allStems && trackFolder.getChildFile (juce::String (name) + ".flac").existsAsFile();

    if (allStems)
    {
        for (int r = 0; r < 4; ++r)
            if (! readPeaks (formats, trackFolder.getChildFile (juce::String (stemNames[r]) + ".flac"), width,
                             rows[(size_t) r]))
                return false;
    }
    else
    {
        const auto mix = chooseMixFile (trackFolder);
        // Only the last row is filled; the three empty ones are skipped by render, so the mix
        // starts at the centre line.
        if (! mix.existsAsFile() || ! readPeaks (formats, mix, width, rows[3]))
            return false;
    }

    const auto image = render (std::move (rows));
    // Encoding goes to memory first, so a failure there never touches the existing picture.
    juce::MemoryOutputStream png;
    juce::PNGImageFormat format;
    if (! format.writeImageToStream (image, png))
        return false;
    return AtomicFile::write (trackFolder.getChildFile ("waveform.png"), png.getData(), png.getDataSize());
}
}
