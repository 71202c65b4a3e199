// analysis-service: the local analysis service for the ZORVEL analysis road.
//   analysis-service [--port N] [--data <folder>] [--job-lifetime-seconds S]
//                    [--header-deadline-ms MS] [--max-header-waits N]
// Binds 127.0.0.1 only. With --port 0 a free port is chosen; the first line printed
// is "listening on 127.0.0.1:<port>".
#include "AnalysisService.h"
#include <juce_events/juce_events.h>
#include <csignal>
#include <iostream>

namespace
{
// Reads the command line into a port, a data folder and service settings, binds the service,
// prints the bound port and serves until stopped. SIGINT and SIGTERM reach the service through
// this pointer, because a signal handler receives no context of its own. It is non-null only while
// serve may be running. The exit code is 0 after a normal end or --help, 1 when binding fails and
// 2 for bad arguments.
AnalysisService* running = nullptr;
void onSignal (int)
{
    if (running != nullptr)
        running->stop();
}

const char* const usage = "usage: analysis-service [--port N] [--data <folder>] [--job-lifetime-seconds S]\n"
                          "                        [--header-deadline-ms MS] [--max-header-waits N]\n";

// A positive number (decimals allowed when fraction is true), or -1.
double positiveNumber (const juce::String& value, bool fraction)
{
    const auto allowed = fraction ? "0123456789." : "0123456789";
    // A minus sign is not in the allowed set, and "1.2.3" fails because its first and last points
    // differ. Twelve characters at most keep the value well inside 64 bits even after seconds
    // become milliseconds.
    if (value.isEmpty() || value.length() > 12 || ! value.containsOnly (allowed)
        || value.indexOfChar ('.') != value.lastIndexOfChar ('.'))
        return -1.0;
    const auto number = value.getDoubleValue();
    // Zero is refused here, as is a lone "." that passed the character test.
    return number > 0.0 ? number : -1.0;
}
}

int main (int argc, char** argv)
{
    // Declared first so that it is destroyed last, after the service.
    juce::ScopedJuceInitialiser_GUI juce;
    int port = 8765;
    juce::File data;
    AnalysisService::Settings settings;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--help" || arg == "-h")
        {
            std::cout << usage
                      << "The local analysis service, bound to 127.0.0.1 only (--port 0 picks a free port).\n"
                         "A finished job is kept until its archive is fetched or for --job-lifetime-seconds\n"
                         "(default 1800); a connection must send each request head within --header-deadline-ms\n"
                         "(default 5000), and at most --max-header-waits connections (default 256) wait for theirs.\n";
            return 0;
        }
        // An option given last, without its value, fails this test and ends in the usage branch
        // with exit code 2.
        if ((arg == "--job-lifetime-seconds" || arg == "--header-deadline-ms" || arg == "--max-header-waits")
            && i + 1 < argc)
        {
            const juce::String value (argv[++i]);
            const auto number = positiveNumber (value, arg == "--job-lifetime-seconds");
            if (number <= 0.0)
            {
                std::cerr << "analysis-service: " << arg << " needs a positive number, not '" << value << "'\n";
                return 2;
            }
            // Only the lifetime accepts decimals: "1.5" becomes 1500 ms.
            if (arg == "--job-lifetime-seconds")
                settings.jobLifetime = std::chrono::milliseconds ((juce::int64) (number * 1000.0));
            else if (arg == "--header-deadline-ms")
                settings.headerDeadline = std::chrono::milliseconds ((juce::int64) number);
            else
                settings.maxWaitingForHeaders = (size_t) number;
            continue;
        }
        if (arg == "--port" && i + 1 < argc)
        {
            const juce::String value (argv[++i]);
            // The length is limited before conversion, so the largest number compared is 99999.
            // Unlike the other options, 0 is accepted here.
            if (value.isEmpty() || ! value.containsOnly ("0123456789") || value.length() > 5
                || value.getIntValue() > 65535)
            {
                std::cerr << "analysis-service: --port needs a number from 0 to 65535, not '" << value << "'\n";
                return 2;
            }
            port = value.getIntValue();
        }
        else if (arg == "--data" && i + 1 < argc)
            data = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else
        {
            std::cerr << usage;
            return 2;
        }
    }
    if (data == juce::File())
        data = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("ZORVEL-analysis-service-" + juce::String (juce::Time::currentTimeMillis()));

    AnalysisService service (data, settings);
    const int bound = service.bind (port);
    if (bound < 0)
    {
        std::cerr << "analysis-service: cannot bind 127.0.0.1:" << port << "\n";
        return 1;
    }
    // std::endl flushes, so a program reading this through a pipe learns the port before serve
    // blocks.
    std::cout << "listening on 127.0.0.1:" << bound << std::endl;

    // Set before the handlers are installed, since a signal that found it null would be ignored.
    running = &service;
    std::signal (SIGTERM, onSignal);
    std::signal (SIGINT, onSignal);
    service.serve();
    // Cleared before the service goes out of scope, so a late signal finds no dangling pointer.
    running = nullptr;
    return 0;
}
