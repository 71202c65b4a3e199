#pragma once

#include "ServiceConfig.h"

// The settings' "Test Connection": does the service answer GET /status with 200?
namespace ConnectionTest
{
// Runs on the calling thread. A blank address is unreachable without a request.
bool isReachable (const juce::String& address, const ServiceTimeouts& timeouts = {});
}
