// The analysis road against the local analysis service, started by the tests.
#include <support/LocalServiceSuite.h>
#include <cloud/AnalysisRoad.h>
#include <cloud/CloudJobGroup.h>
#include <cloud/ConnectionTest.h>
#include <cloud/HttpExchange.h>
#include <cloud/PrivateTempFolders.h>
#include <cloud/UpdateCheck.h>
#include <engine/DecodedTrackEngine.h>
#include <engine/TrackFolder.h>
#include <gtest/gtest.h>
#include <support/TestAudio.h>
#include <support/TestSandbox.h>

namespace
{
// Runs complete analyses against a local HTTP service and checks the result from both ends: the
// outcome, library folder and cache on this side, and the request log on the service's side. A
// test writes a WAV into its sandbox, gives the service a JSON scenario that shapes its answers,
// and calls runRoad, which returns only when the analysis has ended or failed. The scenario has to
// be set before the run, and the log read after it. Other tests drive single HTTP requests, the
// update check, the connection test, job cancellation and the command-line tool against the same
// kind of service.
constexpr double kRate = 22050.0;

// One service for the whole suite; each test sets its own scenario.
class CloudRoad : public LocalServiceSuite
{
protected:
    // A fatal assertion in the base SetUp only returns from that function, so the failure is asked
    // for here; otherwise the library would be prepared for a test that cannot run. GoogleTest
    // builds a new fixture for each test, so every test starts with its own sandbox and library.
    void SetUp() override
    {
        LocalServiceSuite::SetUp();
        if (HasFatalFailure())
            return;
        library = sandbox.file ("Library");
        makeLibrarySkeleton (library);
    }

    // A 30 s drum-like recording: hits every half second (120 BPM).
    juce::File makeSource (const juce::String& name = "My Song 01.wav", double seconds = 30.0)
    {
        const auto file = sandbox.file (name);
        // An EXPECT and not an ASSERT, because GoogleTest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_TRUE (writeHitRecording (file, seconds, kRate));
        return file;
    }

    // Runs one analysis of start..end (seconds) on the calling thread, so the outcome, the library
    // and the service's log can be checked as soon as it returns. The adjust function is called
    // after the service's own configuration is filled in, so what it sets, such as shorter
    // timeouts, wins.
    AnalysisRoad::Outcome runRoad (const juce::File& source, double start, double end, const juce::String& token = {},
                                   std::function<void (ServiceConfig&)> adjust = {})
    {
        AnalysisRoad::Inputs inputs;
        inputs.sourceFile = source;
        inputs.trimStart = start;
        inputs.trimEnd = end;
        inputs.service = service().config (token);
        if (adjust)
            adjust (inputs.service);
        inputs.libraryRoot = library;
        return AnalysisRoad (inputs).run();
    }

    // Every file below the sandbox and the service's data, to prove nothing escaped.
    juce::StringArray filesOutsideLibrary() const
    {
        // Lists relative paths, so two calls can be compared as before and after. The library
        // folder and everything in it are left out. A symbolic link is listed itself but not
        // entered, so a link pointing elsewhere shows up as one new entry.
        juce::StringArray found;
        for (const auto& f : sandbox.root().findChildFiles (juce::File::findFilesAndDirectories, true, "*",
                                                            juce::File::FollowSymlinks::no))
            if (! f.isAChildOf (library) && f != library)
                found.add (f.getRelativePathFrom (sandbox.root()));
        return found;
    }

    // Names of the files directly in the program's cache folder, which lies apart from the sandbox
    // and is not renewed for each test. A file that one test leaves there breaks the tests that
    // expect an empty list.
    static juce::StringArray cacheFiles()
    {
        juce::StringArray names;
        for (const auto& f : PrivateTempFolders::cacheFolder().findChildFiles (juce::File::findFiles, false))
            names.add (f.getFileName());
        return names;
    }

