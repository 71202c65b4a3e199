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
        if (arg == "--port" && i + 1 < argc)
            port = juce::String (argv[++i]).getIntValue();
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
