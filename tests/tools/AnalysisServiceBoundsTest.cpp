// The local analysis service under load it must survive: uploads that decode to more than
// it can hold, jobs that are never collected, and clients that hold connections open
// without ever sending a whole request.
#include "support/LocalService.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include <cloud/HttpExchange.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
HttpResponse request (const juce::String& method, const juce::String& address, const juce::String& body = {},
                      const juce::String& contentType = "application/json", int timeoutMs = 10000)
{
    HttpRequest r;
    r.method = method;
    r.address = address;
    r.timeoutMs = timeoutMs;
    r.deadlineMs = timeoutMs + 1000;
    if (method != "GET")
    {
        r.headers = "Content-Type: " + contentType + "\r\n";
        r.body.append (body.toRawUTF8(), body.getNumBytesAsUTF8());
        r.sendBody = true;
    }
    return performHttpRequest (r);
}

HttpResponse put (const juce::String& address, const juce::MemoryBlock& bytes)
{
    HttpRequest r;
    r.method = "PUT";
    r.address = address;
    r.headers = "Content-Type: application/octet-stream\r\n";
    r.body = bytes;
    r.sendBody = true;
    r.timeoutMs = 20000;
    r.deadlineMs = 30000;
    return performHttpRequest (r);
}

struct Ticket
{
    juce::String uploadUrl, key, id;
};

Ticket takeTicket (LocalService& service, const juce::String& fileName, double duration)
{
    const auto answer = request ("POST", service.baseUrl() + "/get_upload_url",
                                 "{\"filename\": \"" + fileName + "\", \"duration\": " + juce::String (duration) + "}");
    const auto parsed = juce::JSON::parse (answer.body);
    Ticket t;
    t.uploadUrl = parsed["upload_url"].toString();
    t.key = parsed["r2_object_key"].toString();
    t.id = t.uploadUrl.fromFirstOccurrenceOf ("/upload/", false, false).upToFirstOccurrenceOf ("?", false, false);
    return t;
}

HttpResponse process (LocalService& service, const Ticket& ticket, double duration)
{
    return request ("POST", service.baseUrl() + "/process",
                    "{\"r2_object_key\": \"" + ticket.key
                        + "\", \"mode\": \"FULL_MIX\", \"trim_start\": 0, \"trim_end\": " + juce::String (duration)
                        + ", \"is_pre_trimmed\": true, \"is_whole_song\": true, \"duration\": "
                        + juce::String (duration) + "}");
}

// The peak resident memory of the service process whose command line names dataFolder.
juce::int64 peakMemoryKb (const juce::File& dataFolder)
{
    for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false, "*"))
    {
        if (! entry.getFileName().containsOnly ("0123456789"))
            continue;
        // Files under /proc report no size: read them as streams.
        const auto readAll = [] (const juce::File& f)
        {
            std::ifstream in (f.getFullPathName().toStdString(), std::ios::binary);
            return std::string ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
        };
        const auto commandLine = readAll (entry.getChildFile ("cmdline"));
        juce::StringArray arguments;
        for (size_t from = 0; from < commandLine.size(); from = commandLine.find ('\0', from) + 1)
        {
            arguments.add (juce::String::fromUTF8 (commandLine.c_str() + from));
            if (commandLine.find ('\0', from) == std::string::npos)
                break;
        }
        if (! arguments.contains (dataFolder.getFullPathName()) || ! arguments[0].endsWith ("analysis-service"))
            continue;
        juce::StringArray lines;
        lines.addLines (juce::String (readAll (entry.getChildFile ("status"))));
        for (const auto& line : lines)
            if (line.startsWith ("VmHWM:"))
                return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    }
    return -1;
}

// --- A FLAC stream of silence, written frame by frame: tiny on disk, huge when decoded.