    TestSandbox sandbox;
    juce::File library;
};

TEST_F (CloudRoad, SelectionBecomesATrackFolderOfTheLibrary)
{
    const auto source = makeSource();
    const auto outcome = runRoad (source, 5.0, 25.0);
    ASSERT_FALSE (outcome.error.has_value()) << outcome.error->code << " " << outcome.error->message;

    // The text is cut at the first "|Analysing", so only the fixed steps before the progress polls
    // are compared; what follows depends on the polling.
    EXPECT_EQ (outcome.statusTexts.joinIntoString ("|").upToFirstOccurrenceOf ("|Analysing", false, false),
               "Connecting to Server...|Getting Upload Ticket...|Compressing to FLAC...|Uploading to Cloudflare "
               "(Direct)...|Waking up GPU...");
    ASSERT_EQ (outcome.progress.size(), 3);
    EXPECT_FLOAT_EQ (outcome.progress[0], 0.3f);
    EXPECT_FLOAT_EQ (outcome.progress[1], 0.7f);
    EXPECT_FLOAT_EQ (outcome.progress[2], 1.0f);

    // The service decoded a FLAC of exactly the selection at the source's rate.
    const auto uploads = service().requestsTo ("/upload/");
    ASSERT_EQ (uploads.size(), 1);
    EXPECT_EQ (uploads[0]["decoded_format"].toString(), "FLAC file");
    // 5.0 to 25.0 s is 20 s, and 20 * 22050 = 441000 samples. The count is exact because FLAC is
    // lossless and keeps the length, so a cut that is one sample off fails here.
    EXPECT_EQ ((juce::int64) uploads[0]["decoded_samples"], (juce::int64) (20.0 * kRate));
    EXPECT_DOUBLE_EQ ((double) uploads[0]["decoded_rate"], kRate);

    const auto track = outcome.trackFolder;
    ASSERT_TRUE (track.isDirectory());
    EXPECT_TRUE (track.isAChildOf (library.getChildFile ("Full_Mixes")));
    // The song name is the name of the folder that holds the track folder, not of the track folder
    // itself.
    EXPECT_EQ (outcome.songName, track.getParentDirectory().getFileName());
    EXPECT_TRUE (track.getChildFile ("My Song 01.flac").existsAsFile()) << "the upload is kept with the track";
    for (const auto* name : { "drums.wav", "bass.wav", "other.wav", "vocals.wav", "separated_drums/kick.wav",
                              "separated_drums/shaker.wav" })
        EXPECT_TRUE (track.getChildFile (name).existsAsFile()) << name;

    // The folder holds the analysis the service sent with its completed status.
    const auto statuses = service().requestsTo ("/status");
    ASSERT_FALSE (statuses.isEmpty());
    const auto data = juce::JSON::parse (track.getChildFile ("analysis_data.json"));
    ASSERT_TRUE (data.isObject());
    // Hits every 0.5 s give 60 / 0.5 = 120 BPM. About 40 hits fit in the 20 s selection, so asking
    // for more than 20 leaves room for missed ones, while the spacing of the first two must be
    // within 20 ms of 0.5 s.
    EXPECT_NEAR ((double) data["bpm"], 120.0, 2.0);
    ASSERT_TRUE (data["kick_peaks"].isArray());
    EXPECT_GT (data["kick_peaks"].size(), 20);
    EXPECT_NEAR ((double) data["kick_peaks"][1] - (double) data["kick_peaks"][0], 0.5, 0.02);
    const auto drums = data["stems"]["drums"].toString();
    // The stem path in the analysis data is resolved against the library root, not against the
    // track folder, and must still end up directly inside this track.
    EXPECT_EQ (library.getChildFile (drums).getParentDirectory(), track);

    EXPECT_TRUE (cacheFiles().isEmpty()) << cacheFiles().joinIntoString (", ");

    // The folder loads through the track-folder loader with the analysis the service sent.
    TrackAnalysis analysis;
    DecodedTrackEngine engine;
    const auto loaded = TrackFolder::load (track, library, analysis, engine);
    ASSERT_TRUE (loaded.ok) << loaded.errorMessage;
    // Exact comparison is right here and for the peaks below: both sides come from the same JSON
    // file, so the loader must pass the numbers on unchanged.
    EXPECT_DOUBLE_EQ (analysis.detectedBpm, (double) data["bpm"]);
    EXPECT_EQ (loaded.contents.audioType, "FULL_MIX");
    const auto& kicks = analysis.channelPeaks[(size_t) InstrumentTable::index (DrumChannel::Kick)];
    ASSERT_EQ (kicks.size(), data["kick_peaks"].size());
    for (int i = 0; i < kicks.size(); ++i)
        EXPECT_DOUBLE_EQ (kicks[i], (double) data["kick_peaks"][i]);
    EXPECT_EQ (analysis.analysisGrid.size(), data["grid"].size());
    for (int c = 0; c < kNumDrumChannels; ++c)
        EXPECT_TRUE (juce::File (analysis.drumPaths[c]).existsAsFile()) << c;
    EXPECT_NEAR (loaded.trackLengthSeconds, 20.0, 0.01);
}

TEST_F (CloudRoad, RequestContractAsRecordedByTheService)
{
    const auto source = makeSource ("Take.wav");
    // The end of 25.004 s is deliberately uneven. It makes the selection 20.004 s long, which
    // separates the rounded duration in the JSON bodies from the sample count of the upload.
    const auto outcome = runRoad (source, 5.0, 25.004, "secret-token-123");
    ASSERT_FALSE (outcome.error.has_value()) << outcome.error->code;

    const auto all = service().requests();
    juce::StringArray order;
    // Status polls are left out because their number depends on timing. Each path is cut after its
    // last slash, which drops the changing object key and song name: "/upload/abc" becomes
    // "/upload/", while "/get_upload_url" and "/process" both become "/". That is why "POST /"
    // stands twice in the expected order.
    for (const auto& r : all)
        if (! r["path"].toString().startsWith ("/status"))
            order.add (r["method"].toString() + " " + r["path"].toString().upToLastOccurrenceOf ("/", true, false));
    EXPECT_EQ (order.joinIntoString (","), "POST /,PUT /upload/,POST /,GET /download/");

    // Joins the names of the body's top-level properties in the order they were sent, since JUCE
    // keeps insertion order; the comparisons below therefore check the order as well as the names.
    // A body that is not a JSON object gives an empty string.
    const auto keysOf = [] (const juce::var& request)
    {
        juce::StringArray keys;
        const auto body = juce::JSON::parse (request["body"].toString());
        if (auto* o = body.getDynamicObject())
            for (const auto& p : o->getProperties())
                keys.add (p.name.toString());
        return keys.joinIntoString (",");
    };

    const auto ticket = service().requestsTo ("/get_upload_url")[0];
    EXPECT_EQ (keysOf (ticket), "filename,duration");
    const auto ticketBody = juce::JSON::parse (ticket["body"].toString());
    EXPECT_EQ (ticketBody["filename"].toString(), "Take.wav");
    // The 20.004 s selection is announced as 20.0, so the duration is rounded before it is sent;
    // the process request further down carries the same value.
    EXPECT_DOUBLE_EQ ((double) ticketBody["duration"], 20.0);
    EXPECT_EQ (ticket["headers"]["content-type"].toString(), "application/json");
    EXPECT_EQ (ticket["headers"]["authorization"].toString(), "Bearer secret-token-123");

    const auto upload = service().requestsTo ("/upload/")[0];
    EXPECT_EQ (upload["headers"]["content-type"].toString(), "audio/flac");
    EXPECT_TRUE (upload["headers"]["authorization"].isVoid()) << "the storage upload never carries the token";
    // The escapes %2F and %3D must arrive as they were issued. Decoding them to "/" and "=" and
    // sending that would change the signed query.
    EXPECT_TRUE (upload["target"].toString().endsWith ("?X-Signature=ab%2Fcd%3D%3D&expires=60"))
        << "pre-signed address unchanged";
    // Start and end are turned into samples separately: 25.004 * 22050 = 551338.2, floored to
    // 551338, minus 110250 gives 441088. Computing from the rounded 20.0 s would give 441000 and
    // lose 88 samples.
    EXPECT_EQ ((juce::int64) upload["decoded_samples"],
               (juce::int64) std::floor (25.004 * kRate) - (juce::int64) (5.0 * kRate));

    const auto process = service().requestsTo ("/process")[0];
    EXPECT_EQ (keysOf (process), "r2_object_key,mode,trim_start,trim_end,is_pre_trimmed,is_whole_song,duration");
    const auto processBody = juce::JSON::parse (process["body"].toString());
    EXPECT_EQ (processBody["mode"].toString(), "FULL_MIX");
    // The selection was already cut before the upload, so the service has to be told not to trim
    // it again, although the trim times are sent too.
    EXPECT_TRUE ((bool) processBody["is_pre_trimmed"]);
    EXPECT_FALSE ((bool) processBody["is_whole_song"]);
    EXPECT_DOUBLE_EQ ((double) processBody["duration"], 20.0);
    EXPECT_EQ (process["headers"]["authorization"].toString(), "Bearer secret-token-123");

    const auto status = service().requestsTo ("/status")[0];
    EXPECT_EQ (keysOf (status), "song_name");
    EXPECT_EQ (status["headers"]["authorization"].toString(), "Bearer secret-token-123");

    const auto download = service().requestsTo ("/download/")[0];
    // The service's own /download/ path gets the token. An address that the service names in its
    // answer does not, which the next test checks.
    EXPECT_EQ (download["headers"]["authorization"].toString(), "Bearer secret-token-123");
}

TEST_F (CloudRoad, ServiceDownloadAddressGetsNoToken)
{
    // With this scenario the result is fetched from an address the service hands out, under
    // /files/. The token is set so that its absence from that request means something, and
    // /download/ must not be asked as well.
    service().setScenario (R"({"download_url": "service"})");
    const auto outcome = runRoad (makeSource(), 5.0, 16.0, "secret-token-123");
    ASSERT_FALSE (outcome.error.has_value()) << outcome.error->code;
    const auto files = service().requestsTo ("/files/");
    ASSERT_EQ (files.size(), 1);
    EXPECT_TRUE (files[0]["headers"]["authorization"].isVoid());
    EXPECT_TRUE (files[0]["target"].toString().endsWith ("?X-Signature=ab%2Fcd%3D%3D"));
    EXPECT_TRUE (service().requestsTo ("/download/").isEmpty());
}

TEST_F (CloudRoad, DownloadPathEscapesTheSongName)
{
    // The name holds characters with a meaning in an address: unescaped, "#" would start a
    // fragment, "?" a query and "/" a further path segment. They become %23, %3F and %2F, and the
    // space %20; the service's decoded "song" then shows that the name survives the round trip.
    service().setScenario (R"({"song_name": "My Song #1?/x"})");
    const auto outcome = runRoad (makeSource(), 5.0, 16.0);
    ASSERT_FALSE (outcome.error.has_value()) << outcome.error->code;
    const auto download = service().requestsTo ("/download/")[0];
    EXPECT_EQ (download["target"].toString(), "/download/My%20Song%20%231%3F%2Fx");
    EXPECT_EQ (download["song"].toString(), "My Song #1?/x");
}

// One way for the service to misbehave, as the JSON for setScenario, and the error the user must
// get for it. The message is compared as a beginning only, so a row can end where a varying detail
// follows.
struct ScenarioRow
{
    const char* scenario;
    const char* code;
    const char* title;
    const char* message;   // "" = not checked
};

TEST_F (CloudRoad, EveryRequestFailureGivesItsErrorRow)
{
    // The number in a code is the HTTP status where there was an answer, so an empty archive sent
    // with success gives 200, and 000 mostly stands for no answer. A dropped upload is the
    // exception: it counts as a timeout, 408. Failures reported by the job itself arrive as
    // progress -1, and their message picks the row: "Semaphore timeout" becomes busy, "Job timed
    // out" a timeout, and no message the general failure.
    const ScenarioRow rows[] = {
        { R"({"drop": ["ticket"]})", "ZORVEL-000-NET", "Connection failed",
          "Could not reach the server. Check your internet connection." },
        { R"({"status": {"ticket": 503}})", "ZORVEL-503-BUSY", "Servers are currently busy",
          "All analysis servers are busy. Please try again in a moment." },
        { R"({"status": {"ticket": 429}})", "ZORVEL-429-BUSY", "Servers are currently busy", "" },
        { R"({"status": {"ticket": 500}})", "ZORVEL-500-TICKET", "Upload ticket failed",
          "Could not initialize upload with the server." },
        { R"({"require_token": "right"})", "ZORVEL-401-AUTH", "Access refused", "" },
        { R"({"ticket_body": "{\"r2_object_key\": \"k\"}"})", "ZORVEL-502-TICKET", "Invalid upload ticket",
          "The server returned an incomplete upload ticket." },
        { R"({"ticket_body": "this is not json"})", "ZORVEL-502-TICKET", "Invalid upload ticket", "" },
        { R"({"upload_url": "file:///etc/passwd"})", "ZORVEL-502-TICKET", "Invalid upload ticket", "" },
        { R"({"drop": ["upload"]})", "ZORVEL-408-UPLOAD", "Upload timed out",
          "Uploading the audio file timed out. Please try again." },
        { R"({"status": {"upload": 408}})", "ZORVEL-408-UPLOAD", "Upload timed out", "" },
        { R"({"status": {"upload": 403}})", "ZORVEL-403-UPLOAD", "Audio upload failed",
          "Could not upload the audio file to storage." },
        { R"({"drop": ["process"]})", "ZORVEL-000-NET", "Connection lost", "Could not reach the analysis server." },
        { R"({"status": {"process": 504}})", "ZORVEL-504-TIMEOUT", "Request timed out",
          "The GPU server took too long to respond." },
        { R"({"status": {"process": 408}})", "ZORVEL-408-TIMEOUT", "Request timed out", "" },
        { R"({"status": {"process": 503}})", "ZORVEL-503-BUSY", "Servers are currently busy",
          "All GPU analysis slots are busy. Please try again shortly." },
        { R"({"status": {"process": 400}})", "ZORVEL-400-GPU", "Analysis rejected",
          "The GPU server could not start processing this track." },
        { R"({"status_sequence": [{"json": {"progress": -1, "message": "Semaphore timeout"}}]})", "ZORVEL-503-BUSY",
          "Servers are currently busy", "Semaphore timeout" },
        { R"({"status_sequence": [{"json": {"progress": -1, "message": "Job timed out"}}]})", "ZORVEL-408-TIMEOUT",
          "Analysis timed out", "Job timed out" },
        { R"({"status_sequence": [{"json": {"progress": -1}}]})", "ZORVEL-500-GPU", "Analysis failed",
          "An unexpected error occurred during analysis." },
        { R"({"status_sequence": [{"status": 502}]})", "ZORVEL-502-POLL", "Status check failed",
          "Lost connection to the server while checking analysis progress." },
        { R"({"drop": ["status"]})", "ZORVEL-000-POLL", "Connection lost",
          "Lost connection to the server while checking analysis progress." },
        { R"({"status": {"download": 404}})", "ZORVEL-404-DOWNLOAD", "Result download failed",
          "Could not download or extract the analysis results." },
        { R"({"archive": "empty"})", "ZORVEL-200-DOWNLOAD", "Result download failed",
          "Could not download or extract the analysis results." },
        { R"({"drop": ["download"]})", "ZORVEL-000-DOWNLOAD", "Result download failed",
          "Timed out or lost connection while downloading results." },
        { R"({"download_url": "ftp://example.com/result.zip"})", "ZORVEL-000-DOWNLOAD", "Result download failed", "" },
        { R"({"archive": "corrupt"})", "ZORVEL-502-ZIP", "Result download failed",
          "Could not extract analysis archive: " },
    };

    const auto source = makeSource ("Short.wav", 12.0);
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.scenario);
        service().reset();
        service().setScenario (row.scenario);
        // The token "wrong" is sent for every row but matters only where the scenario demands
        // another one, which is how the 401 row comes about.
        const auto outcome = runRoad (source, 0.5, 11.5, "wrong");
        // Has to be fatal: the lines below read the error, and reading an empty optional is
        // undefined. The first row without an error therefore ends the whole table.
        ASSERT_TRUE (outcome.error.has_value());
        EXPECT_EQ (outcome.error->code, juce::String (row.code));
        EXPECT_EQ (outcome.error->title, juce::String (row.title));
        if (juce::String (row.message).isNotEmpty())
        {
            EXPECT_TRUE (outcome.error->message.startsWith (row.message)) << outcome.error->message;
        }
        // Checked after each row, because the analysis stops at a different stage each time and
        // must clear its temporary files from all of them.
        EXPECT_TRUE (cacheFiles().isEmpty()) << cacheFiles().joinIntoString (", ");
    }
    EXPECT_TRUE (source.existsAsFile()) << "the user's own file is never deleted";
}

TEST_F (CloudRoad, CacheFilesOfAKilledAnalysisGoAtTheNextStart)
{
    const auto stale = PrivateTempFolders::newCacheFile (".flac");
    const auto fresh = PrivateTempFolders::newCacheFile (".flac");
    ASSERT_TRUE (stale.replaceWithText ("left by a killed analysis"));
    ASSERT_TRUE (fresh.replaceWithText ("another instance's upload, still running"));
    // Age is what tells the two files apart: one is made three hours old, the other keeps the
    // present time. The next run removes the first and must leave the second, which could belong
    // to an analysis still going on in another process.
    stale.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (3));

