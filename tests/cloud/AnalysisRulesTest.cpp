// Pure rules of the analysis road: limits, error table, request values, addresses.
#include <cloud/AddressPolicy.h>
#include <cloud/AnalysisError.h>
#include <cloud/AnalysisRequests.h>
#include <cloud/SelectionLimits.h>
#include <cloud/StatusResultInterpreter.h>
#include <cloud/UpdateCheck.h>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace
{
// One row of FirstViolatedLimitIsReported below. A row with an empty code must pass; otherwise
// both the code and a part of the message are compared, since the message carries numbers worked
// out from the row.
struct LimitCase
{
    double start, end;
    juce::int64 fileBytes;   // -1 = the file no longer exists
    // Zero stands for an unknown length. The size row with 524288001 bytes and 0.0 seconds is
    // judged by the whole file, as there is no length to take a share of.
    double totalSeconds;
    const char* code;   // "" = passes
    const char* messagePart;
};

TEST (SelectionLimits, SelectionMustLieInsideAReadableFile)
{
    struct Case
    {
        double start, end, fileSeconds;
        const char* code;
    };
    // The file length is judged before the range: a length of 0.0 or -1.0 gives the FILE code
    // although the end at 20.0 also lies outside it. An end 0.04 s past the file passes and one 1
    // s past it does not. The NaN row matters because every ordered comparison with NaN is false,
    // so a check that merely looks for "too small" or "too large" would let it through.
    const Case cases[] = {
        { 0.0, 30.0, 60.0, "" },
        { 30.0, 60.04, 60.0, "" },   // a handle at the very end rounds a little past it
        { 30.0, 61.0, 60.0, "ZORVEL-400-RANGE" },
        { 70.0, 90.0, 60.0, "ZORVEL-400-RANGE" },
        { -1.0, 20.0, 60.0, "ZORVEL-400-RANGE" },
        { std::nan (""), 20.0, 60.0, "ZORVEL-400-RANGE" },
        { 0.0, std::numeric_limits<double>::infinity(), 60.0, "ZORVEL-400-RANGE" },
        { 0.0, 20.0, 0.0, "ZORVEL-400-FILE" },   // empty or unreadable
        { 0.0, 20.0, -1.0, "ZORVEL-400-FILE" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.start) + " .. " + juce::String (c.end) + " of " + juce::String (c.fileSeconds));
        const auto error = SelectionLimits::checkAgainstFile (c.start, c.end, c.fileSeconds, "song.wav");
        if (juce::String (c.code).isEmpty())
            EXPECT_FALSE (error.has_value());
        else
        {
            // ASSERT leaves the test here when there is no error, so the lines below do not
            // dereference an empty optional. The rows after it are then not run.
            ASSERT_TRUE (error.has_value());
            EXPECT_EQ (error->code, juce::String (c.code));
            EXPECT_TRUE (error->message.isNotEmpty());
        }
    }
}

TEST (SelectionLimits, FirstViolatedLimitIsReported)
{
    // The rows sit close to the limits. 12.0 to 21.96 is 9.96 s, which is refused although the
    // message rounds it to 10.0s, while 9.999 s passes. An end before the start is shown as 0.0s,
    // not as -20. For the size, the share of the file that is selected counts: 300 of 600 s of
    // 1200000000 bytes is 600000000 bytes, or 572.205 MB. Exactly 524288000 bytes (500 MB) still
    // passes.
    const LimitCase cases[] = {
        { 12.0, 21.96, 1000, 100.0, "ZORVEL-400-MINLEN", "Selected audio is 10.0s." },
        { 30.0, 10.0, 1000, 100.0, "ZORVEL-400-MINLEN", "Selected audio is 0.0s." },
        { 0.0, 9.999, 1000, 100.0, "", "" },
        { 0.0, 600.05, 1000, 700.0, "", "" },
        { 0.0, 600.06, 1000, 700.0, "ZORVEL-400-MAXLEN", "over the 10-minute limit" },
        { 0.0, 300.0, 1200000000, 600.0, "ZORVEL-400-MAXSIZE", "(~572.205 MB)" },
        { 0.0, 300.0, 524288000LL * 2, 600.0, "", "" },
        { 0.0, 300.0, 524288001, 0.0, "ZORVEL-400-MAXSIZE", "(~500 MB)" },
        { 0.0, 300.0, -1, 0.0, "", "" },
    };

    for (const auto& c : cases)
    {
        // A missing file is passed as an empty optional, not as a size of -1. In the last row this
        // means that the size limit is skipped and the selection passes.
        const auto bytes = c.fileBytes < 0 ? std::optional<juce::int64>() : std::optional<juce::int64> (c.fileBytes);
        const auto error = SelectionLimits::check (c.start, c.end, bytes, c.totalSeconds);
        SCOPED_TRACE (juce::String (c.start) + " .. " + juce::String (c.end));
        if (juce::String (c.code).isEmpty())
        {
            // The streamed part is evaluated just when the expectation fails, which is when an
            // error is present, so reading its code here does not touch an empty optional.
            EXPECT_FALSE (error.has_value()) << error->code;
            continue;
        }
        ASSERT_TRUE (error.has_value());
        EXPECT_EQ (error->code, juce::String (c.code));
        EXPECT_TRUE (error->message.contains (c.messagePart)) << error->message;
    }
}

