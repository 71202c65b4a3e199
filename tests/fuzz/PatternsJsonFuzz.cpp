// Any text as a frequent-pattern list: parsed, read into patterns and written back.
#include "FuzzSupport.h"
#include "core/AnalysisJson.h"
#include "core/SafeJson.h"
#include "engine/PatternJson.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::installOnce();
    static const bool uninstallAtExit = []
    { return std::atexit ([] { juce::Logger::setCurrentLogger (nullptr); }) == 0; }();
    (void) uninstallAtExit;

    const auto parsed = SafeJson::parse (jsonTextFromBytes (data, size));
    const auto patterns = readPatternsJson (parsed);
    (void) writePatternsJson (patterns);
    return 0;
}
