/*
 * Builds the rows of the two library tables from the track folders on disk and keeps the library
 * index in step with them. scanLibrary holds one list of ScanItem per table and takes both through
 * listTypeFolder, readDetails and readPictures, in that order, because each pass relies on fields
 * the one before it filled in. A track whose analysis file has the indexed size and time takes its
 * details from the index and may keep its earlier pictures. Progress reports copy the rows, and
 * the end of the scan moves them into the result.
 */
#include "core/AudioFileHelpers.h"
#include "library/LibraryScan.h"
#include "core/ImageBounds.h"
#include "core/OutsideFile.h"
#include "core/SafeJson.h"
#include "core/AtomicFile.h"
#include "library/AnalysisFileSkim.h"
#include "library/AudioTagReaders.h"
#include "library/CoverArt.h"
#include "library/SongNames.h"
#include "library/WaveformImage.h"
#include <juce_audio_formats/juce_audio_formats.h>

namespace LibraryScan
{
namespace
{
    const char* const sourceAudioPattern = "*.wav;*.mp3;*.flac;*.m4a;*.aiff;*.aif;*.ogg;*.aac;*.wma";

    // Sub-folders in name order (so numbering does not depend on the file system), without
    // hidden ones and without links.
    juce::Array<juce::File> listFolders (const juce::File& parent)
    {
        auto folders = parent.findChildFiles (juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::no);
        folders.sort();
        // Going backwards keeps the indexes still to be visited valid after a removal.
        for (int i = folders.size(); --i >= 0;)
            if (folders[i].getFileName().startsWithChar ('.') || folders[i].isSymbolicLink())
                folders.remove (i);
        return folders;
    }

    // Read whole first: decoding from memory avoids many small reads from the file.
    juce::Image loadImage (const juce::File& file)
    {
        juce::MemoryBlock data;
        // A missing, empty or unreadable file gives a null image, which lets readPictures go on
        // from cover.jpg to cover.png.
        if (! file.existsAsFile() || OutsideFile::readBytes (file, OutsideFile::imageMaxBytes, data).failed()
            || data.isEmpty())
            return {};
        return ImageBounds::decode (data.getData(), data.getSize());
    }

    juce::String textOf (const juce::var& v)
    {
        return v.toString();
    }

    void readSourceMetadata (juce::AudioFormatManager& formats, const juce::File& source, LibraryEntry& row)
    {
        std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formats, source));
        // Written as a negated comparison so that a NaN sample rate is turned away along with zero
        // and negative ones, before the division below.
        if (reader == nullptr || ! (reader->sampleRate > 0.0))
            return;

        // The cast drops the fraction: 9938250 samples at 44100 Hz last about 225.36 seconds, so
        // the row shows "3:45".
        row.time = formatMinutesSeconds ((juce::int64) ((double) reader->lengthInSamples / reader->sampleRate));
        const auto& metadata = reader->metadataValues;
        for (int i = 0; i < metadata.size(); ++i)
        {
            // Key names differ between audio formats, so they are compared in lower case, and the
            // ID3 frame names may stand anywhere within the key.
            const auto key = metadata.getAllKeys()[i].toLowerCase();
            const auto value = metadata.getAllValues()[i];
            if (key == "artist" || key == "iart" || key == "authors" || key.contains ("tpe1") || key.contains ("tpe2"))
            {
                // The placeholder means that nothing has been found yet. The first matching key
                // fills the field and later ones leave it alone, unless the value was the
                // placeholder text itself.
                if (row.artist == "Unknown Artist")
                    row.artist = value;
            }
            else if (key == "album" || key == "iprd" || key.contains ("talb"))
            {
                if (row.album == "Unknown Album")
                    row.album = value;
            }
        }
    }
}

bool isStemName (const juce::String& lowerBaseName)
{
    // Whole names are compared, with case: "drums" is a stem but "drums_mix" is not, and a caller
    // must lower the case first.
    static const juce::StringArray names{ "drums",    "bass",  "vocals", "other", "kick", "snare", "hihat",
                                          "open_hat", "crash", "tom",    "clap",  "snap", "perc",  "maracas" };
    return names.contains (lowerBaseName);
}

juce::File findSourceAudio (const juce::File& trackFolder, const juce::String& songName)
{
    auto files =
        trackFolder.findChildFiles (juce::File::findFiles, false, sourceAudioPattern, juce::File::FollowSymlinks::no);
    // Sorting makes the choice of the first file independent of the order in which the file system
    // lists them.
    files.sort();
    if (files.isEmpty())
        return {};

    const auto reducedSong = SongNames::reduceForMatching (songName);
    juce::File firstNonStem;
    for (const auto& file : files)
    {
        if (isStemName (file.getFileNameWithoutExtension().toLowerCase()))
            continue;
        if (firstNonStem == juce::File())
            firstNonStem = file;
        const auto reducedFile = SongNames::reduceForMatching (file.getFileName());
        // With an empty reduced song name there is nothing to match, so the first non-stem file is
        // taken instead.
        if (reducedSong.isNotEmpty() && (reducedFile.contains (reducedSong) || reducedSong.contains (reducedFile)))
            return file;
    }
    // The list is not empty here, so a folder that holds nothing but stems still gives a file.
    return firstNonStem != juce::File() ? firstNonStem : files.getFirst();
}

