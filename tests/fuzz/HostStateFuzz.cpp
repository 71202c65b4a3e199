// Any bytes as the host's saved state: the framed XML, its session JSON, the session keys
// and the user edits, as the processor and the editor read them on a restore.
#include "FuzzSupport.h"
#include "core/AnalysisJson.h"
#include "core/SafeJson.h"
#include "engine/SessionKeys.h"
#include "engine/UserEdits.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::installOnce();
    static const bool uninstallAtExit = [] { return std::atexit ([] { juce::Logger::setCurrentLogger (nullptr); }) == 0; }();
    (void) uninstallAtExit;

    // The raw bytes as the framed XML the host hands back, and as the session text itself.
    juce::String sessionText;
    if (size > 0 && size < (size_t) std::numeric_limits<int>::max())
        if (auto xml = juce::AudioProcessor::getXmlFromBinary (data, (int) size))
            if (xml->hasTagName ("ZORVEL_STATE"))
                sessionText = xml->getStringAttribute ("session_json");

    for (const auto& text : { sessionText, jsonTextFromBytes (data, size) })
    {
        const auto root = SafeJson::parse (text);
        if (! root.isObject())
            continue;
        const auto keys = SessionKeys::fromVar (root, SessionKeys());
        (void) keys;
        UserEdits edits;
        applyUserEditsJson (root.getProperty ("user_edits", root), edits, {});
        (void) buildUserEditsJson (edits);
    }
    return 0;
}
