#include "AnalysisService.h"
#include "core/SafeJson.h"
#include "GatedServer.h"
#include "ResultBuilder.h"
#include "StoredZip.h"
#include "UploadDecoder.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <arpa/inet.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// One processed upload, shared by the two job maps and by archive transfers under way, so erasing
// it from the maps leaves a running transfer its data. The fields are filled before the job enters
// the maps and not changed afterwards, which lets handlers read them without the lock.
struct AnalysisService::Job
{
    juce::String id, songName, mode, uploadKey;
    std::chrono::steady_clock::time_point created = std::chrono::steady_clock::now();
    ResultBuilder::Result result;
};

namespace
{
juce::String text (const std::string& s)
{
    return juce::String::fromUTF8 (s.data(), (int) s.size());
}

std::string json (const juce::var& v)
{
    return juce::JSON::toString (v, true, 15).toStdString();
}

// The var holds a counted reference, so writing through getDynamicObject() fills this same object,
// and copies of the var see the change.
juce::var object()
{
    return juce::var (new juce::DynamicObject());
}

void setJson (httplib::Response& res, const juce::var& v, int status = 200)
{
    res.status = status;
    res.set_content (json (v), "application/json");
}

juce::String folderSafe (const juce::String& name)
{
    auto safe = name.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_- ").trim();
    return safe.isEmpty() ? juce::String ("Track") : safe;
}
}

AnalysisService::AnalysisService (juce::File folder)
    : AnalysisService (std::move (folder), Settings{})
{
}

AnalysisService::AnalysisService (juce::File folder, Settings s)
    : dataFolder (std::move (folder))
    , settings (s)
{
    dataFolder.createDirectory();
    GatedServer::Options options;
    options.headerDeadline = settings.headerDeadline;
    options.maxWaiting = settings.maxWaitingForHeaders;
    server = std::make_unique<GatedServer> (options);
    install();
    // Started last, once the settings and the data folder it works on are in place.
    sweeper = std::thread ([this] { sweeperLoop(); });
}

AnalysisService::~AnalysisService()
{
    // stop() sets the flag that ends the sweeper loop and cuts scripted stalls short, and the
    // workers go before the members they use. The sweeper must be joined, as destroying a joinable
    // std::thread terminates the program; its timed wait bounds the join even if the notify comes
    // while it isn't waiting.
    stop();
    server->shutdownGate();
    sweeperWake.notify_all();
    if (sweeper.joinable())
        sweeper.join();
}

int AnalysisService::bind (int port)
{
    // Port 0 lets the system pick a free port. A failed bind gives -1, which is both returned and
    // kept, so the caller has to check it before using baseAddress() or serve().
    boundPort =
        port == 0 ? server->bind_to_any_port ("127.0.0.1") : (server->bind_to_port ("127.0.0.1", port) ? port : -1);
    return boundPort;
}

void AnalysisService::serve()
{
    // Blocks the calling thread until stop() ends the listening loop.
    server->listen_after_bind();
    // The listening loop has ended: end the workers too, so no handler outlives serve().
    server->shutdownGate();
}

void AnalysisService::stop()
{
    // Set before the server is told to stop, so a handler waiting in a scripted stall sees it
    // within about 10 ms and returns.
    stopping = true;
    if (server != nullptr)
        server->stop();
}

juce::String AnalysisService::baseAddress() const
{
    return "http://127.0.0.1:" + juce::String (boundPort);
}

juce::File AnalysisService::uploadFile (const juce::String& id) const
{
    return dataFolder.getChildFile ("uploads").getChildFile (id);
}

// Called when a transfer completes and by the sweeper, perhaps for the same job; the second call
// finds nothing and returns. The maps are compared by job and not just by name, because processing
// an upload twice puts a newer job under the same id: when the older one's download completes, the
// newer job and the upload file both stay.
void AnalysisService::endJob (const std::shared_ptr<Job>& job)
{
    {
        std::lock_guard<std::mutex> guard (lock);
        if (const auto found = jobsBySong.find (job->songName); found != jobsBySong.end() && found->second == job)
            jobsBySong.erase (found);
        if (const auto found = jobsById.find (job->id); found == jobsById.end() || found->second != job)
            return;   // ended already, or a newer job of the same upload holds it
        jobsById.erase (job->id);
        uploadsByKey.erase (job->uploadKey);
        issuedUploads.erase (job->id);
    }
    // Done after the lock is released, so that disk work doesn't hold up the handlers; by now the
    // maps no longer lead to this id.
    uploadFile (job->id).deleteFile();
    // The sweeper sees this flag on its next round and asks the allocator to give freed memory
    // back.
    memoryToReturn = true;
}