juce::String formatMinutesSeconds (juce::int64 seconds)
{
    seconds = juce::jmax<juce::int64> (0, seconds);
    // 225 becomes "3:45" and 65 becomes "1:05". There is no hours part, so 3725 becomes "62:05".
    return juce::String (seconds / 60) + ":" + juce::String (seconds % 60).paddedLeft ('0', 2);
}

namespace
{
    // One track folder of a scan, from the listing to its pictures.
    struct ScanItem
    {
        // Filled in place by the passes and copied for progress reports. takeRows moves it out at
        // the end.
        LibraryEntry row;
        // What the index will store for this track: size and time come from the listing, the other
        // fields from readDetails.
        LibraryIndexEntry entry;
        juce::String relativePath;
        juce::File analysisFile;
        // Set by readDetails, also for a reused track, because readPictures may need it to look
        // for a cover.
        juce::File source;
        // Points into the rows of the scan's request, so the request must stay alive and unchanged
        // until the pictures are read.
        const LibraryEntry* previousRow = nullptr;   // the row the tables showed, for an unchanged track
        bool reused = false;                         // the index holds the track's details
        // The item stays in its list but is left out of the rows, the index and the picture pass.
        bool dropped = false;                        // its analysis file is not a JSON object
    };

    using ScanItems = std::vector<ScanItem>;

    // The members of analysis_data.json that the tables show.
    const juce::StringArray& shownKeys()
    {
        static const juce::StringArray keys{ "library_bpm", "bpm", "key", "artist", "album", "time" };
        return keys;
    }

    // The track folders of a type folder (folders and the index only; nothing is read).
    void listTypeFolder (const juce::File& root, const juce::File& typeFolder, const LibraryIndex& oldIndex,
                         const std::map<juce::String, const LibraryEntry*>& previousRows, ScanItems& items)
    {
        if (! typeFolder.isDirectory() || typeFolder.isSymbolicLink())
            return;

        for (const auto& songFolder : listFolders (typeFolder))
        {
            for (const auto& trackFolder : listFolders (songFolder))
            {
                ScanItem item;
                item.analysisFile = trackFolder.getChildFile ("analysis_data.json");
                // A folder without this file is not a track and gets no row.
                if (! item.analysisFile.existsAsFile())
                    continue;

                // The path relative to the root is the track's key in the index.
                item.relativePath = trackFolder.getRelativePathFrom (root);
                // Size and time are taken before the file is read. If it changes in between, the
                // index holds the older pair and the next scan sees a difference and reads it
                // again.
                item.entry.size = item.analysisFile.getSize();
                item.entry.mtime = item.analysisFile.getLastModificationTime().toMilliseconds();

                auto& row = item.row;
                row.name =
                    songFolder.getFileName().isNotEmpty() ? songFolder.getFileName() : juce::String ("Unknown Song");
                // These placeholders are also markers: readDetails and readSourceMetadata compare
                // with the same texts to see whether a field is still open, so both places must
                // change together.
                row.bpm = "-";
                row.key = "-";
                row.time = "-:--";
                row.artist = "Unknown Artist";
                row.album = "Unknown Album";
                row.trackFolder = trackFolder;

                const auto indexed = oldIndex.find (item.relativePath);
                // Size and time must both match. A full rescan passes an empty index, so no track
                // is reused then.
                item.reused = indexed != oldIndex.end() && indexed->second.size == item.entry.size
                    && indexed->second.mtime == item.entry.mtime;
                if (item.reused)
                {
                    row.bpm = indexed->second.bpm;
                    row.key = indexed->second.key;
                    row.time = indexed->second.time;
                    row.artist = indexed->second.artist;
                    row.album = indexed->second.album;
                }

                // The pictures the tables showed stay while the scan runs.
                const auto previous = previousRows.find (trackFolder.getFullPathName());
                // A changed track gets no previous row, since its old pictures may no longer fit.
                // readPictures then loads them from the folder.
                item.previousRow = item.reused && previous != previousRows.end() ? previous->second : nullptr;
                if (item.previousRow != nullptr)
                {
                    row.waveformImage = item.previousRow->waveformImage;
                    row.coverImage = item.previousRow->coverImage;
                }
                items.push_back (std::move (item));
            }
        }
    }

