// Workers of the analysis road: staleness, posting, compression fallback, folder completion.
#include <support/FifoFixture.h>
#include <support/LocalService.h>
#include <cloud/AnalysisUploadJob.h>
#include <cloud/CloudJobGroup.h>
#include <cloud/AnalysisJobToken.h>
#include <core/MessagePoster.h>
#include <cloud/PrivateTempFolders.h>
#include <cloud/StatusPollJob.h>
#include <gtest/gtest.h>
#include <support/TestAudio.h>
#include <support/TestSandbox.h>
#include <sys/stat.h>

namespace
{
// Writes a short test take with a hit at 0.25 s and then twice a second: 12 s give 24 hits, the
// last at 11.75 s.
juce::File writeHits (const TestSandbox& sandbox, const juce::String& name, double seconds)
{
    std::vector<double> times;
    for (double t = 0.25; t < seconds; t += 0.5)
        times.push_back (t);
    const auto file = sandbox.file (name);
    EXPECT_TRUE (TestAudio::write (file, TestAudio::hits (times, seconds, 22050.0), 22050.0, 16));
    return file;
}

// Counts the files directly in the cache folder. The folder is shared by the tests of this program
// and is not part of a sandbox, so a test that leaves a file there can upset the count in another
// one.
int cacheFileCount()
{
    return PrivateTempFolders::cacheFolder().getNumberOfChildFiles (juce::File::findFiles);
}

TEST (CloudJobsThreaded, RestartDuringUploadMakesTheOldJobDeleteItsFlacAndGoQuiet)
{
    TestSandbox sandbox;
    LocalService service (sandbox.file ("service"));
    ASSERT_TRUE (service.isRunning());
    // Holding back the answer to the upload for 1500 ms leaves time to advance the token while the
    // job is still in the middle of it.
    service.setScenario (R"({"stall_ms": {"upload": 1500}})");
    const auto source = writeHits (sandbox, "Take.wav", 12.0);

    auto token = std::make_shared<AnalysisJobToken>();
    const auto generation = token->advance();
    // The job posts from its own thread while the test reads the list, so both sides take this
    // lock.
    std::mutex lock;
    juce::Array<UploadJobEvent::Kind> seen;
    juce::WaitableEvent ended;

    // The callback refers to locals of this test, so the test has to wait for the job's end before
    // it leaves the scope.
    AnalysisUploadJob job ({ source.getFullPathName(), "FULL_MIX", service.config(), 0.5, 11.5, {} }, token, generation,
                           [&] (const UploadJobEvent& e)
                           {
                               std::lock_guard<std::mutex> g (lock);
                               seen.add (e.kind);
                           });
    ASSERT_TRUE (CloudJobGroup::shared().launch (
        [&]
        {
            job.run();
            ended.signal();
        }));

    // Wait until the upload has begun, then start "another analysis".
    for (int i = 0; i < 2000 && service.requestsTo ("/upload/").isEmpty(); ++i)
        juce::Thread::sleep (5);
    {
        // The inner block gives the lock back before the wait below. If the test kept it, a job
        // that still posted something would block on it and not end.
        std::lock_guard<std::mutex> g (lock);
        ASSERT_TRUE (seen.contains (UploadJobEvent::Kind::uploadStarted));
    }
    // This is all a new analysis does to the old job: the token moves on, and the job finds its
    // own generation outdated.
    token->advance();
    ASSERT_TRUE (ended.wait (20000));

    std::lock_guard<std::mutex> g (lock);
    EXPECT_EQ (seen.getLast(), UploadJobEvent::Kind::uploadStarted) << "nothing is posted once stale";
    EXPECT_EQ (cacheFileCount(), 0);
    // The old job must also stop between its requests: the upload was sent, but the service is not
    // asked to process it.
    EXPECT_TRUE (service.requestsTo ("/process").isEmpty());
}

TEST (CloudJobsThreaded, RestartDuringDownloadDeletesTheArchiveAndPostsNothing)
{
    TestSandbox sandbox;
    LocalService service (sandbox.file ("service"));
    ASSERT_TRUE (service.isRunning());
    const auto library = sandbox.file ("Library");
    // The folder is made beforehand, so that the count of zero further down speaks of an empty
    // folder and not of a missing one.
    library.getChildFile ("Full_Mixes").createDirectory();
    const auto source = writeHits (sandbox, "Take.wav", 12.0);

    auto token = std::make_shared<AnalysisJobToken>();
    auto generation = token->advance();
    juce::String songName, uploaded;
    AnalysisUploadJob upload ({ source.getFullPathName(), "FULL_MIX", service.config(), 0.5, 11.5, {} }, token,
                              generation,
                              [&] (const UploadJobEvent& e)
                              {
                                  if (e.kind == UploadJobEvent::Kind::processResult)
                                      songName = e.text;
                                  if (e.kind == UploadJobEvent::Kind::uploadStarted)
                                      uploaded = e.text;
                              });
    // Runs on the test's own thread, so the two strings are filled when it returns and need no
    // lock.
    upload.run();
    ASSERT_TRUE (songName.isNotEmpty());

    // Set after the upload so that the upload runs at normal speed. The first status answer is
    // already complete, which sends the poll job straight to the download, and that one is
    // stalled.
    service.setScenario (R"({"status_sequence": [{"complete": true}], "stall_ms": {"download": 1500}})");
    // Atomic because the callback runs on the thread of the poll job.
    std::atomic<int> posted{ 0 };
    juce::WaitableEvent ended;
    StatusPollJob poll ({ service.config(), songName, library, source.getFullPathName(), uploaded }, token, generation,
                        [&posted] (const StatusPollResult&) { ++posted; });
    ASSERT_TRUE (CloudJobGroup::shared().launch (
        [&]
        {
            poll.run();
            ended.signal();
        }));

    // Waits at most 2000 times 5 ms, about 10 s, until the download has been asked for. Advancing
    // the token earlier would stop the job before there was an archive to delete.
    for (int i = 0; i < 2000 && service.requestsTo ("/download/").isEmpty(); ++i)
        juce::Thread::sleep (5);
    token->advance();
    ASSERT_TRUE (ended.wait (20000));

    EXPECT_EQ (posted.load(), 0);
    EXPECT_EQ (library.getChildFile ("Full_Mixes").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    int archives = 0;
    // Looks for archives alone: the upload's own copy may still be in the folder, as the upload
    // ended normally.
    for (const auto& f : PrivateTempFolders::cacheFolder().findChildFiles (juce::File::findFiles, false, "*.zip"))
        archives += f.exists() ? 1 : 0;
    EXPECT_EQ (archives, 0);
    // The copy lies outside the sandbox, so it has to be removed here or it would stay in the
    // shared cache folder.
    juce::File (uploaded).deleteFile();
}

TEST (CloudJobs, UndecodableSourceIsUploadedWholeAndKept)
{
    TestSandbox sandbox;
    LocalService service (sandbox.file ("service"));
    ASSERT_TRUE (service.isRunning());
    const auto source = sandbox.file ("Notes.wav");
    // The name says audio but the content cannot be decoded, so no compressed copy can be made and
    // the job falls back to the original file.
    source.replaceWithText ("this is not audio");

    auto token = std::make_shared<AnalysisJobToken>();
    const auto generation = token->advance();
    juce::Array<UploadJobEvent> events;
    AnalysisUploadJob job ({ source.getFullPathName(), "DRUMS_ONLY", service.config(), 1.0, 12.0, {} }, token,
                           generation, [&] (const UploadJobEvent& e) { events.add (e); });
    job.run();

    const auto upload = service.requestsTo ("/upload/");
    ASSERT_EQ (upload.size(), 1);
    EXPECT_EQ (upload[0]["headers"]["content-type"].toString(), "application/octet-stream");
    EXPECT_EQ ((int) upload[0]["body_size"], (int) source.getSize());
    const auto process = juce::JSON::parse (service.requestsTo ("/process")[0]["body"].toString());
    // Since the whole file was sent, the service has to cut it. The flag is therefore false and
    // trim_start keeps the user's 1.0.
    EXPECT_FALSE ((bool) process["is_pre_trimmed"]);
    EXPECT_FALSE ((bool) process["is_whole_song"]);
    EXPECT_DOUBLE_EQ ((double) process["trim_start"], 1.0);
    EXPECT_EQ (process["mode"].toString(), "DRUMS_ONLY");

    ASSERT_FALSE (events.isEmpty());
    EXPECT_EQ (events.getLast().kind, UploadJobEvent::Kind::processResult);
    // The service refuses this content with 422. The refusal still arrives as a process result, so
    // a handler must look at the status and not just at the kind.
    EXPECT_EQ (events.getLast().status, 422);
    bool recordedSource = false;
    // The job reports the user's own path as the uploaded file. Whoever cleans up afterwards must
    // therefore ask isOwnCacheFile first, which says no for it below.
    for (const auto& e : events)
        recordedSource =
            recordedSource || (e.kind == UploadJobEvent::Kind::uploadStarted && e.text == source.getFullPathName());
    EXPECT_TRUE (recordedSource);
    EXPECT_FALSE (PrivateTempFolders::isOwnCacheFile (source));
    EXPECT_TRUE (source.existsAsFile());
}

TEST (CloudJobs, AFifoChosenAsTheSourceEndsTheUploadAtOnceWithNothingSent)
{
    TestSandbox sandbox;
    LocalService service (sandbox.file ("service"));
    ASSERT_TRUE (service.isRunning());
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so a job that
    // simply opened its source could hang here.
    FifoFixture fifo (sandbox.file ("Song.wav"));
    ASSERT_TRUE (fifo.ok());

    auto token = std::make_shared<AnalysisJobToken>();
    const auto generation = token->advance();
    juce::Array<UploadJobEvent> events;
    AnalysisUploadJob job ({ fifo.getFile().getFullPathName(), "DRUMS_ONLY", service.config(), 1.0, 12.0, {} }, token,
                           generation, [&] (const UploadJobEvent& e) { events.add (e); });
    // The time limit turns a hanging job into a failed test, where a direct call to run might not
    // return.
    EXPECT_TRUE (fifo.returnsWithin (std::chrono::seconds (20), [&] { job.run(); }));

    EXPECT_TRUE (service.requestsTo ("/upload/").isEmpty());
    ASSERT_FALSE (events.isEmpty());
    // The job ends with a failure event, so the session hears of it and is not left waiting for an
    // upload.
    EXPECT_EQ (events.getLast().kind, UploadJobEvent::Kind::uploadFailed);
}

TEST (CloudJobs, PostedResultsOfAStaleOrClosedJobAreDropped)
{
    auto token = std::make_shared<AnalysisJobToken>();
    const auto generation = token->advance();
    int handled = 0;
    // The returned function just queues the value; the handler runs from the message loop. This is
    // why each check below first lets the loop run for 50 ms.
    const auto post =
        MessagePoster::forGeneration<int> (token, generation, [&handled] (const int& v) { handled += v; });

    post (1);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (handled, 1);

    // Posted while the generation is still valid and outdated before it is delivered. The total
    // stays at 1 and does not become 11, so validity has to be tested on delivery and not just on
    // posting.
    post (10);
    token->advance();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (handled, 1);

    // This variant is given no generation. The value is dropped because the token is marked as
    // gone before the loop runs; otherwise the total would be 101.
    const auto alive = MessagePoster::whileAlive<int> (token, [&handled] (const int& v) { handled += v; });
    alive (100);
    token->markGone();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (handled, 1);
}

TEST (CloudJobs, TrackFolderCompletionKeepsAnExistingCopyAndWritesTags)
{
    TestSandbox sandbox;
    const auto track = sandbox.file ("Full_Mixes/Song/Track");
    track.createDirectory();
    const auto data = track.getChildFile ("analysis_data.json");
    data.replaceWithText (R"({"bpm": 120.0})");

    struct Row
    {
        AudioTags tags;
        const char* artist;
        const char* album;
        bool rewritten;
    };
    // An empty album is filled from the fourth tag, so "2004" becomes the album, while "1999" is
    // not used because "Record" is there. The third tag alone gives neither artist nor album, and
    // the file is then left untouched.
    const Row rows[] = {
        { { "Band", "Record", "", "1999" }, "Band", "Record", true },
        { { "", "", "", "2004" }, "", "2004", true },
        { { "", "", "Title only", "" }, "", "", false },
    };
    for (const auto& row : rows)
    {
        // Puts back the plain document, as a row would otherwise see the tags that the row before
        // it wrote.
        data.replaceWithText (R"({"bpm": 120.0})");
        auto parsed = juce::JSON::parse (data);
        StatusPollJob::writeTagsInto (data, parsed, row.tags);
        const auto text = data.loadFileAsString();
        const auto reread = juce::JSON::parse (text);
        EXPECT_EQ (reread["artist"].toString(), juce::String (row.artist));
        EXPECT_EQ (reread["album"].toString(), juce::String (row.album));
        // The starting text is a single line without a line break. A CR LF in the file can
        // therefore come just from JUCE writing it again, which makes it the sign of a rewrite.
        EXPECT_EQ (text.contains ("\r\n"), row.rewritten);
        EXPECT_DOUBLE_EQ ((double) reread["bpm"], 120.0);
    }

    const auto source = writeHits (sandbox, "Take.wav", 2.0);
    // Has the source's name with the upload's extension, so it stands where the uploaded copy
    // would go. Its content must survive the completion.
    const auto existing = track.getChildFile ("Take.flac");
    existing.replaceWithText ("already here");
    const auto uploaded = sandbox.file ("upload.flac");
    uploaded.replaceWithText ("uploaded");
    StatusPollJob::completeTrackFolder (track, source, uploaded);
    EXPECT_EQ (existing.loadFileAsString(), "already here");
}

TEST (PrivateTempFolders, CacheLivesInAFolderOnlyTheUserMayEnter)
{
    const auto root = PrivateTempFolders::root();
    ASSERT_NE (root, juce::File());
    // Loosen it: asking again makes it private again.
    ::chmod (root.getFullPathName().toRawUTF8(), 0777);
    // Asking for the folder is also what repairs it: the loosened mode of the parent must be back
    // to private after this call.
    const auto cache = PrivateTempFolders::cacheFolder();
    ASSERT_TRUE (cache.isDirectory());
    EXPECT_EQ (cache.getFileName(), "ZORVEL_Cache");
    EXPECT_EQ (cache.getParentDirectory(), root);
    for (const auto& folder : { root, cache, PrivateTempFolders::stagingFolder() })
    {
        // The word struct is needed because a function of the same name hides the type.
        struct stat info
        {
        };
        // lstat looks at the entry itself and does not follow a link, so a link to some private
        // folder would not pass for the folder.
        ASSERT_EQ (::lstat (folder.getFullPathName().toRawUTF8(), &info), 0);
        // The mask drops the bits for the file type and keeps the permissions; 0700 means that the
        // owner alone may read, write and enter.
        EXPECT_EQ (info.st_mode & 0777, 0700u) << folder.getFullPathName();
    }

    const auto file = PrivateTempFolders::newCacheFile (".flac");
    // 32 hexadecimal digits are 128 bits, so two uploads at the same time do not realistically get
    // the same name.
    EXPECT_EQ (file.getFileNameWithoutExtension().length(), 32);
    EXPECT_TRUE (file.getFileNameWithoutExtension().containsOnly ("0123456789abcdef"));
}

TEST (PrivateTempFolders, OnlyFilesInTheRealCacheFolderCountAsTheProgramsOwn)
{
    TestSandbox sandbox;
    // The user's own source file in some folder that happens to carry the same name.
    const auto lookalike = sandbox.file ("Music/ZORVEL_Cache/My Song.wav");
    lookalike.getParentDirectory().createDirectory();
    lookalike.replaceWithText ("the user's audio");
    const auto own = PrivateTempFolders::newCacheFile (".flac");
    own.replaceWithText ("upload copy");
    const auto nested = PrivateTempFolders::cacheFolder().getChildFile ("sub/x.flac");
    nested.getParentDirectory().createDirectory();
    nested.replaceWithText ("deeper");

    struct Case
    {
        juce::File file;
        bool own;
    };
    // The full location decides, not the folder's name: the lookalike sits in a folder called
    // ZORVEL_Cache and is still the user's. A path in the real folder without a file behind it
    // does not count either. The answer decides over deletion, so a wrong yes would cost the user
    // a file.
    const Case cases[] = {
        { lookalike, false },
        { own, true },
        { nested, false },   // only directly inside
        { PrivateTempFolders::cacheFolder().getChildFile ("gone.flac"), false },
        { PrivateTempFolders::cacheFolder(), false },   // the folder itself
    };
    for (const auto& c : cases)
        EXPECT_EQ (PrivateTempFolders::isOwnCacheFile (c.file), c.own) << c.file.getFullPathName();
    // These two lie in the shared cache folder and not in the sandbox, so they have to be removed
    // by hand.
    own.deleteFile();
    nested.getParentDirectory().deleteRecursively();
}

TEST (PrivateTempFolders, ALinkInPlaceOfThePrivateFolderIsNotUsed)
{
    TestSandbox sandbox;
    // Read before it is changed, because the environment belongs to the whole process and later
    // tests use it as well.
    const auto previous = juce::SystemStats::getEnvironmentVariable ("TMPDIR", {});
    const auto temp = sandbox.file ("tmp");
    temp.createDirectory();
    sandbox.file ("elsewhere").createDirectory();
    // Moves the temporary folder into the sandbox, so the link can be planted without touching the
    // real private folder.
    setenv ("TMPDIR", temp.getFullPathName().toRawUTF8(), 1);
    // The link has the name that the private root would have for this user, and it points to a
    // folder that exists, so simply following it would work.
    sandbox.file ("elsewhere")
        .createSymbolicLink (temp.getChildFile ("ZORVEL-" + juce::String ((int) ::getuid())), true);

    // An empty File is the sign of refusal, and callers have to check for it. EXPECT is used here
    // so that a failure does not leave the test before the environment is set again below.
    EXPECT_EQ (PrivateTempFolders::cacheFolder(), juce::File());
    EXPECT_EQ (PrivateTempFolders::newCacheFile (".zip"), juce::File());
    // Nothing may have been created through the link, not even a subfolder.
    EXPECT_EQ (sandbox.file ("elsewhere").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    setenv ("TMPDIR", previous.toRawUTF8(), 1);
}
}
