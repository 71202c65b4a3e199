/*
 * Collects the service's address, token and time limits, and builds authorised JSON requests from
 * them. The environment overrides the built-in address, but for the token it is only the fallback
 * behind the setting.
 */
#include "ServiceConfig.h"

#ifndef ZORVEL_SERVICE_URL
#define ZORVEL_SERVICE_URL "http://127.0.0.1:8765"
#endif

juce::String ServiceConfig::defaultBaseUrl()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("ZORVEL_SERVICE_URL", {}).trim();
    return fromEnvironment.isNotEmpty() ? fromEnvironment : juce::String (ZORVEL_SERVICE_URL);
}

juce::String ServiceConfig::resolveToken (const juce::String& settingValue)
{
    if (settingValue.trim().isNotEmpty())
        return settingValue.trim();
    return juce::SystemStats::getEnvironmentVariable ("ZORVEL_SERVICE_TOKEN", {}).trim();
}

ServiceConfig ServiceConfig::make (const juce::String& baseUrl, const juce::String& settingToken)
{
    ServiceConfig config;
    auto base = baseUrl.trim();
    // Paths are appended with their own leading slash, so all trailing slashes go: a base ending
    // in "//" loses both.
    while (base.endsWithChar ('/'))
        base = base.dropLastCharacters (1);
    config.baseUrl = base;
    config.token = resolveToken (settingToken);
    return config;
}

juce::String ServiceConfig::authorisationHeader() const
{
    // A token with line breaks would inject headers: such a token is not sent at all.
    if (token.isEmpty() || token.containsAnyOf ("\r\n"))
        return {};
    return "Authorization: Bearer " + token + "\r\n";
}

HttpRequest ServiceConfig::jsonPost (const juce::String& path, const juce::String& json, int timeoutMs) const
{
    HttpRequest request;
    request.method = "POST";
    request.address = baseUrl + path;
    // Each header line brings its own line break, so an empty authorisation line can be appended
    // without harm.
    request.headers = "Content-Type: application/json\r\n" + authorisationHeader();
    request.body.append (json.toRawUTF8(), json.getNumBytesAsUTF8());
    request.sendBody = true;
    request.timeoutMs = timeoutMs;
    // With the default limits a status request gets 15000 + 5000 = 20000 ms in all.
    request.deadlineMs = timeoutMs + timeouts.deadlineMarginMs;
    return request;
}