    // Tempo, key, time, artist and album of a track the index does not hold (from its analysis
    // file, then its source audio's header and tags), and its source audio.
    void readDetails (juce::AudioFormatManager& formats, ScanItem& item)
    {
        auto& row = item.row;
        bool hadArtistOrAlbum = false;
        if (! item.reused)
        {
            // Just the members in shownKeys() are asked for, so a new column needs its key added
            // there too.
            const auto parsed = AnalysisFileSkim::readMembers (item.analysisFile, shownKeys());
            auto* object = parsed.getDynamicObject();
            if (object == nullptr || parsed.isArray())
            {
                item.dropped = true;
                return;
            }

            // "library_bpm" wins over "bpm". Going through text accepts a number as well as a
            // numeric string, and one decimal is kept, so 128 is shown as "128.0".
            if (object->hasProperty ("library_bpm"))
                row.bpm = juce::String (textOf (object->getProperty ("library_bpm")).getDoubleValue(), 1);
            else if (object->hasProperty ("bpm"))
                row.bpm = juce::String (textOf (object->getProperty ("bpm")).getDoubleValue(), 1);
            if (object->hasProperty ("key"))
                row.key = textOf (object->getProperty ("key"));
            if (object->hasProperty ("artist"))
                row.artist = textOf (object->getProperty ("artist"));
            if (object->hasProperty ("album"))
                row.album = textOf (object->getProperty ("album"));
            if (object->hasProperty ("time"))
                row.time = textOf (object->getProperty ("time"));
            // Either key, whatever its value, is enough to skip readAudioTags below.
            hadArtistOrAlbum = object->hasProperty ("artist") || object->hasProperty ("album");
        }

        item.source = findSourceAudio (row.trackFolder, row.name);
        const bool haveSource = item.source.existsAsFile();

        if (! item.reused)
        {
            // The audio is opened here just when the analysis file gave no time. This call may
            // also fill artist and album, which is why it comes before the tag reader.
            if (row.time == "-:--" && haveSource)
                readSourceMetadata (formats, item.source, row);

            if (! hadArtistOrAlbum && haveSource && (row.artist == "Unknown Artist" || row.album == "Unknown Album"))
            {
                const auto tags = readAudioTags (item.source);
                if (row.artist == "Unknown Artist" && tags.artist.isNotEmpty())
                    row.artist = tags.artist;
                if (row.album == "Unknown Album")
                {
                    if (tags.album.isNotEmpty())
                        row.album = tags.album;
                    else if (tags.date.isNotEmpty())
                        row.album = tags.date;
                }
            }
        }

        // Copied after every source has been tried, so the index holds what the row shows. For a
        // reused track these are the indexed values again, which leaves its entry equal to the old
        // one.
        item.entry.bpm = row.bpm;
        item.entry.key = row.key;
        item.entry.time = row.time;
        item.entry.artist = row.artist;
        item.entry.album = row.album;
    }

    // The waveform picture (drawn from the audio when the folder has none) and the cover.
    void readPictures (ScanItem& item)
    {
        auto& row = item.row;
        const auto& trackFolder = row.trackFolder;
        const auto* previousRow = item.previousRow;

        // A previous row whose picture is not valid does not count, so a picture that failed to
        // load earlier gets another try.
        if (previousRow != nullptr && previousRow->waveformImage.isValid())
        {
            row.waveformImage = previousRow->waveformImage;
        }
        else
        {
            const auto waveformFile = trackFolder.getChildFile ("waveform.png");
            if (! waveformFile.existsAsFile())
                writeWaveformImage (trackFolder);
            // Loaded after the drawing step, so a picture drawn just now is shown by this same
            // scan.
            row.waveformImage = loadImage (waveformFile);
        }

        // Cover files: looked for once; a marker stops the search next time.
        const auto coverJpg = trackFolder.getChildFile ("cover.jpg");
        const auto coverPng = trackFolder.getChildFile ("cover.png");
        const auto noCover = trackFolder.getChildFile ("no_cover.flag");
        if (! coverJpg.exists() && ! coverPng.exists() && ! noCover.exists())
        {
            juce::Image picture;
            const bool found = item.source.existsAsFile() && extractCoverArt (item.source, picture, coverJpg);
            // The file itself is checked as well as the return value. When no cover.jpg came out
            // of the search, the empty marker file is written, and later scans skip the search
            // while it is there.
            if (! found || ! coverJpg.existsAsFile())
                AtomicFile::write (noCover, nullptr, 0);
        }

        if (previousRow != nullptr && previousRow->coverImage.isValid())
            row.coverImage = previousRow->coverImage;
        else if (auto jpg = loadImage (coverJpg); jpg.isValid())
            row.coverImage = jpg;
        else
            row.coverImage = loadImage (coverPng);
    }

