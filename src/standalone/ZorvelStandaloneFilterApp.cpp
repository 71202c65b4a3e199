/*
 * Runs the standalone program's life cycle: settings, start, quit request and teardown. With a
 * display the processor lives in the main window's holder, without one in a bare holder, and
 * currentProcessor looks in both so that quitting works the same way. A quit request hands that
 * processor to requestQuit with two callbacks: one goes on to quit, the other clears `quitting` so
 * that a later request can ask again.
 */
#include "standalone/ZorvelStandaloneFilterApp.h"
#include "editor/QuitRequest.h"

ZorvelStandaloneFilterApp::ZorvelStandaloneFilterApp()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "ZORVEL";
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
#if JUCE_LINUX || JUCE_BSD
    options.folderName = "~/.config/ZORVEL";
#else
    options.folderName = "";
#endif
    // Only the address is stored, so the lock has to outlive appProperties. It does because it is
    // declared first and members are destroyed in reverse order.
    options.processLock = &settingsLock;
    appProperties.setStorageParameters (options);
}

ZorvelStandaloneFilterApp::~ZorvelStandaloneFilterApp()
{
    *alive = false;
    pluginHolder.reset();
    mainWindow.reset();
}

void ZorvelStandaloneFilterApp::removeSavedPluginState()
{
    if (auto* settings = appProperties.getUserSettings())
        settings->removeValue ("filterState");
}

std::unique_ptr<juce::StandalonePluginHolder> ZorvelStandaloneFilterApp::createPluginHolder()
{
    removeSavedPluginState();
    // The first false leaves ownership of the settings with appProperties; the last keeps the
    // holder from opening MIDI devices by itself.
    return std::make_unique<juce::StandalonePluginHolder> (
        appProperties.getUserSettings(), false, juce::String(), nullptr,
        juce::Array<juce::StandalonePluginHolder::PluginInOuts>(), false);
}

void ZorvelStandaloneFilterApp::initialise (const juce::String&)
{
    if (juce::Desktop::getInstance().getDisplays().displays.size() > 0)
    {
        removeSavedPluginState();
        mainWindow.reset();
        mainWindow = std::make_unique<ZorvelStandaloneFilterWindow> (
            "ZORVEL", juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
            appProperties.getUserSettings());
        mainWindow->setVisible (true);
        return;
    }
    pluginHolder = createPluginHolder();
}

juce::AudioProcessor* ZorvelStandaloneFilterApp::currentProcessor()
{
    if (mainWindow != nullptr)
        if (auto* holder = mainWindow->getPluginHolder())
            return holder->processor.get();
    if (pluginHolder != nullptr)
        return pluginHolder->processor.get();
    return nullptr;
}

void ZorvelStandaloneFilterApp::systemRequestedQuit()
{
    if (quitting)
        return;
    // Set before asking, so that further close requests are ignored while the prompt is still
    // open.
    quitting = true;

    // The answer may come after this object is gone, so each callback checks the shared flag
    // before it touches `this`.
    std::weak_ptr<bool> weakAlive = alive;
    requestQuit (
        currentProcessor(),
        [this, weakAlive]
        {
            if (auto a = weakAlive.lock(); a && *a)
                onQuitConfirmed();
        },
        [this, weakAlive]
        {
            if (auto a = weakAlive.lock(); a && *a)
                onQuitCancelled();
        });
}

void ZorvelStandaloneFilterApp::onQuitConfirmed()
{
    quitting = false;
    removeSavedPluginState();

    // True means modal components were open and have been told to close, which happens
    // asynchronously; the 100 ms give them time to finish. The delayed call captures nothing and
    // looks the application up again, since it may no longer exist by then.
    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        juce::Timer::callAfterDelay (100,
                                     []
                                     {
                                         if (auto* app = juce::JUCEApplicationBase::getInstance())
                                             app->quit();
                                     });
        return;
    }
    quit();
}

void ZorvelStandaloneFilterApp::onQuitCancelled()
{
    quitting = false;
}

void ZorvelStandaloneFilterApp::shutdown()
{
    removeSavedPluginState();
    pluginHolder.reset();
    mainWindow.reset();
    // Saved last, so that whatever the holder or window stores in the settings while closing still
    // reaches the file.
    appProperties.saveIfNeeded();
}

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new ZorvelStandaloneFilterApp();
}
