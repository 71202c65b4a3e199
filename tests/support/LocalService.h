#pragma once

#include <cloud/ServiceConfig.h>
#include <juce_core/juce_core.h>

// The local analysis service, started as a child process on a free loopback port for
// the lifetime of this object. Scenarios are switched and requests read through its
// control endpoints.
class LocalService
{
public:
    // extraArguments go to the service's command line (its time limits, for instance).
    explicit LocalService (const juce::File& dataFolder, const juce::StringArray& extraArguments = {});
    ~LocalService();

    bool isRunning() const { return port > 0; }
    juce::String baseUrl() const { return "http://127.0.0.1:" + juce::String (port); }

    // A configuration for this service with short time-outs, so failures end quickly.
    ServiceConfig config (const juce::String& token = {}) const;

    void setScenario (const juce::String& json);
    void reset();
    juce::Array<juce::var> requests();
    // Recorded requests whose path starts with prefix.
    juce::Array<juce::var> requestsTo (const juce::String& pathPrefix);

    static juce::File executable();

private:
    juce::ChildProcess process;
    int port = 0;
};
