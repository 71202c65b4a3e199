// analysis-service: the local analysis service for the ZORVEL analysis road.
//   analysis-service [--port N] [--data <folder>]
// Binds 127.0.0.1 only. With --port 0 a free port is chosen; the first line printed
// is "listening on 127.0.0.1:<port>".
#include "AnalysisService.h"
#include <juce_events/juce_events.h>
#include <csignal>
#include <iostream>

namespace
{
AnalysisService* running = nullptr;
void onSignal (int) { if (running != nullptr) running->stop(); }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    int port = 8765;
    juce::File data;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--help" || arg == "-h")
        {
            std::cout << "usage: analysis-service [--port N] [--data <folder>]\n"
                         "The local analysis service, bound to 127.0.0.1 only (--port 0 picks a free port).\n";
            return 0;
        }
        if (arg == "--port" && i + 1 < argc)
        {
            const juce::String value (argv[++i]);
            if (value.isEmpty() || ! value.containsOnly ("0123456789") || value.length() > 5 || value.getIntValue() > 65535)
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
            std::cerr << "usage: analysis-service [--port N] [--data <folder>]\n";
            return 2;
        }
    }
    if (data == juce::File())
        data = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("ZORVEL-analysis-service-" + juce::String (juce::Time::currentTimeMillis()));

    AnalysisService service (data);
    const int bound = service.bind (port);
    if (bound < 0)
    {
        std::cerr << "analysis-service: cannot bind 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "listening on 127.0.0.1:" << bound << std::endl;

    running = &service;
    std::signal (SIGTERM, onSignal);
    std::signal (SIGINT, onSignal);
    service.serve();
    running = nullptr;
    return 0;
}
