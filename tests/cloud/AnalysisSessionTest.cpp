// The analysis session as the editor drives it: reports of old generations are ignored, one
// poll at a time paced by the interval, the time limit, errors and cancelling.
#include <cloud/AnalysisSession.h>
#include <cloud/PrivateTempFolders.h>
#include <gtest/gtest.h>
#include <support/TestAudio.h>
#include <support/TestSandbox.h>

namespace
{
// Stands in for the real jobs: it notes each launch and runs nothing. The tests then play the
// job's part and hand the reports to the session with the noted generation.
struct FakeDriver
{
    struct Launch
    {
        long long generation;
        juce::String song;
    };
    std::vector<Launch> uploads, polls;

    // The lambdas keep a pointer to this object, so it must not move or go away while a session
    // still holds the driver.
    AnalysisSession::Driver driver()
    {
        AnalysisSession::Driver d;
        d.launchUpload = [this] (const AnalysisUploadJob::Inputs&, AnalysisJobTokenPtr, long long g) {
            uploads.push_back ({ g, {} });
        };
        d.launchPoll = [this] (const StatusPollJob::Inputs& in, AnalysisJobTokenPtr, long long g) {
            polls.push_back ({ g, in.songName });
        };
        return d;
    }
};

struct SessionFixture : ::testing::Test
{
    TestSandbox sandbox;
    juce::File source = sandbox.file ("Song.wav");
    // Declared before the session on purpose. Members are built in this order and destroyed in
    // reverse, so the driver's target exists for the session's whole life.
    FakeDriver fake;
    AnalysisSession session{ fake.driver() };

    AnalysisSession::Inputs inputs (double start, double end)
    {
        AnalysisSession::Inputs in;
        in.sourceFile = source;
        in.trimStart = start;
        in.trimEnd = end;
        in.service = ServiceConfig::make ("http://127.0.0.1:1");
        in.libraryRoot = sandbox.file ("Library");
        return in;
    }

    void SetUp() override
    {
        ASSERT_TRUE (TestAudio::write (source, TestAudio::hits ({ 1.0, 2.0 }, 30.0, 44100.0), 44100.0, 16));
    }

    // Runs the session up to polling: upload accepted by the service.
    long long startPolling (const juce::String& uploadedPath = {})
    {
        // EXPECT is used because gtest's ASSERT needs a function that returns void. An empty
        // result of start means that the selection was accepted.
        EXPECT_FALSE (session.start (inputs (0.0, 20.0), 30.0, 1000).has_value());
        const auto g = fake.uploads.back().generation;
        session.onUploadEvent (g, { UploadJobEvent::Kind::songName, 0, "abcd1234_Song" });
        // Tells the session which file is being uploaded. That path is what it later looks at when
        // it decides whether there is a copy to delete.
        if (uploadedPath.isNotEmpty())
            session.onUploadEvent (g, { UploadJobEvent::Kind::uploadStarted, 0, uploadedPath });
        // The accepted process request, status 200, is what moves the session from uploading to
        // polling.
        session.onUploadEvent (g, { UploadJobEvent::Kind::processResult, 200, "abcd1234_Song" });
        EXPECT_EQ (session.getState(), AnalysisSession::State::polling);
        return g;
    }

    static StatusPollResult answer (int status, const juce::String& body)
    {
        StatusPollResult r;
        r.status = status;
        r.body = body;
        return r;
    }
};
}

TEST_F (SessionFixture, RejectedSelectionSendsNothing)
{
    // 5 s is below the shortest allowed selection, so the error is returned at once and no upload
    // is launched.
    const auto error = session.start (inputs (0.0, 5.0), 30.0, 0);
    ASSERT_TRUE (error.has_value());
    EXPECT_EQ (error->code, juce::String ("ZORVEL-400-MINLEN"));
    EXPECT_EQ (session.getState(), AnalysisSession::State::failed);
    EXPECT_TRUE (fake.uploads.empty());
}