    service().reset();
    const auto outcome = runRoad (makeSource ("Next.wav", 12.0), 0.5, 11.5);
    EXPECT_FALSE (outcome.error.has_value());
    EXPECT_FALSE (stale.existsAsFile());
    EXPECT_TRUE (fresh.existsAsFile());
    // The run rightly spared this file, so the test removes it itself; left behind, it would fail
    // the tests that expect an empty cache folder.
    fresh.deleteFile();
}

TEST_F (CloudRoad, SelectionOutsideTheFileIsRefusedBeforeAnythingIsSent)
{
    const auto source = makeSource ("Short.wav", 12.0);
    const auto empty = sandbox.file ("Empty.wav");
    ASSERT_TRUE (empty.replaceWithText (""));

    struct Case
    {
        juce::File file;
        double start, end;
        const char* code;
    };
    // The recording is 12 s long. The first range starts inside it and ends outside, the second
    // lies wholly outside; the last two files are one that exists but holds no audio and one that
    // does not exist. Range and file errors have different codes.
    const Case cases[] = {
        { source, 0.5, 30.0, "ZORVEL-400-RANGE" },
        { source, 20.0, 40.0, "ZORVEL-400-RANGE" },
        { empty, 0.0, 20.0, "ZORVEL-400-FILE" },
        { sandbox.file ("Missing.wav"), 0.0, 20.0, "ZORVEL-400-FILE" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName() + " " + juce::String (c.start) + ".." + juce::String (c.end));
        service().reset();
        const auto outcome = runRoad (c.file, c.start, c.end);
        ASSERT_TRUE (outcome.error.has_value());
        EXPECT_EQ (outcome.error->code, juce::String (c.code));
        // Not even the upload ticket may be asked for, so the checks have to come before the first
        // request.
        EXPECT_TRUE (service().requests().isEmpty());
    }
}

