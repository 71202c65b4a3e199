/*
 * Takes one selection from source file to processing request in a straight line on the calling
 * thread: ticket, FLAC compression, PUT to the ticket's address, process call. Progress and
 * failures go out through the poster, and a failed step ends the job. After each slow step the
 * token is asked whether the generation is still current; a stale job cleans up and ends silently.
 * The FLAC made here is deleted on failed and stale exits but stays on disk once processing is
 * accepted, for whoever received its path.
 */
#include "AnalysisUploadJob.h"
#include "AddressPolicy.h"
#include "AnalysisRequests.h"
#include "FlacCompressor.h"
#include "HttpExchange.h"
#include "PrivateTempFolders.h"
#include "core/OutsideFile.h"

namespace
{
// The largest selection the editor lets through (500 MB), so the largest file sent as it is.
constexpr juce::int64 maxRawUploadBytes = 500 * OutsideFile::megabyte;
}

AnalysisUploadJob::AnalysisUploadJob (Inputs in, AnalysisJobTokenPtr t, long long g, Poster p)
    : inputs (std::move (in))
    , token (std::move (t))
    , generation (g)
    , poster (std::move (p))
{
}

// Without a token the job counts as stale, so run does nothing at all.
bool AnalysisUploadJob::isStale() const
{
    return token == nullptr || token->isStale (generation);
}

// Failures, the song name and the process result have no text and give an empty string.
juce::String AnalysisUploadJob::statusTextFor (UploadJobEvent::Kind kind)
{
    using Kind = UploadJobEvent::Kind;
    if (kind == Kind::ticketRequested)
        return "Getting Upload Ticket...";
    if (kind == Kind::compressionStarted)
        return "Compressing to FLAC...";
    if (kind == Kind::uploadStarted)
        return "Uploading to Cloudflare (Direct)...";
    if (kind == Kind::processRequested)
        return "Waking up GPU...";
    return {};
}