void AnalysisService::sweepExpired()
{
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<Job>> expiredJobs;
    juce::StringArray expiredUploads;
    {
        // Expired jobs are only collected under the lock and ended after it: endJob() takes the
        // same mutex, which is not recursive, so calling it here would deadlock.
        std::lock_guard<std::mutex> guard (lock);
        for (const auto& [id, job] : jobsById)
            if (now - job->created >= settings.jobLifetime)
                expiredJobs.push_back (job);
        for (auto it = issuedUploads.begin(); it != issuedUploads.end();)
        {
            // An upload with a job is left to that job's own clock. With a lifetime of 2 s, a
            // ticket issued at 0 s whose job finishes at 1.5 s is passed over at 2 s and goes with
            // the job at 3.5 s; without a job it goes at 2 s.
            if (jobsById.count (it->first) == 0 && now - it->second >= settings.jobLifetime)
            {
                expiredUploads.add (it->first);
                // The map leads from key to id, so finding the keys of an id takes a walk through
                // all of it.
                for (auto key = uploadsByKey.begin(); key != uploadsByKey.end();)
                    key = key->second == it->first ? uploadsByKey.erase (key) : std::next (key);
                it = issuedUploads.erase (it);
            }
            else
                ++it;
        }
    }
    for (const auto& job : expiredJobs)
        endJob (job);
    for (const auto& id : expiredUploads)
        uploadFile (id).deleteFile();
}

// The pause is a tenth of the lifetime, held between 20 ms and 1 s: a lifetime of 2 s gives 200
// ms, while 10 minutes would give 60 s and is cut to 1 s.
void AnalysisService::sweeperLoop()
{
    // Often enough that a job outlives its lifetime by a small fraction of it.
    const auto interval =
        std::clamp (settings.jobLifetime / 10, std::chrono::milliseconds (20), std::chrono::milliseconds (1000));
    while (! stopping)
    {
        {
            // A mutex of its own, so the wait never holds the one the handlers need. There is no
            // predicate: a spurious wake-up merely sweeps early.
            std::unique_lock<std::mutex> guard (sweeperLock);
            sweeperWake.wait_for (guard, interval);
        }
        if (! stopping)
            sweepExpired();
#if defined(__GLIBC__)
        // A job's buffers were freed on whichever worker ran it; each worker's heap keeps
        // what it freed until asked to give it back.
        if (memoryToReturn.exchange (false))
            malloc_trim (0);
#endif
    }
}

void AnalysisService::sendArchive (httplib::Response& res, const std::shared_ptr<Job>& job)
{
    // The provider below is called after the handler has returned, so the bytes live in a shared
    // block that the lambda keeps alive until the transfer is over.
    auto archive = std::make_shared<juce::MemoryBlock> (archiveFor (*job));
    res.status = 200;
    if (archive->getSize() == 0)
    {
        // With no bytes to stream there is nothing for a provider to do, so the empty body is set
        // directly and the job ends here.
        res.set_content ("", "application/zip");
        endJob (job);
        return;
    }
    // The job ends once the whole archive has gone out; a transfer cut short keeps it
    // for another try until its lifetime ends.
    res.set_content_provider (
        archive->getSize(), "application/zip",
        [archive] (size_t offset, size_t length, httplib::DataSink& sink)
        {
            if (offset >= archive->getSize())
                return false;
            // The last piece is cut to what remains: for an archive of 10000 bytes, offset 8192
            // and length 4096 send 1808 bytes.
            return sink.write (static_cast<const char*> (archive->getData()) + offset,
                               std::min (length, archive->getSize() - offset));
        },
        [this, job] (bool success)
        {
            if (success)
                endJob (job);
        });
}

