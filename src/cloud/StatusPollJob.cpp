/*
 * Runs one status poll and, once the service reports completion, fetches and installs the result.
 * The archive goes to a private cache file, is extracted into the library through the staging
 * folder, and the new track folder is then completed with audio, cover, tags and waveform from the
 * local source. Everything learned on the way is gathered in one result that is handed to the
 * poster at the end. A job whose token has moved on to another generation stops at the next stale
 * check and posts nothing.
 */
#include "StatusPollJob.h"
#include "core/SafeJson.h"
#include "AnalysisError.h"
#include "AnalysisRequests.h"
#include "AddressPolicy.h"
#include "HttpExchange.h"
#include "PrivateTempFolders.h"
#include "ResultArchive.h"
#include "core/AnalysisFileLock.h"
#include "core/AtomicFile.h"
#include <library/AudioTagReaders.h>
#include <library/CoverArt.h>
#include <library/WaveformImage.h>

StatusPollJob::StatusPollJob (Inputs in, AnalysisJobTokenPtr t, long long g, Poster p)
    : inputs (std::move (in))
    , token (std::move (t))
    , generation (g)
    , poster (std::move (p))
{
}

// A missing token counts as stale, so such a job never sends a request.
bool StatusPollJob::isStale() const
{
    return token == nullptr || token->isStale (generation);
}

namespace
{
// Collects the stem paths present in the answer; absent stems are skipped, and an answer without a
// stems object gives an empty list.
juce::StringArray stemPaths (const juce::var& answer)
{
    juce::StringArray paths;
    const auto& stems = answer["stems"];
    if (stems.isObject())
        for (const auto* key : { "drums", "bass", "other", "vocals" })
            if (! stems[key].isVoid())
                paths.add (stems[key].toString());
    return paths;
}

}

// Adds what the archive may lack, using the user's source file. The uploaded file must still exist
// here, because it supplies the track's audio copy; an existing copy is kept.
void StatusPollJob::completeTrackFolder (const juce::File& trackFolder, const juce::File& sourceFile,
                                         const juce::File& uploadedFile)
{
    const auto copyTarget = trackFolder.getChildFile (sourceFile.getFileNameWithoutExtension() + ".flac");
    if (! copyTarget.existsAsFile() && uploadedFile.existsAsFile())
        uploadedFile.copyFileTo (copyTarget);

    juce::Image cover;
    CoverArt::extractCoverArt (sourceFile, cover, trackFolder.getChildFile ("cover.jpg"));

    const auto tags = AudioTagReaders::readAudioTags (sourceFile);
    const auto dataFile = trackFolder.getChildFile ("analysis_data.json");
    {
        // The track is new, but another instance may already list it and save into it.
        const AnalysisFileLock lock (trackFolder);
        // When the lock could not be had in time, the data stays void and the tags are skipped, so
        // the file is never rewritten without the lock.
        auto data = lock.timedOut() ? juce::var() : SafeJson::parse (dataFile.loadFileAsString());
        if (data.isObject())
            writeTagsInto (dataFile, data, tags);
    }

    WaveformImage::writeWaveformImage (trackFolder);
}

// Changes only the artist and album properties and rewrites the file only if one was set. The
// caller must hold the folder's lock, since data read earlier replaces the whole file.
void StatusPollJob::writeTagsInto (const juce::File& dataFile, juce::var& data, const AudioTags& tags)
{
    // The file came from the service: an array or other non-object gets no tags.
    if (data.getDynamicObject() == nullptr)
        return;
    bool changed = false;
    if (tags.artist.isNotEmpty())
    {
        data.getDynamicObject()->setProperty ("artist", tags.artist);
        changed = true;
    }
    if (tags.album.isNotEmpty() || tags.date.isNotEmpty())
    {
        // The date stands in for a missing album: an empty album with date "1999" is stored as
        // album "1999".
        data.getDynamicObject()->setProperty ("album", tags.album.isNotEmpty() ? tags.album : tags.date);
        changed = true;
    }

    if (changed)
    {
        // Line ends are first reduced to a bare line feed; otherwise an existing CR LF pair would
        // become CR CR LF.
        const auto text = juce::JSON::toString (data, false, 15).replace ("\r\n", "\n").replace ("\n", "\r\n");
        AtomicFile::writeText (dataFile, text);
    }
}