TEST (AnalysisErrors, RequestFailuresMapToTheirRows)
{
    struct Row
    {
        AnalysisError error;
        const char* code;
        const char* title;
    };
    // The same status can lead to different rows, depending on the request that failed: 403 is
    // AUTH for a ticket but UPLOAD for the upload. Status 0 takes a connection row, except for the
    // upload, where 0 and 408 share the timed-out row. Statuses without a row of their own are put
    // into the code as a number, so even a 200 that still counts as a failed ticket reads
    // ZORVEL-200-TICKET.
    const Row rows[] = {
        { AnalysisErrors::ticketFailure (0), "ZORVEL-000-NET", "Connection failed" },
        { AnalysisErrors::ticketFailure (429), "ZORVEL-429-BUSY", "Servers are currently busy" },
        { AnalysisErrors::ticketFailure (503), "ZORVEL-503-BUSY", "Servers are currently busy" },
        { AnalysisErrors::ticketFailure (401), "ZORVEL-401-AUTH", "Access refused" },
        { AnalysisErrors::ticketFailure (403), "ZORVEL-403-AUTH", "Access refused" },
        { AnalysisErrors::ticketFailure (500), "ZORVEL-500-TICKET", "Upload ticket failed" },
        { AnalysisErrors::ticketFailure (200), "ZORVEL-200-TICKET", "Upload ticket failed" },
        { AnalysisErrors::ticketIncomplete(), "ZORVEL-502-TICKET", "Invalid upload ticket" },
        { AnalysisErrors::uploadFailure (0), "ZORVEL-408-UPLOAD", "Upload timed out" },
        { AnalysisErrors::uploadFailure (408), "ZORVEL-408-UPLOAD", "Upload timed out" },
        { AnalysisErrors::uploadFailure (403), "ZORVEL-403-UPLOAD", "Audio upload failed" },
        { AnalysisErrors::processFailure (0), "ZORVEL-000-NET", "Connection lost" },
        { AnalysisErrors::processFailure (504), "ZORVEL-504-TIMEOUT", "Request timed out" },
        { AnalysisErrors::processFailure (429), "ZORVEL-429-BUSY", "Servers are currently busy" },
        { AnalysisErrors::processFailure (500), "ZORVEL-500-GPU", "Analysis rejected" },
        { AnalysisErrors::pollTimeLimit(), "ZORVEL-408-TIMEOUT", "Analysis timed out" },
        { AnalysisErrors::pollFailure (0), "ZORVEL-000-POLL", "Connection lost" },
        { AnalysisErrors::pollFailure (502), "ZORVEL-502-POLL", "Status check failed" },
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ (row.error.code, juce::String (row.code));
        EXPECT_EQ (row.error.title, juce::String (row.title)) << row.code;
        EXPECT_TRUE (row.error.message.isNotEmpty()) << row.code;
    }
    // Both failures share the code ZORVEL-429-BUSY and its title, so the table above cannot tell
    // them apart. The message is the part that says which step was refused, and a merged row would
    // lose that.
    EXPECT_EQ (AnalysisErrors::processFailure (429).message,
               "All GPU analysis slots are busy. Please try again shortly.");
    EXPECT_EQ (AnalysisErrors::ticketFailure (429).message,
               "All analysis servers are busy. Please try again in a moment.");
}