TEST_F (CloudRoad, ServiceTakesUploadsOnlyForTicketsItIssuedAndLogsNoWholeBodies)
{
    service().reset();
    HttpRequest put;
    put.method = "PUT";
    // The key in this address never came from a ticket, so the service must answer 403 although
    // the request is otherwise complete. It is sent directly, since a normal run uploads only to
    // addresses it was given.
    put.address = service().baseUrl() + "/upload/0123456789abcdef";
    put.headers = "Content-Type: application/octet-stream\r\n";
    put.body = juce::MemoryBlock (200000, true);
    put.sendBody = true;
    EXPECT_EQ (performHttpRequest (put).status, 403);

    // A real road: the log keeps the upload's size and head, not its bytes.
    const auto outcome = runRoad (makeSource ("Logged.wav", 12.0), 0.5, 11.5);
    ASSERT_FALSE (outcome.error.has_value()) << outcome.error->message;
    for (const auto& r : service().requestsTo ("/upload/"))
    {
        EXPECT_GT ((int) r["body_size"], 1000);
        EXPECT_FALSE (r.hasProperty ("body"));
        EXPECT_TRUE (r.hasProperty ("body_head") || (int) r["body_size"] == 0);
    }
}

TEST_F (CloudRoad, StalledRequestEndsAtItsDeadline)
{
    // The answer is held back for 3000 ms while the limits below are 200 and 100 ms, together 300,
    // so it cannot arrive in time. The result is the same error as for a dropped connection.
    service().setScenario (R"({"stall_ms": {"ticket": 3000}})");
    const auto outcome = runRoad (makeSource ("Short.wav", 12.0), 0.5, 11.5, {},
                                  [] (ServiceConfig& c)
                                  {
                                      c.timeouts.ticketMs = 200;
                                      c.timeouts.deadlineMarginMs = 100;
                                  });
    ASSERT_TRUE (outcome.error.has_value());
    EXPECT_EQ (outcome.error->code, "ZORVEL-000-NET");
}

