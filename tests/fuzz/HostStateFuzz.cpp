// Any bytes as the host's saved state: the framed XML (read by the processor's own reader,
// never by the framework's parser), its session JSON, the session keys and the user edits,
// as the processor and the editor read them on a restore.
#include "FuzzSupport.h"
#include "core/AnalysisJson.h"
#include "core/SafeJson.h"
#include "engine/HostStateXml.h"
#include "engine/SessionKeys.h"
#include "engine/UserEdits.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::installOnce();
    static const bool uninstallAtExit = []
    { return std::atexit ([] { juce::Logger::setCurrentLogger (nullptr); }) == 0; }();
    (void) uninstallAtExit;

    // The raw bytes as the framed XML the host hands back, and as the session text itself.
    juce::String sessionText;
    (void) HostStateXml::readSessionJson (data, size, sessionText);

    // The same bytes with the frame put around them, so the XML itself is explored too.
    {
        juce::MemoryOutputStream framed;
        framed.writeInt (0x21324356);
        framed.writeInt ((int) size);
        framed.write (data, size);
        juce::String framedText;
        if (HostStateXml::readSessionJson (framed.getData(), framed.getDataSize(), framedText).wasOk()
            && framedText.isNotEmpty())
            sessionText = framedText;
    }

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
