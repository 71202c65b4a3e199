#pragma once

#include <juce_core/juce_core.h>
#include <atomic>
#include <map>
#include <set>
#include <memory>
#include <mutex>

namespace httplib { class Server; struct Request; struct Response; }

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
// Endpoint names for the switches: "ticket", "upload", "process", "status",
// "download", "files", "version", "status_get".
class AnalysisService
{
public:
    explicit AnalysisService (juce::File dataFolder);
    ~AnalysisService();

    // Binds 127.0.0.1:port (0 = a free port) and returns the port, or -1.
    int bind (int port);
    // Serves until stop() (blocking).
    void serve();
    void stop();

private:
    struct Job;

    void install();
    void record (const httplib::Request& req, const juce::var& extra = {});
    bool applySwitches (const std::string& endpoint, const httplib::Request& req, httplib::Response& res);
    bool authorised (const httplib::Request& req, httplib::Response& res);
    void dropConnection (const httplib::Request& req);
    juce::MemoryBlock archiveFor (const Job& job);
    juce::String baseAddress() const;

    juce::File dataFolder;
    std::unique_ptr<httplib::Server> server;
    int boundPort = -1;
    std::atomic<bool> stopping { false };

    std::mutex lock;
    juce::var scenario;
    juce::Array<juce::var> requests;
    int statusCalls = 0;
    std::map<juce::String, std::shared_ptr<Job>> jobsBySong;
    std::map<juce::String, juce::String> uploadsByKey;   // object key -> upload id
    std::set<juce::String> issuedUploads;                // upload ids handed out by /get_upload_url
    std::map<juce::String, std::shared_ptr<Job>> jobsById;
};
