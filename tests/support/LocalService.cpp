/*
 * Runs the analysis service as a child process and talks to it over HTTP on the loopback address.
 * The constructor waits until the service has printed its port; when that fails it records a test
 * failure and leaves the port at 0, which isRunning reports, so callers check that before they
 * send anything. The control methods build their addresses from that port, and the destructor ends
 * the process.
 */
#include "LocalService.h"
#include <cloud/HttpExchange.h>
#include <gtest/gtest.h>

juce::File LocalService::executable()
{
    // A path from the environment wins over the build tree and is not checked here; the
    // constructor tests that the file exists. It should be absolute, as juce::File expects.
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("ZORVEL_ANALYSIS_SERVICE", {});
    if (fromEnvironment.isNotEmpty())
        return juce::File (fromEnvironment);
    // build/<tree>/tests/zorvel_tests_cloud -> build/<tree>/tools/analysis-service/analysis-service
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
        .getParentDirectory()
        .getParentDirectory()
        .getChildFile ("tools/analysis-service/analysis-service");
}

LocalService::LocalService (const juce::File& dataFolder, const juce::StringArray& extraArguments)
{
    const auto program = executable();
    if (! program.existsAsFile())
    {
        ADD_FAILURE() << "analysis-service not built: " << program.getFullPathName();
        return;
    }

    // Port 0 leaves the choice of a free port to the service, which is why the real number has to
    // be read from its output. Passing a list rather than one string keeps paths with spaces
    // whole.
    juce::StringArray command{ program.getFullPathName(), "--port", "0", "--data", dataFolder.getFullPathName() };
    command.addArray (extraArguments);
    if (! process.start (command, juce::ChildProcess::wantStdOut))
    {
        ADD_FAILURE() << "could not start the analysis service";
        return;
    }

    juce::String output;
    char buffer[1];
    const auto giveUp = juce::Time::getMillisecondCounter() + 20000;
    while (! output.contains ("listening on 127.0.0.1:")
           || ! output.fromFirstOccurrenceOf ("listening on 127.0.0.1:", false, false).containsChar ('\n'))
    {
        // One byte at a time: the pipe is read with fread, which waits for a full buffer.
        const int got = process.readProcessOutput (buffer, 1);
        if (got > 0)
            output += juce::String::fromUTF8 (buffer, got);
        else if (! process.isRunning() || juce::Time::getMillisecondCounter() > giveUp)
        {
            // The object still counts as constructed after this return, so its destructor will end
            // a process that is still running.
            ADD_FAILURE() << "the analysis service did not report its port: " << output;
            return;
        }
        else
            juce::Thread::sleep (5);
    }
    // getIntValue reads the leading digits and stops at the line break, so later output does no
    // harm.
    port = output.fromFirstOccurrenceOf ("listening on 127.0.0.1:", false, false).getIntValue();
}

LocalService::~LocalService()
{
    if (process.isRunning())
        process.kill();
    // Waits up to five seconds for the process to be gone, so that the owner of the data folder
    // can delete it afterwards.
    process.waitForProcessToFinish (5000);
}

ServiceConfig LocalService::config (const juce::String& token) const
{
    auto config = ServiceConfig::make (baseUrl(), token);
    config.token = token;   // never the environment's token in tests
    auto& t = config.timeouts;
    t.ticketMs = t.uploadMs = t.processMs = t.statusMs = t.downloadMs = 10000;
    t.updateCheckMs = t.connectionTestMs = 5000;
    t.deadlineMarginMs = 1000;
    t.pollIntervalMs = 10;
    return config;
}

void LocalService::setScenario (const juce::String& json)
{
    HttpRequest request;
    request.method = "POST";
    request.address = baseUrl() + "/_control/scenario";
    request.headers = "Content-Type: application/json\r\n";
    // The length is in bytes, not characters, and leaves out the terminating zero, so text outside
    // ASCII is sent whole.
    request.body.append (json.toRawUTF8(), json.getNumBytesAsUTF8());
    request.sendBody = true;
    const auto answer = performHttpRequest (request);
    // A fatal assertion leaves only this function. The calling test goes on unless it checks
    // HasFatalFailure.
    ASSERT_EQ (answer.status, 200) << "scenario refused: " << json;
}

void LocalService::reset()
{
    HttpRequest request;
    request.method = "POST";
    request.address = baseUrl() + "/_control/reset";
    request.body.append ("{}", 2);
    request.sendBody = true;
    performHttpRequest (request);
}

juce::Array<juce::var> LocalService::requests()
{
    HttpRequest request;
    request.address = baseUrl() + "/_control/requests";
    const auto answer = performHttpRequest (request);
    const auto parsed = juce::JSON::parse (answer.body);
    // The array is copied out because parsed ends with this function. A body that is not a JSON
    // array, or cannot be parsed, gives an empty list.
    return parsed.isArray() ? *parsed.getArray() : juce::Array<juce::var>();
}

juce::Array<juce::var> LocalService::requestsTo (const juce::String& pathPrefix)
{
    juce::Array<juce::var> matching;
    // Asks the service anew on each call. The match is a plain, case-sensitive text prefix, so
    // "/a" also finds "/abc".
    for (const auto& r : requests())
        if (r["path"].toString().startsWith (pathPrefix))
            matching.add (r);
    return matching;
}
