// Any text as an answer of the analysis or update service: the upload ticket, the
// processing answer, a status answer at each HTTP status, and the update document.
#include "FuzzSupport.h"
#include "cloud/AnalysisRequests.h"
#include "cloud/StatusPollJob.h"
#include "cloud/StatusResultInterpreter.h"
#include "cloud/UpdateCheck.h"
#include "core/AnalysisJson.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::installOnce();
    static const bool uninstallAtExit = []
    { return std::atexit ([] { juce::Logger::setCurrentLogger (nullptr); }) == 0; }();
    (void) uninstallAtExit;
    const auto body = jsonTextFromBytes (data, size);

    (void) AnalysisRequests::parseTicket (body);
    (void) AnalysisRequests::songNameFromProcessAnswer (body);

    for (const int status : { 200, 404, 500 })
    {
        StatusPollResult result;
        result.status = status;
        result.body = body;
        int failures = 0;
        (void) StatusResultInterpreter::interpret (result, failures, 5);
    }

    (void) UpdateCheck::interpret (true, 200, body, "1.0.0", UpdateCheck::defaultPages());
    return 0;
}
