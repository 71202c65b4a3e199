#pragma once

#include "standalone/ZorvelStandaloneFilterWindow.h"
#include <memory>

// The standalone application: its identity and settings file, a fresh session on every run
// (the framework's saved plug-in state is removed before the holder is built and again at
// the end), and one way to quit that goes through the editor's unsaved-changes prompt.
class ZorvelStandaloneFilterApp : public juce::JUCEApplication
{
public:
    ZorvelStandaloneFilterApp();
    ~ZorvelStandaloneFilterApp() override;

    const juce::String getApplicationName() override { return "ZORVEL"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

    // The holder used when there is no display to put a window on.
    std::unique_ptr<juce::StandalonePluginHolder> createPluginHolder();

private:
    void removeSavedPluginState();
    void onQuitConfirmed();
    void onQuitCancelled();
    juce::AudioProcessor* currentProcessor();

    // Two running copies share the settings file: the framework's lock keeps their
    // read-modify-write cycles apart.
    juce::InterProcessLock settingsLock{ "ZORVEL_settings" };
    juce::ApplicationProperties appProperties;
    std::unique_ptr<juce::StandalonePluginHolder> pluginHolder;
    std::unique_ptr<ZorvelStandaloneFilterWindow> mainWindow;
    bool quitting = false;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