    // The rows of the tracks kept so far, numbered from 1 in folder order.
    LibraryRows rowsOf (const ScanItems& items)
    {
        // Copies the rows, because the scan goes on working on the items after a progress report.
        LibraryRows rows;
        rows.reserve (items.size());
        for (const auto& item : items)
            if (! item.dropped)
            {
                rows.push_back (item.row);
                // The size after the push is the row's number. When the second of three tracks is
                // dropped between two reports, the third changes from number 3 to 2.
                rows.back().number = juce::String ((int) rows.size());
            }
        return rows;
    }

    // Moves the rows out and leaves the items without them, so it must come after the last report
    // and the picture pass.
    LibraryRows takeRows (ScanItems& items)
    {
        LibraryRows rows;
        rows.reserve (items.size());
        for (auto& item : items)
            if (! item.dropped)
            {
                rows.push_back (std::move (item.row));
                rows.back().number = juce::String ((int) rows.size());
            }
        return rows;
    }
}

LibraryScanResult scanLibrary (const LibraryScanRequest& request)
{
    LibraryScanResult result;
    // An index that exists but cannot be read (too large, malformed, no regular file) is
    // left as it is: the scan goes on without it and does not write over it.
    const auto stored = loadLibraryIndex (request.root, &result.indexReadError);
    if (result.indexReadError.isNotEmpty())
        juce::Logger::writeToLog ("Error: " + result.indexReadError);
    // The stored index is loaded even for a full rescan, so that an unreadable file is still
    // noticed and not written over.
    const auto oldIndex = request.fullRescan ? LibraryIndex() : stored;
    const auto stopRequested = [&request] { return request.shouldStop != nullptr && request.shouldStop(); };

    std::map<juce::String, const LibraryEntry*> previousRows;
    // Keyed by full path with pointers into the request's rows, so no row or image is copied here.
    for (const auto* rows : { &request.fullMixesRows, &request.isolatedDrumsRows })
        for (const auto& row : *rows)
            previousRows.emplace (row.trackFolder.getFullPathName(), &row);

    ScanItems fullMixes, isolatedDrums;
    listTypeFolder (request.root, request.root.getChildFile ("Full_Mixes"), oldIndex, previousRows, fullMixes);
    listTypeFolder (request.root, request.root.getChildFile ("Isolated_Drums"), oldIndex, previousRows, isolatedDrums);

    // The tables fill as the scan goes: first every track by name, then the details and the
    // pictures as they are read, at most a few times a second.
    double lastReport = 0.0;
    const auto report = [&] (bool now)
    {
        if (request.onProgress == nullptr)
            return;
        const auto time = juce::Time::getMillisecondCounterHiRes();
        // With an interval of 250 ms and a report at 1000, a call at 1200 is passed over and one
        // at 1250 goes through. Forced reports restart the interval too.
        if (! now && time - lastReport < request.progressIntervalMs)
            return;
        lastReport = time;
        request.onProgress (rowsOf (fullMixes), rowsOf (isolatedDrums));
    };
    report (true);

    // Details first, so the index is written before the slow part, drawing missing waveform
    // pictures from the audio, which stops when asked to (the rows keep what they have).
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    for (auto* items : { &fullMixes, &isolatedDrums })
        for (auto& item : *items)
        {
            readDetails (formats, item);
            report (false);
        }

    // The index is built anew from the tracks found, so entries of folders that have gone
    // disappear from it.
    for (const auto* items : { &fullMixes, &isolatedDrums })
        for (const auto& item : *items)
            if (! item.dropped)
                result.index[item.relativePath] = item.entry;

    result.indexChanged = result.index != oldIndex;
    // The order of the tests matters: saving is tried last, when there is a change and the old
    // file could be read.
    if (result.indexChanged && result.indexReadError.isEmpty() && ! saveLibraryIndex (request.root, result.index))
    {
        result.indexWriteFailed = true;
        juce::Logger::writeToLog ("Error: Could not write " + getLibraryIndexFile (request.root).getFullPathName());
    }
    // Forced, so the tables show the complete details before the slower picture pass begins.
    report (true);

    for (auto* items : { &fullMixes, &isolatedDrums })
        for (auto& item : *items)
        {
            if (item.dropped)
                continue;
            // Asked in this pass alone, so the details and the index are completed even when a
            // stop was requested earlier. The break leaves one list, and the other asks again at
            // its first kept track.
            if (stopRequested())
            {
                result.stopped = true;
                break;
            }
            readPictures (item);
            report (false);
        }

    result.fullMixesRows = takeRows (fullMixes);
    result.isolatedDrumsRows = takeRows (isolatedDrums);
    return result;
}
}
