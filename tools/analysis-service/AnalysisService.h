#pragma once

#include "UploadLimits.h"
#include <juce_core/juce_core.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib
{
struct Request;
struct Response;
}
class GatedServer;

// A local stand-in for the cloud analysis service, bound to 127.0.0.1 only.
//
// Endpoints of the program: POST /get_upload_url, PUT /upload/<id> (the "storage"
// address of the ticket), POST /process, POST /status, GET /download/<song>,
// GET /files/<id>.zip (a pre-signed style download address), GET /version,
// GET /status (connection test).
//
// Control endpoints for tests:
//   POST /_control/scenario   a JSON object of switches (replaces the current one):
//     "status":   { "<endpoint>": <HTTP status> }   answer an endpoint with that status
//     "drop":     [ "<endpoint>", ... ]            close the connection without an answer
//     "stall_ms": { "<endpoint>": <ms> }            wait before answering
//     "status_sequence": [ { "status": 200, "progress": 0.3, "message": "..." } |
//                          { "raw": "<text>" } | { "json": {...} } | { "complete": true } ]
//                 answers of POST /status in turn (the last one repeats);
//                 default: progress 0.3, 0.7, then the completed result
//     "archive":  "ok" | "corrupt" | "empty" | "no_entries" | "escape" | "absolute" |
//                 "symlink" | "index" | "metronome" | "other_song" | "stem_outside"
//     "download_url": "service" (answer with a /files address) | any text (sent as is)
//     "upload_url": any text used as the ticket's upload address
//     "ticket_body": raw text of the ticket answer
//     "song_name": name the processing answer returns
//     "version": object served by GET /version
//     "require_token": bearer token the service's own endpoints demand (401 otherwise)
//   GET /_control/requests    every recorded request, in order
//   POST /_control/reset      forget requests, uploads and the scenario
//
// Bounds: an upload decodes only within UploadLimits (checked before decoding); a finished
// job and its upload end once its archive has been fetched, or after the job lifetime; a
// connection has the header deadline to send each request head, and at most a fixed number
// of connections wait for their heads at once (GatedServer).
// Endpoint names for the switches: "ticket", "upload", "process", "status",
// "download", "files", "version", "status_get".
class AnalysisService
{
public:
    struct Settings
    {
        UploadLimits uploadLimits;
        std::chrono::milliseconds jobLifetime{ std::chrono::minutes (30) };
        std::chrono::milliseconds headerDeadline{ 5000 };
        size_t maxWaitingForHeaders = 256;
    };

    explicit AnalysisService (juce::File dataFolder);
    AnalysisService (juce::File dataFolder, Settings settings);
    ~AnalysisService();

    // Binds 127.0.0.1:port (0 = a free port) and returns the port, or -1.
    int bind (int port);
    // Serves until stop() (blocking).
    void serve();
    // Safe from a signal handler: only asks the server to end.
    void stop();

private:
    struct Job;

    void install();
    void record (const httplib::Request& req, const juce::var& extra = {});
    bool applySwitches (const std::string& endpoint, const httplib::Request& req, httplib::Response& res);
    bool authorised (const httplib::Request& req, httplib::Response& res);
    void dropConnection (const httplib::Request& req);
    juce::MemoryBlock archiveFor (const Job& job);
    void sendArchive (httplib::Response& res, const std::shared_ptr<Job>& job);
    juce::String baseAddress() const;
    juce::File uploadFile (const juce::String& id) const;

    // A job ends after its archive was fetched or when it outlives the job lifetime: it is
    // forgotten and its upload deleted. Uploads that never became a job go the same way.
    void endJob (const std::shared_ptr<Job>& job);
    void sweepExpired();
    void sweeperLoop();

    juce::File dataFolder;
    Settings settings;
    std::atomic<bool> stopping{ false };

    std::mutex lock;
    juce::var scenario;
    juce::Array<juce::var> requests;
    int statusCalls = 0;
    std::map<juce::String, std::shared_ptr<Job>> jobsBySong;
    std::map<juce::String, juce::String> uploadsByKey;                             // object key -> upload id
    std::map<juce::String, std::chrono::steady_clock::time_point> issuedUploads;   // upload id -> when handed out
    std::map<juce::String, std::shared_ptr<Job>> jobsById;

    std::atomic<bool> memoryToReturn{ false };
    std::mutex sweeperLock;
    std::condition_variable sweeperWake;
    std::thread sweeper;

    // Last, so the server's workers (which run the handlers above) end first.
    std::unique_ptr<GatedServer> server;
    int boundPort = -1;
};