TEST_F (CloudRoad, PollingLimitsEndTheAnalysis)
{
    const auto source = makeSource ("Short.wav", 12.0);

    // Never finishing: the time limit, shortened, ends it with its own code.
    service().setScenario (R"({"status_sequence": [{"progress": 0.3}]})");
    // A clock that moves on 100 s each time it is read. Against the limit of 600 s the run is over
    // after a handful of reads, without waiting ten real minutes.
    juce::int64 fakeNow = 1000000;
    AnalysisRoad::Inputs inputs{ source, "FULL_MIX", 0.5, 11.5, service().config(), library };
    inputs.service.timeouts.pollLimitMs = 600000;
    const auto timedOut = AnalysisRoad (inputs).run ([&fakeNow] { return fakeNow += 100000; });
    ASSERT_TRUE (timedOut.error.has_value());
    EXPECT_EQ (timedOut.error->code, "ZORVEL-408-TIMEOUT");
    EXPECT_EQ (timedOut.error->title, "Analysis timed out");
    EXPECT_FALSE (timedOut.progress.isEmpty());

    // Four failed polls, then answers again: the count starts over and the result loads.
    service().reset();
    // Eight polls fail in all, but never more than four in a row, and the default limit is five.
    // Without the fresh start at the progress answer, the fifth failure would end the analysis.
    service().setScenario (R"({"status_sequence": [{"status": 502}, {"status": 502}, {"status": 502}, {"status": 502},
                                                  {"progress": 0.5}, {"status": 502}, {"status": 502}, {"status": 502},
                                                  {"status": 502}, {"complete": true}]})");
    const auto recovered = runRoad (source, 0.5, 11.5);
    EXPECT_FALSE (recovered.error.has_value()) << recovered.error->code;

    // A shorter failure rule in a test build.
    service().reset();
    service().setScenario (R"({"status_sequence": [{"status": 502}, {"status": 502}, {"complete": true}]})");
    // With the limit at 2 the second 502 ends the run, although the next answer would have been
    // the completed one. The code carries the status of the failed poll.
    const auto strict = runRoad (source, 0.5, 11.5, {}, [] (ServiceConfig& c) { c.timeouts.pollFailureLimit = 2; });
    ASSERT_TRUE (strict.error.has_value());
    EXPECT_EQ (strict.error->code, "ZORVEL-502-POLL");

    // Answers that are not JSON are failed polls: fewer than five in a row are silent.
    service().reset();
    service().setScenario (
        R"({"status_sequence": [{"raw": "<html>"}, {"raw": "<html>"}, {"raw": "<html>"}, {"raw": "<html>"},
                                                  {"progress": 0.5}, {"raw": "<html>"}, {"complete": true}]})");
    const auto notJson = runRoad (source, 0.5, 11.5);
    EXPECT_FALSE (notJson.error.has_value()) << notJson.error->code;
}