TEST_F (SessionFixture, PollsOneAtATimeAtTheIntervalAndIgnoresStaleReports)
{
    const auto g = startPolling();

    session.tick (10000);   // first tick starts the clock and polls
    ASSERT_EQ (fake.polls.size(), 1u);
    EXPECT_EQ (fake.polls[0].song, juce::String ("abcd1234_Song"));
    session.tick (12000);   // one in flight: no second poll
    EXPECT_EQ (fake.polls.size(), 1u);

    // The answer carries the generation before the current one. It must change neither the
    // progress nor the in-flight mark, or a second poll could start beside the running one.
    session.onPollResult (g - 1, answer (200, R"({"progress": 0.9})"));   // an older job's answer
    EXPECT_TRUE (session.isPollInFlight());
    session.onPollResult (g, answer (200, R"({"progress": 0.4})"));
    EXPECT_FALSE (session.isPollInFlight());
    EXPECT_FLOAT_EQ (session.getProgress(), 0.4f);

    session.tick (12500);   // 2.5 s after the last poll
    EXPECT_EQ (fake.polls.size(), 2u);
    session.onPollResult (g, answer (200, R"({"progress": 0.5})"));
    session.tick (12900);   // 400 ms after the last poll: wait
    EXPECT_EQ (fake.polls.size(), 2u);
    // The last poll went out at 12500, so this is 1100 ms later and the next one is due. The
    // interval runs from the launch of a poll, not from its answer.
    session.tick (13600);
    EXPECT_EQ (fake.polls.size(), 3u);
}

TEST_F (SessionFixture, PollingLongerThanTheLimitEndsWithTheTimeOut)
{
    startPolling();
    session.tick (1000);
    // The clock started at the first tick, 1000, so this is one millisecond over the limit. The
    // poll from that tick is still unanswered, which shows that a hanging poll does not hold back
    // the time-out.
    session.tick (1000 + 600001);
    EXPECT_EQ (session.getState(), AnalysisSession::State::failed);
    ASSERT_TRUE (session.getError().has_value());
    EXPECT_EQ (session.getError()->code, juce::String ("ZORVEL-408-TIMEOUT"));
}

TEST_F (SessionFixture, FailureAndCancelMakeRunningJobsStaleAndDeleteOnlyTheOwnUploadCopy)
{
    // The copy has to come from newCacheFile: a file elsewhere would not count as the program's
    // own and would be left alone.
    const auto copy = PrivateTempFolders::newCacheFile (".flac");
    ASSERT_TRUE (copy.replaceWithText ("flac"));
    const auto g = startPolling (copy.getFullPathName());

    session.cancel();
    EXPECT_EQ (session.getState(), AnalysisSession::State::idle);
    EXPECT_FALSE (copy.existsAsFile());
    // Cancelling raises the generation, and this is what makes the late answer below stale.
    EXPECT_GT (session.getGeneration(), g);
    session.onPollResult (g, answer (200, R"({"progress": 1.0})"));   // late answer of the cancelled job
    EXPECT_EQ (session.getState(), AnalysisSession::State::idle);

    // The user's own file, uploaded whole when compression failed, is never deleted.
    startPolling (source.getFullPathName());
    session.fail (AnalysisErrors::pollTimeLimit());
    EXPECT_TRUE (source.existsAsFile());
}

TEST_F (SessionFixture, AFailedRequestEndsTheUploadWithItsRow)
{
    EXPECT_FALSE (session.start (inputs (0.0, 20.0), 30.0, 0).has_value());
    const auto g = fake.uploads.back().generation;
    // The event has no text, just the status, from which the session picks the row of the ticket
    // errors.
    session.onUploadEvent (g, { UploadJobEvent::Kind::ticketFailed, 503 });
    EXPECT_EQ (session.getState(), AnalysisSession::State::failed);
    EXPECT_EQ (session.getError()->code, juce::String ("ZORVEL-503-BUSY"));
    // A progress of -1 goes with the failed state, so readers must not treat the value as a plain
    // fraction from 0 to 1.
    EXPECT_EQ (session.getProgress(), -1.0f);
}