juce::uint8 crc8 (const juce::uint8* data, size_t size)
{
    juce::uint8 crc = 0;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int b = 0; b < 8; ++b)
            crc = (juce::uint8) ((crc & 0x80) != 0 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

juce::uint16 crc16 (const juce::uint8* data, size_t size)
{
    juce::uint16 crc = 0;
    for (size_t i = 0; i < size; ++i)
    {
        crc = (juce::uint16) (crc ^ (data[i] << 8));
        for (int b = 0; b < 8; ++b)
            crc = (juce::uint16) ((crc & 0x8000) != 0 ? (crc << 1) ^ 0x8005 : crc << 1);
    }
    return crc;
}

// channels x 16 bit at 8 kHz, frames blocks of 4096 samples of silence; declaredFrames goes
// into the header (0 = unknown length).
juce::MemoryBlock silentFlac (int channels, int blocks, juce::uint64 declaredFrames)
{
    constexpr int rate = 8000, blockSize = 4096;
    std::vector<juce::uint8> out{ 'f', 'L', 'a', 'C', 0x80, 0, 0, 34 };
    const auto put16 = [&out] (unsigned v)
    {
        out.push_back ((juce::uint8) (v >> 8));
        out.push_back ((juce::uint8) v);
    };
    const auto put24 = [&out] (unsigned v)
    {
        out.push_back ((juce::uint8) (v >> 16));
        out.push_back ((juce::uint8) (v >> 8));
        out.push_back ((juce::uint8) v);
    };
    put16 (blockSize);
    put16 (blockSize);
    put24 (0);
    put24 (0);
    const juce::uint64 packed = ((juce::uint64) rate << 44) | ((juce::uint64) (channels - 1) << 41)
        | ((juce::uint64) 15 << 36) | (declaredFrames & 0xFFFFFFFFFull);
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back ((juce::uint8) (packed >> shift));
    out.insert (out.end(), 16, 0);   // no MD5 signature

    for (int n = 0; n < blocks; ++n)
    {
        const auto start = out.size();
        out.push_back (0xFF);
        out.push_back (0xF8);                                               // fixed block size
        out.push_back (0xC4);                                               // 4096 samples, 8 kHz
        out.push_back ((juce::uint8) (((channels - 1) << 4) | (4 << 1)));   // independent channels, 16 bit
        if (n < 0x80)
            out.push_back ((juce::uint8) n);
        else
        {
            out.push_back ((juce::uint8) (0xC0 | (n >> 6)));
            out.push_back ((juce::uint8) (0x80 | (n & 0x3F)));
        }
        out.push_back (crc8 (out.data() + start, out.size() - start));
        for (int c = 0; c < channels; ++c)
        {
            out.push_back (0x00);   // a constant subframe
            put16 (0);              // of value 0
        }
        put16 (crc16 (out.data() + start, out.size() - start));
    }
    return juce::MemoryBlock (out.data(), out.size());
}

// A client socket on the service's port.
int connectTo (int port)
{
    const int fd = ::socket (AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons ((uint16_t) port);
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    if (fd >= 0 && ::connect (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0)
    {
        ::close (fd);
        return -1;
    }
    return fd;
}

// True once the other end has closed the connection.
bool closedByPeer (int fd)
{
    pollfd p{ fd, POLLIN, 0 };
    if (::poll (&p, 1, 0) <= 0)
        return false;
    char c;
    const auto n = ::recv (fd, &c, 1, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}
}

// An upload that would decode to hours of eight channels is refused from its header (or,
// when the header does not know or lies about its length, as soon as the decoding passes
// the bound), before the memory for it is taken: the service stays small and answers.
TEST (AnalysisServiceBounds, DecodeBombIsRefusedBeforeItFillsTheMemory)
{
    TestSandbox sandbox;
    LocalService service (sandbox.file ("data"));
    ASSERT_TRUE (service.isRunning());

    // Eight channels, 1200 blocks of 4096: 614 s at 8 kHz, 157 MB as floats, 41 KB as FLAC.
    constexpr int blocks = 1200;
    const juce::uint64 frames = (juce::uint64) blocks * 4096;
    struct Case
    {
        const char* name;
        juce::uint64 declared;
    };
    const Case cases[] = { { "length in the header", frames },
                           { "unknown length", 0 },
                           { "header says one second", 8000 } };

    const auto before = peakMemoryKb (sandbox.file ("data"));
    ASSERT_GT (before, 0) << "no memory figures for the service process";
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto bomb = silentFlac (8, blocks, c.declared);
        ASSERT_LT (bomb.getSize(), 64u * 1024u);
        const auto ticket = takeTicket (service, "Bomb.flac", 20.0);
        ASSERT_TRUE (ticket.uploadUrl.isNotEmpty());
        EXPECT_EQ (put (ticket.uploadUrl, bomb).status, 200);

        const auto answer = process (service, ticket, 20.0);
        EXPECT_EQ (answer.status, 422);
        EXPECT_TRUE (answer.body.contains ("longer than")) << answer.body;

        const auto uploads = service.requestsTo ("/upload/");
        ASSERT_FALSE (uploads.isEmpty());
        EXPECT_TRUE (uploads.getLast()["decode_refused"].toString().contains ("longer than"));
    }

    const auto after = peakMemoryKb (sandbox.file ("data"));
    EXPECT_LT (after - before, 64 * 1024) << "peak resident memory grew from " << before << " kB to " << after << " kB";
    EXPECT_EQ (request ("GET", service.baseUrl() + "/version").status, 200);
}

namespace
{
struct FinishedJob
{
    Ticket ticket;
    juce::String songName;
};

// Ticket, upload and processing of a short recording, polled until the result is ready.
FinishedJob finishJob (LocalService& service, const TestSandbox& sandbox, const juce::String& name)
{
    FinishedJob job;
    const auto wav = sandbox.file (name + ".wav");
    std::vector<double> times;
    for (double t = 0.25; t < 12.0; t += 0.5)
        times.push_back (t);
    if (! TestAudio::write (wav, TestAudio::hits (times, 12.0, 44100.0), 44100.0, 16))
        return job;
    juce::MemoryBlock bytes;
    wav.loadFileAsData (bytes);

    job.ticket = takeTicket (service, name + ".wav", 12.0);
    if (put (job.ticket.uploadUrl, bytes).status != 200)
        return job;
    const auto processed = process (service, job.ticket, 12.0);
    job.songName = juce::JSON::parse (processed.body)["song_name"].toString();
    for (int i = 0; i < 10; ++i)
    {
        const auto status =
            request ("POST", service.baseUrl() + "/status", "{\"song_name\": \"" + job.songName + "\"}");
        if ((double) juce::JSON::parse (status.body)["progress"] >= 1.0)
            break;
    }
    return job;
}

HttpResponse download (LocalService& service, const FinishedJob& job)
{
    return request ("GET", service.baseUrl() + "/download/" + job.songName.replace (" ", "%20"));
}
}

// A finished job holds its result and its upload only until the archive has been fetched.
TEST (AnalysisServiceBounds, FetchedJobEndsWithItsUpload)
{
    TestSandbox sandbox;
    LocalService service (sandbox.file ("data"));
    ASSERT_TRUE (service.isRunning());

    const auto job = finishJob (service, sandbox, "Fetched");
    ASSERT_TRUE (job.songName.isNotEmpty());
    const auto upload = sandbox.file ("data/uploads/" + job.ticket.id);
    ASSERT_TRUE (upload.existsAsFile());

    const auto first = download (service, job);
    ASSERT_EQ (first.status, 200);
    EXPECT_GT (first.bytesRead, 1000);

    EXPECT_FALSE (upload.existsAsFile()) << "the upload outlived its fetched job";
    EXPECT_EQ (download (service, job).status, 404) << "the job outlived the fetch of its result";
}

// A job whose result nobody fetches, and an upload that never became a job, end when the
// job lifetime has passed (here two seconds).
TEST (AnalysisServiceBounds, UnfetchedJobsAndUploadsEndAfterTheirLifetime)
{
    TestSandbox sandbox;
    LocalService service (sandbox.file ("data"), { "--job-lifetime-seconds", "2" });
    ASSERT_TRUE (service.isRunning());

    const auto job = finishJob (service, sandbox, "Forgotten");
    ASSERT_TRUE (job.songName.isNotEmpty());
    const auto jobUpload = sandbox.file ("data/uploads/" + job.ticket.id);

    const auto orphan = takeTicket (service, "Orphan.wav", 12.0);
    ASSERT_EQ (put (orphan.uploadUrl, juce::MemoryBlock ("RIFF", 4)).status, 200);
    const auto orphanUpload = sandbox.file ("data/uploads/" + orphan.id);
    ASSERT_TRUE (jobUpload.existsAsFile());
    ASSERT_TRUE (orphanUpload.existsAsFile());

    for (int i = 0; i < 300 && (jobUpload.existsAsFile() || orphanUpload.existsAsFile()); ++i)
        juce::Thread::sleep (50);
    EXPECT_FALSE (jobUpload.existsAsFile());
    EXPECT_FALSE (orphanUpload.existsAsFile());
    EXPECT_EQ (download (service, job).status, 404);
    EXPECT_EQ (put (orphan.uploadUrl, juce::MemoryBlock ("RIFF", 4)).status, 403)
        << "an expired ticket still takes uploads";
}

// Sixty clients that open a connection and drip their request head a byte at a time:
// while they drip, other requests are answered at once, and every dripping connection is
// closed by the service at its header deadline (five seconds), not held open as long as
// the client likes.
TEST (AnalysisServiceBounds, ThreadedSlowHeaderClientsLeaveOthersServed)
{
    TestSandbox sandbox;
    LocalService service (sandbox.file ("data"));
    ASSERT_TRUE (service.isRunning());
    const int port = service.baseUrl().fromLastOccurrenceOf (":", false, false).getIntValue();

    constexpr int slowClients = 60;
    std::vector<int> sockets;
    for (int i = 0; i < slowClients; ++i)
        sockets.push_back (connectTo (port));
    for (const int fd : sockets)
        ASSERT_GE (fd, 0);

    std::atomic<bool> stop{ false };
    std::atomic<int> closed{ 0 };
    std::thread drip (
        [&]
        {
            const std::string head = "GET /version HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string (4096, 'x');
            std::vector<bool> done (sockets.size(), false);
            // At most eight seconds, a byte per connection every 100 ms.
            for (size_t step = 0; step < 80 && ! stop && closed < slowClients; ++step)
            {
                for (size_t i = 0; i < sockets.size(); ++i)
                {
                    if (done[i])
                        continue;
                    if (closedByPeer (sockets[i]) || ::send (sockets[i], head.data() + step, 1, MSG_NOSIGNAL) < 0)
                    {
                        done[i] = true;
                        ++closed;
                    }
                }
                std::this_thread::sleep_for (std::chrono::milliseconds (100));
            }
        });

    // Ten requests of our own while the others drip, each with a short time-out.
    int answered = 0;
    for (int i = 0; i < 10; ++i)
    {
        answered += request ("GET", service.baseUrl() + "/version", {}, {}, 2000).status == 200 ? 1 : 0;
        juce::Thread::sleep (200);
    }
    drip.join();
    stop = true;
    for (const int fd : sockets)
        ::close (fd);

    EXPECT_EQ (answered, 10) << "requests went unanswered while slow clients held connections";
    EXPECT_EQ (closed.load(), slowClients) << "connections still open after dripping for eight seconds";
}

// Connections that send nothing at all: beyond the cap on connections waiting for their
// heads, the ones that have waited longest are closed at once, long before their deadline.
TEST (AnalysisServiceBounds, BeyondTheCapTheLongestWaitingConnectionsGiveWay)
{
    TestSandbox sandbox;
    LocalService service (sandbox.file ("data"), { "--header-deadline-ms", "60000", "--max-header-waits", "10" });
    ASSERT_TRUE (service.isRunning());
    const int port = service.baseUrl().fromLastOccurrenceOf (":", false, false).getIntValue();

    std::vector<int> sockets;
    for (int i = 0; i < 30; ++i)
    {
        sockets.push_back (connectTo (port));
        ASSERT_GE (sockets.back(), 0);
        juce::Thread::sleep (5);   // so the service sees them in this order
    }
    const auto closedOnes = [&]
    {
        std::vector<bool> closed;
        for (const int fd : sockets)
            closed.push_back (closedByPeer (fd));
        return closed;
    };
    // Bounded: two seconds for the service to close the twenty oldest.
    auto closed = closedOnes();
    for (int i = 0; i < 100 && std::count (closed.begin(), closed.end(), true) < 20; ++i)
    {
        juce::Thread::sleep (20);
        closed = closedOnes();
    }
    for (size_t i = 0; i < closed.size(); ++i)
        EXPECT_EQ (closed[i], i < 20) << "connection " << i;

    EXPECT_EQ (request ("GET", service.baseUrl() + "/version", {}, {}, 2000).status, 200);
    for (const int fd : sockets)
        ::close (fd);
}