void AnalysisUploadJob::run()
{
    using Kind = UploadJobEvent::Kind;
    const auto& service = inputs.service;
    const auto& timeouts = service.timeouts;
    const juce::File source (inputs.sourcePath);

    if (isStale())
        return;
    poster ({ Kind::ticketRequested });

    auto ticketRequest = service.jsonPost (
        "/get_upload_url", AnalysisRequests::ticketBody (source.getFileName(), inputs.trimStart, inputs.trimEnd),
        timeouts.ticketMs);
    const auto ticketAnswer = performHttpRequest (ticketRequest);

    if (isStale())
        return;

    if (! (ticketAnswer.opened && ticketAnswer.status == 200))
    {
        poster ({ Kind::ticketFailed, ticketAnswer.status });
        return;
    }

    const auto ticket = AnalysisRequests::parseTicket (ticketAnswer.body);
    // An upload address the client may not use is as good as none.
    if (ticket.uploadUrl.isEmpty() || ! AddressPolicy::isPermittedServiceAddress (ticket.uploadUrl))
    {
        poster ({ Kind::ticketIncomplete });
        return;
    }

    // Sent before the slow compression, so a name is known early; the process answer may replace
    // it later.
    poster ({ Kind::songName, 0, AnalysisRequests::songNameFromObjectKey (ticket.objectKey) });

    poster ({ Kind::compressionStarted });
    const auto flacFile =
        inputs.cacheFile != juce::File() ? inputs.cacheFile : PrivateTempFolders::newCacheFile (".flac");
    // The result is used beyond ok: even after a failed compression, its readerOk, length and rate
    // decide wholeSong further down.
    auto compressed = FlacCompressor::compressSelection (source, inputs.trimStart, inputs.trimEnd, flacFile);
    // True means the bytes hold just the selection; otherwise the whole source is sent. The
    // process request passes this on along with the trim points.
    const bool preTrimmed = compressed.ok;

    if (isStale())
    {
        flacFile.deleteFile();
        return;
    }

    juce::String contentType ("audio/flac");
    juce::MemoryBlock uploadBytes;
    juce::String uploadedPath;

    if (preTrimmed)
    {
        uploadBytes = std::move (compressed.bytes);
        uploadedPath = flacFile.getFullPathName();
    }
    else
    {
        // Needed because some early returns of the compressor leave the target alone.
        flacFile.deleteFile();
        // The file as it is, when it could not be compressed: only a regular file, and no
        // more than the service takes (a FIFO or a link to a device never blocks or fills memory).
        if (const auto read = OutsideFile::readBytes (source, maxRawUploadBytes, uploadBytes); read.failed())
        {
            juce::Logger::writeToLog ("Error: " + read.getErrorMessage());
            // Turns a failed read into the empty upload handled below, whatever was read before
            // the failure.
            uploadBytes.reset();
        }
        contentType = "application/octet-stream";
        uploadedPath = source.getFullPathName();
    }

    // When the source itself is being uploaded there is no FLAC left to remove, and the user's
    // file must stay.
    const auto deleteOwnFlac = [&]
    {
        if (preTrimmed)
            flacFile.deleteFile();
    };

    // Nothing to send (an empty or vanished source): fail here instead of handing the
    // transfer an empty body.
    if (uploadBytes.getSize() == 0)
    {
        deleteOwnFlac();
        poster ({ Kind::uploadFailed, 0 });
        return;
    }

    // Posted before the transfer, so the receiver already knows which file to clean up if the run
    // is cancelled midway.
    poster ({ Kind::uploadStarted, 0, uploadedPath });

    HttpRequest upload;
    upload.method = "PUT";
    upload.address = ticket.uploadUrl;                          // pre-signed: sent exactly as received
    upload.headers = "Content-Type: " + contentType + "\r\n";   // never the service's token
    upload.body = std::move (uploadBytes);
    upload.sendBody = true;
    upload.timeoutMs = timeouts.uploadMs;
    // The deadline spans the whole request, so it exceeds the stall limit by the margin: 60000 and
    // 5000 would give 65000.
    upload.deadlineMs = timeouts.uploadMs + timeouts.deadlineMarginMs;
    const auto uploadAnswer = performHttpRequest (upload);

    if (isStale())
    {
        deleteOwnFlac();
        return;
    }

    // Only 200 counts as stored; another success code such as 204 ends the job as a failure.
    if (! (uploadAnswer.opened && uploadAnswer.status == 200))
    {
        deleteOwnFlac();
        // A request that did not open may still carry a status, so 0 is reported for it.
        poster ({ Kind::uploadFailed, uploadAnswer.opened ? uploadAnswer.status : 0 });
        return;
    }

    poster ({ Kind::processRequested });
    // Without a readable source there is no length to compare the trim points with, so the answer
    // is false.
    const bool wholeSong = compressed.readerOk
        && AnalysisRequests::isWholeSong (inputs.trimStart, inputs.trimEnd, compressed.lengthInSamples,
                                          compressed.sampleRate);

    auto process = service.jsonPost ("/process",
                                     AnalysisRequests::processBody (ticket.objectKey, inputs.mode, inputs.trimStart,
                                                                    inputs.trimEnd, preTrimmed, wholeSong),
                                     timeouts.processMs);
    const auto processAnswer = performHttpRequest (process);

    if (isStale())
    {
        deleteOwnFlac();
        return;
    }

    const auto songName =
        processAnswer.opened ? AnalysisRequests::songNameFromProcessAnswer (processAnswer.body) : juce::String();
    const int status = processAnswer.opened ? processAnswer.status : 0;

    // On 200 the FLAC is left for the polling stage, which receives its path.
    if (status != 200)
        deleteOwnFlac();

    // One event covers both outcomes, and the status tells them apart.
    poster ({ Kind::processResult, status, songName });
}