// A service that answers /status only with pages that are not JSON ends the analysis with
// the poll error after five polls, not silently at the ten-minute limit.
TEST_F (CloudRoad, StatusAnswersThatAreNotJsonEndInThePollError)
{
    const auto source = makeSource ("Short.wav", 12.0);
    service().setScenario (R"({"status_sequence": [{"raw": "<html><body>Bad gateway</body></html>"}]})");
    // A time limit far above five polls: reaching it would mean the answers went unnoticed.
    const auto outcome = runRoad (source, 0.5, 11.5, {}, [] (ServiceConfig& c) { c.timeouts.pollLimitMs = 30000; });
    ASSERT_TRUE (outcome.error.has_value());
    // The number is 200 because the pages arrived with a successful HTTP status; only their
    // content was unusable.
    EXPECT_EQ (outcome.error->code, "ZORVEL-200-POLL");
    EXPECT_EQ (outcome.error->title, "Status check failed");
    // Exactly five: polling neither gives up early nor goes on after the limit. The scenario's
    // only entry is repeated for each poll.
    EXPECT_EQ (service().requestsTo ("/status").size(), 5);
}

TEST_F (CloudRoad, HostileArchivesWriteNothingOutsideTheLibrary)
{
    const char* kinds[] = { "escape",    "absolute",   "symlink",      "index",
                            "metronome", "other_song", "stem_outside", "no_entries" };
    const auto source = makeSource ("Short.wav", 12.0);
    const auto indexBefore = library.getChildFile ("library_index.json").loadFileAsString();
    // Taken after makeSource, since the recording lies in the sandbox outside the library and
    // would otherwise count as an escaped file.
    const auto before = filesOutsideLibrary();

    for (const auto* kind : kinds)
    {
        SCOPED_TRACE (kind);
        service().reset();
        service().setScenario ("{\"archive\": \"" + juce::String (kind) + "\"}");
        const auto outcome = runRoad (source, 0.5, 11.5);
        ASSERT_TRUE (outcome.error.has_value());
        EXPECT_EQ (outcome.error->code, "ZORVEL-502-ZIP");
        EXPECT_TRUE (outcome.error->message.startsWith ("Could not extract analysis archive: "));

        EXPECT_EQ (filesOutsideLibrary(), before);
        // The index is compared as text, so an archive that merely rewrites it inside the library
        // is noticed too; the listing above covers only what lies outside the library.
        EXPECT_EQ (library.getChildFile ("library_index.json").loadFileAsString(), indexBefore);
        EXPECT_EQ (library.getChildFile ("Metronome").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
        // A refused archive leaves no half-written track behind.
        EXPECT_EQ (library.getChildFile ("Full_Mixes").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
        // An absolute path leads out of the sandbox altogether, where the before and after
        // listings cannot see it, so this one place is looked at directly.
        EXPECT_FALSE (juce::File ("/tmp/zorvel-absolute-escape.txt").exists());
    }
}

TEST_F (CloudRoad, UpdateCheckTable)
{
    const auto pages = UpdateCheck::defaultPages();
    struct Row
    {
        const char* scenario;
        bool ok;
        bool update;
        const char* latest;
    };
    // ok tells whether the request succeeded: a 503 or a dropped connection clears it, while an
    // answer of the wrong form leaves it set and offers no update. The rows hold only for an
    // installed version of at least 1.0.0 and below 1.0.1, so raising installedVersion means
    // changing them.
    const Row rows[] = {
        { "{}", true, false, "1.0.0" },
        { R"({"version": {"latest_version": "1.0.1", "download_url": "https://get/it"}})", true, true, "1.0.1" },
        { R"({"version": {"latest_version": "1.10.0"}})", true, true, "1.10.0" },
        { R"({"version": {"latest_version": "0.9"}})", true, false, "0.9" },
        { R"({"version": "not a document"})", true, false, "1.0.0" },
        { R"({"status": {"version": 503}})", false, false, "1.0.0" },
        { R"({"drop": ["version"]})", false, false, "1.0.0" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.scenario);
        service().setScenario (row.scenario);
        const auto info = UpdateCheck::run (service().config(), UpdateCheck::installedVersion, pages);
        EXPECT_EQ (info.ok, row.ok);
        EXPECT_EQ (info.updateAvailable, row.update);
        EXPECT_EQ (info.latestVersion, juce::String (row.latest));
    }
    service().setScenario (R"({"version": {"latest_version": "1.0.1", "download_url": "https://get/it"}})");
    EXPECT_EQ (UpdateCheck::run (service().config(), "1.0.0", pages).downloadUrl, "https://get/it");
    EXPECT_TRUE (service().requestsTo ("/version").getLast()["headers"]["authorization"].isVoid());
}

TEST_F (CloudRoad, ConnectionTestTable)
{
    struct Row
    {
        const char* scenario;
        juce::String address;
        bool reachable;
    };
    // Spaces around the address and a slash at its end are tolerated. An error status such as 401
    // counts as unreachable even though a server did answer. A blank address and one that is not
    // HTTP are refused, and nothing is expected to listen on port 1 of this machine.
    const Row rows[] = {
        { "{}", service().baseUrl(), true },
        { "{}", "  " + service().baseUrl() + "/  ", true },
        { R"({"status": {"status_get": 401}})", service().baseUrl(), false },
        { R"({"status": {"status_get": 500}})", service().baseUrl(), false },
        { R"({"drop": ["status_get"]})", service().baseUrl(), false },
        { "{}", "   ", false },
        { "{}", "file:///etc", false },
        { "{}", "http://127.0.0.1:1", false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.scenario + juce::String (" ") + row.address);
        service().setScenario (row.scenario);
        EXPECT_EQ (ConnectionTest::isReachable (row.address, service().config().timeouts), row.reachable);
    }
}

// Uses a service of its own rather than the suite's, so the long stall cannot hold up other tests.
TEST (CloudJobGroupThreaded, ClosingCancelsRunningRequestsAndWaits)
{
    TestSandbox data;
    LocalService local (data.root());
    ASSERT_TRUE (local.isRunning());
    // The times are chosen so that only cancelling can pass: the answer takes 20 s and the request
    // would wait 60 s, but closing is given 15 s.
    local.setScenario (R"({"stall_ms": {"version": 20000}})");

    CloudJobGroup group;
    // Atomic because the worker writes them while this thread reads them. The status starts at -1,
    // so the 0 expected later means a request that ended without an answer and not a job that
    // never ran.
    std::atomic<bool> ended{ false };
    std::atomic<int> status{ -1 };
    ASSERT_TRUE (group.launch (
        [&]
        {
            HttpRequest request;
            request.address = local.baseUrl() + "/version";
            request.timeoutMs = 60000;
            request.deadlineMs = 60000;
            // Ties the request to the group; this is how closing the group can reach a request
            // that is blocked waiting.
            request.group = &group;
            status = performHttpRequest (request).status;
            ended = true;
        }));

    // The worker is inside its request (or about to be): closing must stop it.
    EXPECT_TRUE (group.closeAndWait (15000));
    // The job holds references to this function's variables, so it must have finished before they
    // go out of scope. A closed group also refuses new jobs, which the last check confirms.
    EXPECT_TRUE (ended.load());
    EXPECT_EQ (status.load(), 0);
    EXPECT_FALSE (group.launch ([] {}));
}
}

namespace
{
TEST_F (CloudRoad, CommandLineAnalysePrintsTheNewTrackFolder)
{
    // The tool is looked for relative to the service's executable, two folders up, so both have to
    // come from the same build tree.
    const auto cli =
        LocalService::executable().getParentDirectory().getParentDirectory().getChildFile ("zorvel-cli/zorvel-cli");
    ASSERT_TRUE (cli.existsAsFile()) << cli.getFullPathName();
    const auto source = makeSource ("Cli Song.wav", 14.0);

    juce::ChildProcess run;
    ASSERT_TRUE (run.start (juce::StringArray{ cli.getFullPathName(), "analyse", source.getFullPathName(), "--start",
                                               "1", "--end", "13", "--service", service().baseUrl(), "--library",
                                               library.getFullPathName() },
                            juce::ChildProcess::wantStdOut));
    // The output is read to its end before waiting for the exit; the other way round, a tool that
    // filled the pipe would block and never finish.
    const auto printed = run.readAllProcessOutput();
    ASSERT_TRUE (run.waitForProcessToFinish (60000));
    EXPECT_EQ (run.getExitCode(), 0u) << printed;

    const auto lines = juce::StringArray::fromLines (printed.trim());
    // Only the last line is taken as the folder, so the tool may print other lines before it.
    // Trimming the output first keeps a final line break from making that last line empty.
    const juce::File track (lines[lines.size() - 1].trim());
    EXPECT_TRUE (track.isAChildOf (library.getChildFile ("Full_Mixes"))) << printed;
    EXPECT_TRUE (track.getChildFile ("analysis_data.json").existsAsFile());
}
}