// Builds the log entry without the lock and takes it only to append. Header names are lower-cased
// so a test can look them up in one spelling, and the properties of extra land beside the standard
// ones, replacing those of the same name.
void AnalysisService::record (const httplib::Request& req, const juce::var& extra)
{
    auto entry = object();
    auto* o = entry.getDynamicObject();
    o->setProperty ("method", text (req.method));
    o->setProperty ("path", text (req.path));
    o->setProperty ("target", text (req.target));
    auto headers = object();
    for (const auto& [name, value] : req.headers)
        headers.getDynamicObject()->setProperty (juce::String (name).toLowerCase(), text (value));
    o->setProperty ("headers", headers);
    o->setProperty ("body_size", (juce::int64) req.body.size());
    // Sizes and heads only: an upload of hundreds of MB must not be kept in the log.
    constexpr size_t maxLoggedBody = 64 * 1024;
    const auto contentType = req.get_header_value ("Content-Type");
    if (contentType.find ("json") != std::string::npos)
        o->setProperty ("body", text (req.body.substr (0, maxLoggedBody)));
    else
    {
        juce::MemoryBlock head (req.body.data(), juce::jmin (req.body.size(), (size_t) 16));
        o->setProperty ("body_head", head.toBase64Encoding());
    }
    if (extra.isObject())
        for (const auto& p : extra.getDynamicObject()->getProperties())
            o->setProperty (p.name, p.value);

    std::lock_guard<std::mutex> guard (lock);
    requests.add (entry);
}

void AnalysisService::dropConnection (const httplib::Request& req)
{
    // Find this request's socket by its peer port and shut it down: the client sees
    // the connection end without any HTTP answer.
    for (int fd = 3; fd < 4096; ++fd)
    {
        // Descriptors that are not connected sockets fail getpeername and are passed over. The
        // size is both input and output of these calls, so it is set again before the second one.
        sockaddr_in peer{};
        socklen_t size = sizeof (peer);
        if (::getpeername (fd, reinterpret_cast<sockaddr*> (&peer), &size) != 0 || peer.sin_family != AF_INET)
            continue;
        sockaddr_in local{};
        size = sizeof (local);
        if (::getsockname (fd, reinterpret_cast<sockaddr*> (&local), &size) != 0)
            continue;
        // Both ports must match, since a client in the same process has a socket with the pair
        // reversed. For a client on port 50000 and a service on 8080, the service's end has peer
        // 50000 and local 8080, the client's end the opposite. The socket is shut down and not
        // closed, because the server still owns the descriptor.
        if (ntohs (peer.sin_port) == req.remote_port && ntohs (local.sin_port) == boundPort)
        {
            ::shutdown (fd, SHUT_RDWR);
            return;
        }
    }
}

// Applies what the scenario scripts for one endpoint, in the order stall, drop, status. True means
// the answer is settled and the handler must return without touching it. A scenario such as
// {"stall_ms": {"process": 200}, "status": {"process": 503}} waits 200 ms and then answers 503;
// endpoints it doesn't name go on as usual.
bool AnalysisService::applySwitches (const std::string& endpoint, const httplib::Request& req, httplib::Response& res)
{
    juce::var current;
    {
        std::lock_guard<std::mutex> guard (lock);
        // This copies a reference to the scenario, not its contents. It can be read after the lock
        // because the control handlers replace the scenario as a whole and never edit it in place.
        current = scenario;
    }
    const juce::String name (endpoint);

    const int stall = (int) current["stall_ms"][name.toRawUTF8()];
    // Waiting in slices of 10 ms lets stop() end a long stall early; a stall of 250 ms takes 25
    // slices.
    for (int waited = 0; waited < stall && ! stopping; waited += 10)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));

    if (const auto* drops = current["drop"].getArray())
        if (drops->contains (name))
        {
            dropConnection (req);
            res.status = 500;
            return true;
        }

    const int status = (int) current["status"][name.toRawUTF8()];
    if (status > 0)
    {
        auto body = object();
        body.getDynamicObject()->setProperty ("error", "scenario status " + juce::String (status));
        setJson (res, body, status);
        return true;
    }
    return false;
}

bool AnalysisService::authorised (const httplib::Request& req, httplib::Response& res)
{
    juce::String required;
    {
        std::lock_guard<std::mutex> guard (lock);
        required = scenario["require_token"].toString();
    }
    // A scenario without a token lets every request pass; otherwise the header must equal "Bearer
    // " and the token exactly.
    if (required.isEmpty() || text (req.get_header_value ("Authorization")) == "Bearer " + required)
        return true;
    auto body = object();
    body.getDynamicObject()->setProperty ("error", "unauthorised");
    setJson (res, body, 401);
    return false;
}

