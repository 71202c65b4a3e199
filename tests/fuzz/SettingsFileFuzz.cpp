// Any bytes as ZORVEL_Settings.json: loaded, applied over the defaults and written back.
#include "FuzzSupport.h"
#include "library/SettingsFile.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::installOnce();
    static const bool uninstallAtExit = []
    { return std::atexit ([] { juce::Logger::setCurrentLogger (nullptr); }) == 0; }();
    (void) uninstallAtExit;
    // The name is made once per process, so each input overwrites the same file instead of adding
    // another to the temp folder.
    static const auto file =
        juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getChildFile ("zorvel-fuzz-settings-" + juce::String (juce::Time::currentTimeMillis()) + ".json");

    file.replaceWithData (data, size);
    const auto stored = SettingsFile::load (file);
    // The lookups below take their ids from these merged values, so they run on what a loaded file
    // leads to.
    const auto values = SettingsFile::apply (stored);
    (void) SettingsFile::toJson (values);
    (void) SettingsFile::windowSizeForScaleId (values.uiScaleId);
    (void) SettingsFile::bitsPerSampleForId (values.exportBitDepthId);
    return 0;
}
