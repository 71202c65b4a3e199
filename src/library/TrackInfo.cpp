/*
 * Builds the header data by trying sources in turn, starting from a title made from the file name.
 * The default artist text doubles as the "nothing found yet" mark: the tag readers and then the
 * split of the title run only while it is still in place. The cover is looked up separately and
 * does not depend on that chain.
 */
#include "core/AudioFileHelpers.h"
#include "library/TrackInfo.h"
#include "library/AudioTagReaders.h"
#include "library/CoverArt.h"
#include <juce_audio_formats/juce_audio_formats.h>

namespace TrackInfoReader
{
juce::String titleFromFileName (const juce::File& file)
{
    auto title = file.getFileNameWithoutExtension().replace ("__SPACE__", " ");
    const auto underscore = title.indexOfChar ('_');
    // "12345_Song" has its underscore at 5 and becomes "Song"; "_Song" stays whole because the
    // index is 0.
    if (underscore >= 1 && underscore <= 12)
        title = title.substring (underscore + 1);
    return title;
}

TrackInfo readTrackInfo (const juce::File& file)
{
    TrackInfo info;
    info.title = titleFromFileName (file);
    // Must equal the default of TrackInfo::artist, or the fallbacks below would never run.
    const juce::String unknown ("Unknown Artist");

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    if (std::unique_ptr<juce::AudioFormatReader> reader{ createBoundedReader (formats, file) })
    {
        const auto& metadata = reader->metadataValues;
        for (int i = 0; i < metadata.size(); ++i)
        {
            const auto key = metadata.getAllKeys()[i].toLowerCase();
            const auto value = metadata.getAllValues()[i].trim();
            if (key == "artist" || key == "iart" || key == "author" || key == "authors" || key.contains ("tpe1")
                || key.contains ("tpe2"))
            {
                // Blank values are passed over, and the last non-empty match in the metadata wins.
                if (value.isNotEmpty())
                    info.artist = value;
            }
            else if (key == "title" || key == "inam" || key.contains ("tit2"))
            {
                if (value.isNotEmpty())
                    info.title = value;
            }
        }
    }

    if (info.artist == unknown)
    {
        const auto tags = readAudioTags (file);
        if (tags.artist.isNotEmpty())
            info.artist = tags.artist;
        if (tags.title.isNotEmpty())
            info.title = tags.title;
    }

    if (info.artist == unknown)
    {
        const auto dash = info.title.indexOf (" - ");
        // Requires text before the dash. "Band - Song" has it at 4, so the title starts at 7,
        // after the three separator characters.
        if (dash > 0)
        {
            info.artist = info.title.substring (0, dash).trim();
            info.title = info.title.substring (dash + 3).trim();
        }
    }

    juce::Image cover;
    if (extractCoverArt (file, cover))
        info.cover = cover;
    return info;
}
}