juce::MemoryBlock AnalysisService::archiveFor (const Job& job)
{
    juce::String kind;
    {
        std::lock_guard<std::mutex> guard (lock);
        kind = scenario["archive"].toString();
    }
    const auto& track = job.result.trackPath;
    const auto small = [] (const char* s) { return juce::MemoryBlock (s, strlen (s)); };

    // The stem_outside case keeps the real archive, because /process has already made its change
    // in the job's answer instead.
    if (kind.isEmpty() || kind == "ok" || kind == "stem_outside")
        return job.result.archive;
    if (kind == "corrupt")
        return small ("PK\x03\x04 this is not really an archive at all");
    if (kind == "empty")
        return {};
    if (kind == "no_entries")
        return StoredZip().finish();

    // The remaining kinds share one ordinary entry and add a single one that doesn't belong in a
    // track's archive, so a test can tell which entry its importer reacted to. A kind not listed
    // here yields the ordinary entry alone.
    StoredZip zip;
    zip.addFile (track + "/analysis_data.json", small ("{}"));
    if (kind == "escape")
        zip.addFile (track + "/../../../../escaped.txt", small ("outside"));
    else if (kind == "absolute")
        zip.addFile ("/tmp/zorvel-absolute-escape.txt", small ("outside"));
    else if (kind == "symlink")
        zip.addSymbolicLink (track + "/link", "/etc");
    else if (kind == "index")
        zip.addFile ("library_index.json", small ("[]"));
    else if (kind == "metronome")
        zip.addFile ("Metronome/click.wav", small ("RIFF"));
    else if (kind == "other_song")
        zip.addFile ("Full_Mixes/Another Song/Another_Track/analysis_data.json", small ("{}"));
    return zip.finish();
}