void StatusPollJob::run()
{
    const auto& service = inputs.service;
    const auto& timeouts = service.timeouts;

    if (isStale())
        return;

    auto statusRequest =
        service.jsonPost ("/status", AnalysisRequests::statusBody (inputs.songName), timeouts.statusMs);
    const auto answer = performHttpRequest (statusRequest);

    // The request may have taken seconds, so the generation is checked again before anything is
    // downloaded.
    if (isStale())
        return;

    StatusPollResult result;
    // Status 0 stands for a request that never opened.
    result.status = answer.opened ? answer.status : 0;
    result.body = answer.opened ? answer.body : juce::String();
    // These are preset for the download branches below, which replace them where they know more.
    // They are therefore also filled in when the poll is still in progress or the extraction
    // succeeds.
    result.errorCode = "ZORVEL-502-DOWNLOAD";
    result.errorMessage = AnalysisErrors::downloadMessage();

    const auto parsed = result.body.isNotEmpty() ? SafeJson::parse (result.body) : juce::var();

    // The comparison is made in float, so a progress of 0.99999999 rounds to 1 and counts as
    // complete.
    if (result.status == 200 && parsed.isObject() && (float) (double) parsed["progress"] >= 1.0f)
    {
        // Set before the download, so a failed download is still reported as done, with extracted
        // left false.
        result.done = true;

        const auto archive = PrivateTempFolders::newCacheFile (".zip");
        if (archive != juce::File())
            archive.deleteFile();

        const auto downloadUrl = parsed["download_url"].isVoid() ? juce::String() : parsed["download_url"].toString();
        HttpRequest download;
        if (downloadUrl.isNotEmpty())
        {
            download.address = downloadUrl;   // sent exactly as received, without the token
        }
        else
        {
            download.address = AnalysisRequests::downloadAddress (service.baseUrl, inputs.songName);
            download.headers = service.authorisationHeader();
        }
        download.timeoutMs = timeouts.downloadMs;
        download.deadlineMs = timeouts.downloadMs + timeouts.deadlineMarginMs;
        download.saveTo = archive;
        const auto got = performHttpRequest (download);

        if (isStale())
        {
            // A stale job returns before the common clean-up below, so it has to remove its own
            // archive.
            archive.deleteFile();
            return;
        }

        if (got.opened)
        {
            // Tells a local file problem apart from a failure of the service. The message is kept
            // unless extraction itself fails and puts its own in place.
            if (got.saveFailed || archive == juce::File())
                result.errorMessage = AnalysisErrors::downloadFileMessage();

            if (got.status != 200)
            {
                // An error page is not an archive.
                result.errorCode = AnalysisErrors::makeCode (got.status, "DOWNLOAD");
            }
            else if (archive.existsAsFile() && archive.getSize() > 0)
            {
                // The stem paths go along so that an answer naming a file outside the archive's
                // track folder is refused before anything is unpacked.
                const auto outcome = ResultArchive::extract (archive, inputs.libraryRoot,
                                                             PrivateTempFolders::stagingFolder(), stemPaths (parsed));
                if (outcome.ok)
                {
                    result.extracted = true;
                    result.trackFolder = outcome.trackFolder;
                }
                else
                {
                    result.errorCode = "ZORVEL-502-ZIP";
                    result.errorMessage = AnalysisErrors::zipMessage (outcome.error);
                }
            }
            else
            {
                result.errorCode = AnalysisErrors::makeCode (got.status, "DOWNLOAD");
            }
        }
        else
        {
            if (got.status < 1)
            {
                result.errorCode = "ZORVEL-000-DOWNLOAD";
                result.errorMessage = AnalysisErrors::downloadLostMessage();
            }
            else
            {
                result.errorCode = AnalysisErrors::makeCode (got.status, "DOWNLOAD");
            }
        }

        // The archive is no longer needed whether or not extraction worked, since the track's
        // files are already in the library.
        archive.deleteFile();

        if (result.extracted)
        {
            const juce::File uploaded (inputs.uploadedPath.isNotEmpty() ? juce::File (inputs.uploadedPath)
                                                                        : juce::File());

            const auto& stems = parsed["stems"];
            const auto drums = stems.isObject() ? stems["drums"].toString() : juce::String();
            // The track folder is the drums stem's parent: "Full_Mixes/a/b/drums.wav" gives
            // "Full_Mixes/a/b". Without a drums path the completion is skipped, but the result
            // still counts as extracted.
            if (drums.isNotEmpty())
                completeTrackFolder (inputs.libraryRoot.getChildFile (drums).getParentDirectory(),
                                     juce::File (inputs.sourcePath), uploaded);

            // Must come after the completion, which copies from this file. After a failed
            // extraction the upload is kept, and a recorded path outside the program's own cache
            // folder is never deleted.
            if (inputs.uploadedPath.isNotEmpty() && PrivateTempFolders::isOwnCacheFile (uploaded))
                uploaded.deleteFile();
        }
    }

    // Reached once by each run that passed the stale checks, for pending, failed and finished
    // polls alike.
    poster (result);
}
