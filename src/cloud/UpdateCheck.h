#pragma once

#include "ServiceConfig.h"

// The update and news document of the service's /version answer.
struct UpdateInfo
{
    bool ok = false;   // an answer with status 200 arrived
    bool updateAvailable = false;
    juce::String installedVersion, latestVersion, summary;
    juce::String releaseNotesUrl, downloadUrl;
    bool offerActive = false;
    juce::String offerTitle, offerDescription, offerUrl;
};

struct UpdateDefaults
{
    juce::String releaseNotesUrl, downloadUrl, offerUrl;   // the maker's pages (build settings)
};

namespace UpdateCheck
{
constexpr const char* installedVersion = "1.0.0";

// Compares dotted version numbers part by part as numbers ("1.10.0" > "1.9.2";
// missing parts count as 0). Text after the numbers of a part is ignored.
int compareVersions (const juce::String& a, const juce::String& b);

// Reads the document (status 200 answers only). Addresses that are not https keep
// the default page, so only https links are ever opened.
UpdateInfo interpret (bool opened, int status, const juce::String& body, const juce::String& installed,
                      const UpdateDefaults& defaults);

UpdateDefaults defaultPages();

// GET baseUrl + "/version" with the update check's time-out (runs on the calling thread).
UpdateInfo run (const ServiceConfig& service, const juce::String& installed, const UpdateDefaults& defaults);
}
