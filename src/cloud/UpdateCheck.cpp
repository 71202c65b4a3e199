/*
 * Asks the service which version is current and turns the answer into an UpdateInfo that is filled
 * in even when the request fails. run makes one request on the calling thread and hands its
 * outcome to interpret. That starts from the installed version and the default pages, overwrites
 * what a usable answer supplies, and lets compareVersions decide last whether there is an update.
 * Nothing is kept between calls.
 */
#include "UpdateCheck.h"
#include "core/SafeJson.h"
#include "AddressPolicy.h"
#include "HttpExchange.h"

#ifndef ZORVEL_WEBSITE_URL
#define ZORVEL_WEBSITE_URL "https://zorvel.example"
#endif

namespace UpdateCheck
{
int compareVersions (const juce::String& a, const juce::String& b)
{
    const auto pa = juce::StringArray::fromTokens (a.trim(), ".", {});
    const auto pb = juce::StringArray::fromTokens (b.trim(), ".", {});
    for (int i = 0; i < juce::jmax (pa.size(), pb.size()); ++i)
    {
        // StringArray gives an empty string past its end, which reads as 0, so "1.2" equals
        // "1.2.0". A part such as "3-beta" counts as 3.
        const auto na = pa[i].initialSectionContainingOnly ("0123456789").getLargeIntValue();
        const auto nb = pb[i].initialSectionContainingOnly ("0123456789").getLargeIntValue();
        if (na != nb)
            return na < nb ? -1 : 1;
    }
    return 0;
}

UpdateDefaults defaultPages()
{
    const juce::String site (ZORVEL_WEBSITE_URL);
    return { site + "/updates", site + "/downloads", site + "/offers" };
}

UpdateInfo interpret (bool opened, int status, const juce::String& body, const juce::String& installed,
                      const UpdateDefaults& defaults)
{
    // These fallbacks come first because each later step may leave its field alone.
    UpdateInfo info;
    info.installedVersion = installed;
    info.latestVersion = installed;
    info.releaseNotesUrl = defaults.releaseNotesUrl;
    info.downloadUrl = defaults.downloadUrl;
    info.offerUrl = defaults.offerUrl;

    if (opened && status == 200)
    {
        // Set before parsing: a 200 answer with an unreadable body still counts as ok and reports
        // no update.
        info.ok = true;
        const auto doc = SafeJson::parse (body);
        if (doc.isObject())
        {
            const auto text = [&doc] (const char* key, juce::String& target)
            {
                // A missing key and a JSON null are both void and keep the fallback, but an empty
                // string replaces it.
                if (! doc[key].isVoid())
                    target = doc[key].toString().trim();
            };
            const auto link = [&doc] (const char* key, juce::String& target)
            {
                if (doc[key].isVoid())
                    return;
                const auto value = doc[key].toString().trim();
                if (value.isNotEmpty() && AddressPolicy::isSafeBrowserLink (value))
                    target = value;
            };

            text ("latest_version", info.latestVersion);
            text ("summary", info.summary);
            link ("release_notes_url", info.releaseNotesUrl);
            link ("download_url", info.downloadUrl);
            if (! doc["offer_active"].isVoid())
                info.offerActive = (bool) doc["offer_active"];
            text ("offer_title", info.offerTitle);
            text ("offer_desc", info.offerDescription);
            link ("offer_url", info.offerUrl);
        }
    }

    // Strictly greater, so an equal or older version on the service is no update.
    info.updateAvailable = info.latestVersion.isNotEmpty() && compareVersions (info.latestVersion, installed) > 0;
    return info;
}

UpdateInfo run (const ServiceConfig& service, const juce::String& installed, const UpdateDefaults& defaults)
{
    HttpRequest request;
    request.address = service.baseUrl + "/version";
    request.timeoutMs = service.timeouts.updateCheckMs;
    // The overall deadline is the time-out plus a margin, so it follows when the time-out is
    // changed.
    request.deadlineMs = service.timeouts.updateCheckMs + service.timeouts.deadlineMarginMs;
    const auto answer = performHttpRequest (request);
    return interpret (answer.opened, answer.status, answer.body, installed, defaults);
}
}