TEST (AnalysisErrors, ServiceReportedFailuresChooseByMessage)
{
    struct Row
    {
        const char* message;
        const char* code;
        const char* shown;
    };
    // The code is chosen from words in the service's text, whatever their case. The first row
    // speaks of a TIMEOUT and still has to end as busy, because the semaphore decides; "Job Timed
    // Out" is a real time-out. The service's own text is shown unchanged, and a general sentence
    // replaces it when it is empty.
    const Row rows[] = {
        { "Semaphore wait TIMEOUT", "ZORVEL-503-BUSY", "Semaphore wait TIMEOUT" },
        { "upstream 429", "ZORVEL-503-BUSY", "upstream 429" },
        { "Job Timed Out", "ZORVEL-408-TIMEOUT", "Job Timed Out" },
        { "", "ZORVEL-500-GPU", "An unexpected error occurred during analysis." },
        { "model crashed", "ZORVEL-500-GPU", "model crashed" },
    };
    for (const auto& row : rows)
    {
        const auto error = AnalysisErrors::serviceFailure (row.message);
        EXPECT_EQ (error.code, juce::String (row.code)) << row.message;
        EXPECT_EQ (error.message, juce::String (row.shown));
    }
}

TEST (AnalysisRequests, ValuesOfTheRequests)
{
    // The name is the part after the last slash, cut at the first dot and not at the last one:
    // "track.one.flac" gives "track", not "track.one". A key with neither slash nor dot comes back
    // whole.
    EXPECT_EQ (AnalysisRequests::songNameFromObjectKey ("uploads/2024/track.one.flac"), "track");
    EXPECT_EQ (AnalysisRequests::songNameFromObjectKey ("plainkey"), "plainkey");

    // The length is rounded to two decimals, so 12.345 becomes 12.35. An empty selection (10.0 to
    // 10.0) yields 1.0, so the request does not carry a length of zero.
    EXPECT_DOUBLE_EQ (AnalysisRequests::roundedDuration (5.0, 25.0), 20.0);
    EXPECT_DOUBLE_EQ (AnalysisRequests::roundedDuration (0.0, 12.345), 12.35);
    EXPECT_DOUBLE_EQ (AnalysisRequests::roundedDuration (10.0, 10.0), 1.0);

    // The song name has to stay one path segment. A slash in it becomes %2F and "?", "#" and "&"
    // are escaped too, otherwise the name could change the path or start a query. A space is
    // written as %20, not as a plus sign.
    EXPECT_EQ (AnalysisRequests::downloadAddress ("https://s", "My Song 01"), "https://s/download/My%20Song%2001");
    EXPECT_EQ (AnalysisRequests::downloadAddress ("https://s", "a/../b?c#d&e"),
               "https://s/download/a%2F..%2Fb%3Fc%23d%26e");
    // Letters outside ASCII are escaped byte by byte from their UTF-8 form, so the single letter é
    // turns into the two escapes C3 and A9.
    EXPECT_EQ (AnalysisRequests::downloadAddress ("https://s", juce::String::fromUTF8 (u8"Caf\u00e9")),
               "https://s/download/Caf%C3%A9");

    // 30000 samples at 1000 Hz are 30 s. Starting 0.1 s in and ending 0.2 s early still counts as
    // the whole song; starting 0.11 s in no longer does.
    EXPECT_TRUE (AnalysisRequests::isWholeSong (0.1, 29.8, 30 * 1000, 1000.0));
    EXPECT_FALSE (AnalysisRequests::isWholeSong (0.11, 29.8, 30 * 1000, 1000.0));

    // Seconds become samples and are then held inside the audio. 2.0 s at 1000 Hz is sample 2000,
    // and the end at 9000 is cut to 5000, which leaves 3000 samples.
    const auto pastEnd = AnalysisRequests::selectionRange (1000.0, 5000, 2.0, 9.0);
    EXPECT_EQ (pastEnd.start, 2000);
    EXPECT_EQ (pastEnd.count, 3000);
    // A start past the end is pulled back to the last sample, 4999, with a count of 1. Callers
    // therefore get a range they can read here too, not an empty or negative one.
    const auto startBeyond = AnalysisRequests::selectionRange (1000.0, 5000, 7.0, 9.0);
    EXPECT_EQ (startBeyond.start, 4999);
    EXPECT_EQ (startBeyond.count, 1);

    // An answer that is not JSON gives a ticket with an empty address, so the caller has to test
    // the fields and cannot count on an error from the parser.
    const auto ticket = AnalysisRequests::parseTicket ("not json");
    EXPECT_TRUE (ticket.uploadUrl.isEmpty());
}

