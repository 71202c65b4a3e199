/*
 * Performs one blocking HTTP request and turns its outcome into an HttpResponse. The stream is
 * registered with the job group and put under a watch thread before it connects, so a shutdown or
 * the deadline can cancel it from another thread while it blocks. The body is then read in chunks
 * into memory or a file, and a last check discards the answer of a request that was cut short.
 */
#include "HttpExchange.h"
#include "AddressPolicy.h"
#include "CloudJobGroup.h"
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
// Cancels the stream when the request's overall deadline passes.
class DeadlineWatch
{
public:
    DeadlineWatch (juce::WebInputStream& s, int ms)
        : stream (s)
    {
        // Started in the body, when the lock, condition and flags it uses are already constructed.
        watcher = std::thread (
            [this, ms]
            {
                std::unique_lock<std::mutex> guard (lock);
                // The predicate catches a finish that came before the wait began. A deadline of 0
                // or less becomes 1 ms.
                if (! done.wait_for (guard, std::chrono::milliseconds (juce::jmax (1, ms)),
                                     [this] { return finished; }))
                {
                    // Set before the cancel, so the request thread finds the reason once its
                    // blocked call returns.
                    expired = true;
                    stream.cancel();
                }
            });
    }

    ~DeadlineWatch()
    {
        {
            std::lock_guard<std::mutex> guard (lock);
            finished = true;
        }
        done.notify_all();
        // The watcher uses the stream, so it must have ended before the stream is destroyed.
        watcher.join();
    }

    bool hasExpired() const { return expired.load(); }

private:
    juce::WebInputStream& stream;
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::atomic<bool> expired{ false };
    std::thread watcher;
};

struct StreamRegistration
{
    StreamRegistration (CloudJobGroup& g, juce::WebInputStream& s)
        : group (g)
        , stream (s)
    {
        group.addStream (&stream);
    }
    ~StreamRegistration() { group.removeStream (&stream); }
    CloudJobGroup& group;
    juce::WebInputStream& stream;
};
}

HttpResponse performHttpRequest (const HttpRequest& request)
{
    HttpResponse response;

    if (! AddressPolicy::isPermittedServiceAddress (request.address))
    {
        response.refusedAddress = true;
        return response;
    }

    auto& group = request.group != nullptr ? *request.group : CloudJobGroup::shared();
    if (group.isClosing())
        return response;

    // Parsing could re-encode the query and so invalidate a pre-signed address.
    auto url = juce::URL::createWithoutParsing (request.address);
    if (request.sendBody)
        url = url.withPOSTData (request.body);

    juce::WebInputStream stream (url, request.sendBody);
    // With no redirects followed, a 302 comes back as the answer itself.
    stream.withExtraHeaders (request.headers).withConnectionTimeout (request.timeoutMs).withNumRedirectsToFollow (0);

    // The stream picks POST or GET by itself; a PUT with a body, for example, has to be named.
    const bool isDefaultCommand = request.sendBody ? request.method == "POST" : request.method == "GET";
    if (! isDefaultCommand)
        stream.withCustomRequestCommand (request.method);

    // Declared after the stream and before the watch: on return the watcher is joined first, then
    // the stream is unregistered, and only then destroyed.
    StreamRegistration registration (group, stream);
    DeadlineWatch deadline (stream, request.deadlineMs);

    const bool connected = stream.connect (nullptr);
    response.status = stream.getStatusCode();
    response.opened = connected && ! stream.isError();

    if (response.opened)
    {
        std::unique_ptr<juce::FileOutputStream> file;
        if (request.saveTo != juce::File())
        {
            file = std::make_unique<juce::FileOutputStream> (request.saveTo, 16384);
            if (! file->openedOk())
            {
                file.reset();
                // The answer is still read and counted, but its bytes are stored nowhere.
                response.saveFailed = true;
            }
        }

        juce::MemoryOutputStream memory;
        juce::HeapBlock<char> buffer (65536);

        while (! stream.isExhausted())
        {
            const int got = stream.read (buffer, 65536);
            if (got <= 0)
                break;
            response.bytesRead += got;
            if (file != nullptr)
                file->write (buffer, (size_t) got);
            else if (! response.saveFailed)
                memory.write (buffer, (size_t) got);
        }

        if (file != nullptr)
            file->flush();
        else
            response.body = memory.toUTF8();
    }

    if (deadline.hasExpired() || group.isClosing())
    {
        // A request cut short has no trustworthy answer.
        response.deadlinePassed = deadline.hasExpired();
        // bytesRead and a partly written saveTo file stay as they are.
        response.opened = false;
        response.status = 0;
        response.body = {};
    }

    return response;
}