void AnalysisService::install()
{
    auto& s = *server;
    // That is 734003200 bytes; a larger body is turned down by the server before a handler sees
    // it.
    s.set_payload_max_length (700u * 1024u * 1024u);

    s.Post (
        "/get_upload_url",
        [this] (const httplib::Request& req, httplib::Response& res)
        {
            record (req);
            // The request is recorded first, so refused and dropped ones show up in the log too.
            // The order of the two checks matters: once a switch has settled the answer, the token
            // check is skipped and can't write over it.
            if (applySwitches ("ticket", req, res) || ! authorised (req, res))
                return;

            juce::var current;
            {
                std::lock_guard<std::mutex> guard (lock);
                current = scenario;
            }
            // A scripted body goes out as it is and no ticket is stored.
            if (current.hasProperty ("ticket_body"))
            {
                res.status = 200;
                res.set_content (current["ticket_body"].toString().toStdString(), "application/json");
                return;
            }

            const auto request = SafeJson::parse (text (req.body));
            // Uuid::toString() gives lower-case hex digits without dashes, the form that the
            // patterns of the upload and files routes accept.
            const auto id = juce::Uuid().toString();
            const auto fileName = request["filename"].toString();
            // For the file name "My Song.wav" and an id that starts with 0a1b2c3d the key is
            // "uploads/0a1b2c3d/My Song.flac". The leading slash makes the name an absolute path,
            // from which only the last part is taken.
            const auto key = "uploads/" + id.substring (0, 8) + "/"
                + folderSafe (juce::File::createFileWithoutCheckingPath ("/" + fileName).getFileNameWithoutExtension())
                + ".flac";
            {
                std::lock_guard<std::mutex> guard (lock);
                uploadsByKey[key] = id;
                issuedUploads[id] = std::chrono::steady_clock::now();
            }

            auto answer = object();
            const auto uploadUrl = current.hasProperty ("upload_url")
                ? current["upload_url"].toString()
                : baseAddress() + "/upload/" + id + "?X-Signature=ab%2Fcd%3D%3D&expires=60";
            answer.getDynamicObject()->setProperty ("upload_url", uploadUrl);
            answer.getDynamicObject()->setProperty ("r2_object_key", key);
            setJson (res, answer);
        });

    s.Put (R"(/upload/([0-9a-f]+))",
           [this] (const httplib::Request& req, httplib::Response& res)
           {
               const auto id = text (req.matches[1]);
               auto extra = object();

               // Only an upload address this service handed out accepts a body.
               bool issued = false;
               {
                   std::lock_guard<std::mutex> guard (lock);
                   issued = issuedUploads.count (id) > 0;
               }
               if (! issued)
               {
                   record (req);
                   auto body = object();
                   body.getDynamicObject()->setProperty ("error", "no upload ticket was issued for this address");
                   setJson (res, body, 403);
                   return;
               }

               // Decode what arrived, so tests can check its length and rate.
               const auto decoded =
                   UploadDecoder::decodeWhole (req.body.data(), req.body.size(), settings.uploadLimits);
               // A refused decode doesn't fail the upload: it is noted in the log entry, the bytes
               // are stored and the answer is 200. The same limits make /process answer 422 later.
               if (decoded.refusal.isNotEmpty())
                   extra.getDynamicObject()->setProperty ("decode_refused", decoded.refusal);
               if (decoded.ok)
               {
                   extra.getDynamicObject()->setProperty ("decoded_format", decoded.format);
                   extra.getDynamicObject()->setProperty ("decoded_samples", decoded.lengthInSamples);
                   extra.getDynamicObject()->setProperty ("decoded_rate", decoded.sampleRate);
                   extra.getDynamicObject()->setProperty ("decoded_channels", decoded.samples.getNumChannels());
               }
               // Recorded only now, since the entry carries what the decoder found.
               record (req, extra);
               if (applySwitches ("upload", req, res))
                   return;

               {
                   // The ticket may have expired while the body arrived.
                   std::lock_guard<std::mutex> guard (lock);
                   if (issuedUploads.count (id) == 0)
                   {
                       res.status = 403;
                       return;
                   }
               }
               dataFolder.getChildFile ("uploads").createDirectory();
               uploadFile (id).replaceWithData (req.body.data(), req.body.size());
               res.status = 200;
           });

    s.Post ("/process",
            [this] (const httplib::Request& req, httplib::Response& res)
            {
                record (req);
                if (applySwitches ("process", req, res) || ! authorised (req, res))
                    return;

                const auto request = SafeJson::parse (text (req.body));
                const auto key = request["r2_object_key"].toString();
                juce::String id;
                {
                    std::lock_guard<std::mutex> guard (lock);
                    // Looked up with count() first, as operator[] would add an empty entry for an
                    // unknown key.
                    if (uploadsByKey.count (key) > 0)
                        id = uploadsByKey[key];
                }
                const auto upload = dataFolder.getChildFile ("uploads").getChildFile (id);
                auto failure = [&res] (int status, const juce::String& message)
                {
                    auto body = object();
                    body.getDynamicObject()->setProperty ("error", message);
                    setJson (res, body, status);
                };
                // An unknown key leaves the id empty, and a known key may have a ticket whose
                // upload hasn't arrived; both get 404.
                if (id.isEmpty() || ! upload.existsAsFile())
                    return failure (404, "no upload for this key");

                juce::MemoryBlock bytes;
                upload.loadFileAsData (bytes);
                // A whole source file sent untrimmed is decoded only over the selection.
                const auto decoded = (bool) request["is_pre_trimmed"]
                    ? UploadDecoder::decodeWhole (bytes.getData(), bytes.getSize(), settings.uploadLimits)
                    : UploadDecoder::decodeRange (bytes.getData(), bytes.getSize(), settings.uploadLimits,
                                                  (double) request["trim_start"],
                                                  (double) request["trim_end"] - (double) request["trim_start"]);
                // Frees the encoded copy before the result is built, so the two aren't held in
                // memory together.
                bytes.reset();
                if (! decoded.ok || decoded.sampleRate <= 0)
                    return failure (422,
                                    decoded.refusal.isNotEmpty()
                                        ? decoded.refusal
                                        : juce::String ("the upload is not audio the service can decode"));

                const auto count = decoded.lengthInSamples;
                const double expected = (double) request["duration"] * decoded.sampleRate;
                // The length may differ by 10 ms at most. At 44100 Hz a duration of 12 s expects
                // 529200 samples, and counts from 528759 to 529641 pass. For an untrimmed upload
                // the count is that of the decoded selection, so the duration has to be the
                // selection's too.
                if (count <= 0 || std::abs ((double) count - expected) > decoded.sampleRate * 0.01)
                    return failure (422, "the upload's length does not match the duration");

                const auto& audio = decoded.samples;

                auto job = std::make_shared<Job>();
                job->id = id;
                job->uploadKey = key;
                job->mode = request["mode"].toString();
                juce::var current;
                {
                    std::lock_guard<std::mutex> guard (lock);
                    current = scenario;
                }
                const auto baseName =
                    key.fromLastOccurrenceOf ("/", false, false).upToFirstOccurrenceOf (".", false, false);
                // The start of the id keeps two uploads of one file name apart, as in "0a1b2c3d_My
                // Song". A scripted name has no such part, so a later job with it takes the
                // earlier one's place in jobsBySong.
                job->songName = current.hasProperty ("song_name") ? current["song_name"].toString()
                                                                  : id.substring (0, 8) + "_" + baseName;
                // Built within the request and without the lock: other handlers go on meanwhile,
                // and the result is complete before the client learns the song name. The progress
                // that /status reports is therefore scripted, not measured.
                job->result = ResultBuilder::build (audio, decoded.sampleRate, baseName, job->mode, id);

                if (current["archive"].toString() == "stem_outside")
                    job->result.answer["stems"].getDynamicObject()->setProperty ("bass",
                                                                                 "Full_Mixes/Elsewhere/Track/bass.wav");

                job->created = std::chrono::steady_clock::now();   // finished now: its lifetime starts
                {
                    std::lock_guard<std::mutex> guard (lock);
                    jobsBySong[job->songName] = job;
                    jobsById[job->id] = job;
                    // One counter serves all jobs, so a new job starts the status sequence again
                    // from its first step.
                    statusCalls = 0;
                }
                auto answer = object();
                answer.getDynamicObject()->setProperty ("song_name", job->songName);
                setJson (res, answer);
            });

    s.Post ("/status",
            [this] (const httplib::Request& req, httplib::Response& res)
            {
                record (req);
                if (applySwitches ("status", req, res) || ! authorised (req, res))
                    return;

                const auto request = SafeJson::parse (text (req.body));
                const auto song = request["song_name"].toString();
                std::shared_ptr<Job> job;
                juce::var current;
                int call = 0;
                {
                    std::lock_guard<std::mutex> guard (lock);
                    if (jobsBySong.count (song) > 0)
                        job = jobsBySong[song];
                    current = scenario;
                    call = statusCalls++;
                }

                juce::Array<juce::var> sequence;
                if (const auto* scripted = current["status_sequence"].getArray())
                    sequence = *scripted;
                else
                {
                    auto a = object();
                    a.getDynamicObject()->setProperty ("progress", 0.3);
                    auto b = object();
                    b.getDynamicObject()->setProperty ("progress", 0.7);
                    auto c = object();
                    c.getDynamicObject()->setProperty ("complete", true);
                    sequence.add (a);
                    sequence.add (b);
                    sequence.add (c);
                }
                // Past the end the last step repeats: with the default sequence the first two
                // polls give 0.3 and 0.7, the third and all later ones the finished answer. An
                // empty scripted list gives index -1, for which juce::Array returns a void value.
                const auto item = sequence[juce::jmin (call, sequence.size() - 1)];

                // A step is read in a fixed order: raw text, then JSON, then a bare status other
                // than 200, then completion, and last a progress report.
                if (item.hasProperty ("raw"))
                {
                    res.status = item.hasProperty ("status") ? (int) item["status"] : 200;
                    res.set_content (item["raw"].toString().toStdString(), "text/plain");
                    return;
                }
                if (item.hasProperty ("json"))
                    return setJson (res, item["json"], item.hasProperty ("status") ? (int) item["status"] : 200);
                if (item.hasProperty ("status") && (int) item["status"] != 200)
                {
                    res.status = (int) item["status"];
                    return;
                }

                if ((bool) item["complete"])
                {
                    // The job is needed only at completion, so an unknown song first gets the same
                    // progress steps and only here the progress of -1.
                    if (job == nullptr)
                    {
                        auto answer = object();
                        answer.getDynamicObject()->setProperty ("progress", -1.0);
                        answer.getDynamicObject()->setProperty ("message", "Unknown song");
                        return setJson (res, answer);
                    }
                    // Going through text makes a deep copy. A plain copy of the var would share
                    // the job's object, and the download_url set below would stay in it for later
                    // polls.
                    auto answer = SafeJson::parse (juce::JSON::toString (job->result.answer));
                    const auto download = current["download_url"].toString();
                    // The word "service" stands for this service's own /files address, other text
                    // is passed on as given, and without the property the answer stays as it was
                    // built.
                    if (download == "service")
                        answer.getDynamicObject()->setProperty (
                            "download_url", baseAddress() + "/files/" + job->id + ".zip?X-Signature=ab%2Fcd%3D%3D");
                    else if (current.hasProperty ("download_url"))
                        answer.getDynamicObject()->setProperty ("download_url", download);
                    return setJson (res, answer);
                }

                auto answer = object();
                answer.getDynamicObject()->setProperty ("progress", item["progress"]);
                answer.getDynamicObject()->setProperty (
                    "message",
                    item.hasProperty ("message")
                        ? item["message"].toString()
                        : "Analysing (" + juce::String ((double) item["progress"] * 100.0, 0) + "%)");
                setJson (res, answer);
            });

    s.Get (R"(/download/(.+))",
           [this] (const httplib::Request& req, httplib::Response& res)
           {
               // The path is matched before decoding: decode it here like a real service.
               const auto song = juce::URL::removeEscapeChars (text (req.matches[1]));
               auto extra = object();
               extra.getDynamicObject()->setProperty ("song", song);
               record (req, extra);
               if (applySwitches ("download", req, res) || ! authorised (req, res))
                   return;

               // Holding the pointer keeps the job's result alive even if the sweeper ends the job
               // before the archive is built.
               std::shared_ptr<Job> job;
               {
                   std::lock_guard<std::mutex> guard (lock);
                   if (jobsBySong.count (song) > 0)
                       job = jobsBySong[song];
               }
               if (job == nullptr)
               {
                   res.status = 404;
                   return;
               }
               sendArchive (res, job);
           });

    s.Get (R"(/files/([0-9a-f]+)\.zip)",
           [this] (const httplib::Request& req, httplib::Response& res)
           {
               record (req);
               if (applySwitches ("files", req, res))
                   return;
               std::shared_ptr<Job> job;
               {
                   std::lock_guard<std::mutex> guard (lock);
                   const auto id = text (req.matches[1]);
                   if (jobsById.count (id) > 0)
                       job = jobsById[id];
               }
               if (job == nullptr)
               {
                   res.status = 404;
                   return;
               }
               sendArchive (res, job);
           });

    s.Get ("/version",
           [this] (const httplib::Request& req, httplib::Response& res)
           {
               record (req);
               if (applySwitches ("version", req, res))
                   return;
               juce::var current;
               {
                   std::lock_guard<std::mutex> guard (lock);
                   current = scenario;
               }
               if (current.hasProperty ("version"))
               {
                   // A string goes out as plain text, so a test can send something that isn't
                   // JSON; other values are written as JSON.
                   if (current["version"].isString())
                   {
                       res.status = 200;
                       res.set_content (current["version"].toString().toStdString(), "text/plain");
                       return;
                   }
                   return setJson (res, current["version"]);
               }
               auto doc = object();
               auto* o = doc.getDynamicObject();
               o->setProperty ("latest_version", "1.0.0");
               o->setProperty ("summary", "The local analysis service");
               o->setProperty ("offer_active", false);
               setJson (res, doc);
           });

    s.Get ("/status",
           [this] (const httplib::Request& req, httplib::Response& res)
           {
               record (req);
               // This has its own switch name, so scripting "status" changes the polling by POST
               // and leaves this one alone.
               if (applySwitches ("status_get", req, res))
                   return;
               auto doc = object();
               doc.getDynamicObject()->setProperty ("status", "ok");
               setJson (res, doc);
           });

    s.Post ("/_control/scenario",
            [this] (const httplib::Request& req, httplib::Response& res)
            {
                const auto parsed = SafeJson::parse (text (req.body));
                // Text that isn't a JSON object is answered with 400 and leaves the scenario in
                // force; an accepted one replaces it entirely, without merging.
                if (! parsed.isObject())
                {
                    res.status = 400;
                    return;
                }
                std::lock_guard<std::mutex> guard (lock);
                scenario = parsed;
                res.status = 200;
            });

    s.Post ("/_control/reset",
            [this] (const httplib::Request&, httplib::Response& res)
            {
                std::lock_guard<std::mutex> guard (lock);
                // Jobs, tickets and stored uploads are not touched; they end by fetch or lifetime
                // as before.
                scenario = juce::var();
                requests.clear();
                statusCalls = 0;
                res.status = 200;
            });

    s.Get ("/_control/requests",
           [this] (const httplib::Request&, httplib::Response& res)
           {
               juce::var list;
               {
                   std::lock_guard<std::mutex> guard (lock);
                   // Only taking the list needs the lock; turning a long log into text happens
                   // after it and doesn't hold up other handlers.
                   list = requests;
               }
               setJson (res, list);
           });
}