TEST (AnalysisRequests, BodiesKeepKeyOrder)
{
    const auto body = juce::JSON::parse (AnalysisRequests::processBody ("k", "FULL_MIX", 5.0, 25.004, true, false));
    // JUCE keeps the properties of a parsed object in the order in which they were read, so this
    // list shows the order of the keys in the text that is sent.
    juce::StringArray keys;
    for (const auto& p : body.getDynamicObject()->getProperties())
        keys.add (p.name.toString());
    EXPECT_EQ (keys.joinIntoString (","),
               "r2_object_key,mode,trim_start,trim_end,is_pre_trimmed,is_whole_song,duration");
    // 25.004 - 5.0 is 20.004, which the rounding to two decimals brings to 20.0.
    EXPECT_DOUBLE_EQ ((double) body["duration"], 20.0);
    // The flag has to go out as a JSON true or false. A 1 would convert to the same value and
    // still be a different type for the reader.
    EXPECT_TRUE (body["is_pre_trimmed"].isBool());
}

TEST (AddressPolicy, OnlyHttpsOutsideLoopback)
{
    struct Row
    {
        const char* address;
        bool service;
        bool browser;
    };
    const Row rows[] = {
        { "https://api.example.com/x", true, true },
        { "http://api.example.com/x", false, false },
        { "http://127.0.0.1:8765", true, false },
        { "http://localhost:1/x", true, false },
        { "http://[::1]:80/", true, false },
        { "http://127.0.0.1.evil.com/", false, false },
        { "http://user@127.0.0.1/", false, false },
        { "file:///etc/passwd", false, false },
        { "ftp://example.com/f", false, false },
        { "javascript:alert(1)", false, false },
        { "", false, false },
        { "https://", false, false },
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ (AddressPolicy::isPermittedServiceAddress (row.address), row.service) << row.address;
        EXPECT_EQ (AddressPolicy::isSafeBrowserLink (row.address), row.browser) << row.address;
    }
}

TEST (UpdateCheck, VersionsCompareAsNumbers)
{
    struct Row
    {
        const char* a;
        const char* b;
        int expected;
    };
    // The parts are compared as numbers, so 1.10.0 is newer than 1.9.9 although it sorts first as
    // text. Missing parts count as zero ("1.0" equals "1.0.0"), spaces around the text are
    // dropped, and a suffix such as "-beta" makes no difference. The result is exactly -1, 0 or 1.
    const Row rows[] = {
        { "1.0.0", "1.0.0", 0 },  { " 1.0.0 ", "1.0.0", 0 }, { "1.0", "1.0.0", 0 }, { "1.0.1", "1.0.0", 1 },
        { "1.10.0", "1.9.9", 1 }, { "0.9.9", "1.0.0", -1 },  { "2", "1.99.99", 1 }, { "1.0.0-beta", "1.0.0", 0 },
    };
    for (const auto& row : rows)
        EXPECT_EQ (UpdateCheck::compareVersions (row.a, row.b), row.expected) << row.a << " vs " << row.b;
}

TEST (UpdateCheck, DocumentIsReadWithDefaults)
{
    // Addresses to fall back on. The first of them is what the rows below expect whenever the
    // document has no usable address for the release notes.
    const UpdateDefaults pages{ "https://z/updates", "https://z/downloads", "https://z/offers" };
    struct Row
    {
        bool opened;
        int status;
        const char* body;
        bool ok;
        bool update;
        const char* latest;
        const char* notes;
    };
    // The running version is 1.0.0 in each row. A 200 with an unreadable or partial body is still
    // ok and reports the running version as the latest, so a bad document does not announce an
    // update. With another status the body is ignored: the 503 row offers 9.9.9 and still ends
    // with 1.0.0. A blank address or one with the file scheme is replaced by the default page.
    const Row rows[] = {
        { true, 200, R"({"latest_version":" 1.0.0 "})", true, false, "1.0.0", "https://z/updates" },
        { true, 200, R"({"latest_version":"1.0.1","release_notes_url":"https://r/n"})", true, true, "1.0.1",
          "https://r/n" },
        { true, 200, R"({"latest_version":"0.9.0"})", true, false, "0.9.0", "https://z/updates" },
        { true, 200, R"({"summary":"x"})", true, false, "1.0.0", "https://z/updates" },
        { true, 200, R"({"release_notes_url":"   "})", true, false, "1.0.0", "https://z/updates" },
        { true, 200, R"({"release_notes_url":"file:///etc/passwd"})", true, false, "1.0.0", "https://z/updates" },
        { true, 200, "not json", true, false, "1.0.0", "https://z/updates" },
        { true, 503, R"({"latest_version":"9.9.9"})", false, false, "1.0.0", "https://z/updates" },
        { false, 0, "", false, false, "1.0.0", "https://z/updates" },
    };
    for (const auto& row : rows)
    {
        const auto info = UpdateCheck::interpret (row.opened, row.status, row.body, "1.0.0", pages);
        EXPECT_EQ (info.ok, row.ok) << row.body;
        EXPECT_EQ (info.updateAvailable, row.update) << row.body;
        EXPECT_EQ (info.latestVersion, juce::String (row.latest)) << row.body;
        EXPECT_EQ (info.releaseNotesUrl, juce::String (row.notes)) << row.body;
    }
}

TEST (StatusResultInterpreter, FailedPollsEndTheAnalysisAtTheLimit)
{
    StatusPollResult failed;
    failed.status = 502;
    StatusPollResult progress;
    progress.status = 200;
    progress.body = R"({"progress":0.5,"message":"Separating"})";

    // The caller owns the count of failed polls, and interpret changes it through the argument.
    // The same variable has to be passed to successive calls, or the limit would not be reached.
    int failures = 0;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (StatusResultInterpreter::interpret (failed, failures, 5).action,
                   StatusDecision::Action::keepPolling);
    // One good answer sets the count back to 0, so the limit applies to failures in a row. Without
    // the reset, the very next failure would be the fifth and end the analysis.
    const auto shown = StatusResultInterpreter::interpret (progress, failures, 5);
    EXPECT_EQ (shown.action, StatusDecision::Action::showProgress);
    EXPECT_EQ (shown.statusText, "Separating");
    EXPECT_EQ (failures, 0);

    for (int i = 0; i < 4; ++i)
        StatusResultInterpreter::interpret (failed, failures, 5);
    const auto fifth = StatusResultInterpreter::interpret (failed, failures, 5);
    // ASSERT stops here for another action, as the error read on the next line is expected along
    // with a report.
    ASSERT_EQ (fifth.action, StatusDecision::Action::report);
    EXPECT_EQ (fifth.error->code, "ZORVEL-502-POLL");

    // A body that is not a status object (a proxy's page, an answer cut short, a list)
    // is a failed poll like any other.
    for (const auto* body : { "<html>", "{\"progress\": 0.5, \"mess", "[0.5]" })
    {
        SCOPED_TRACE (body);
        StatusPollResult unreadable;
        unreadable.status = 200;
        unreadable.body = body;
        // Starting at 3 keeps the loop short: the first unreadable answer brings the count to 4
        // and polling goes on, the second reaches the limit of 5.
        failures = 3;
        EXPECT_EQ (StatusResultInterpreter::interpret (unreadable, failures, 5).action,
                   StatusDecision::Action::keepPolling);
        EXPECT_EQ (failures, 4);
        const auto limit = StatusResultInterpreter::interpret (unreadable, failures, 5);
        ASSERT_EQ (limit.action, StatusDecision::Action::report);
        // The code carries the HTTP status, which is 200 here although the poll counts as failed.
        EXPECT_EQ (limit.error->code, "ZORVEL-200-POLL");
        EXPECT_EQ (limit.error->title, "Status check failed");
    }
}

TEST (StatusResultInterpreter, SongTitleDropsTheServicePrefix)
{
    // The prefix is exactly eight hexadecimal digits of either case and an underscore. Seven
    // digits, or a "z" among the eight, leave the name as it is, so that a user's own title with
    // an underscore is not cut.
    EXPECT_EQ (StatusResultInterpreter::songTitle ({}, "0a1B2c3D_My Track"), "My Track");
    EXPECT_EQ (StatusResultInterpreter::songTitle ({}, "0a1B2c3_X"), "0a1B2c3_X");
    EXPECT_EQ (StatusResultInterpreter::songTitle ({}, "zz1B2c3D_X"), "zz1B2c3D_X");
    // The arguments are start, now and limit. Exactly 600000 ms is still in time and one more is
    // too late. A start of 0 means that the clock has not started, so no amount of time counts as
    // too long.
    EXPECT_TRUE (StatusResultInterpreter::pollingTimedOut (1000, 1000 + 600001, 600000));
    EXPECT_FALSE (StatusResultInterpreter::pollingTimedOut (1000, 1000 + 600000, 600000));
    EXPECT_FALSE (StatusResultInterpreter::pollingTimedOut (0, 99999999, 600000));
}
}
