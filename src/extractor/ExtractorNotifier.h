#pragma once

#include "core/MessageBoxRequest.h"
#include <functional>
#include <memory>

// The one way the sample extractor shows message boxes. Boxes are asynchronous: the answer
// arrives on the message thread as the index of the clicked button (0 for the first), or
// -1 when the box was closed without a button. Tests install a fake with setInstance.
class ExtractorNotifier
{
public:
    using Answer = std::function<void (int buttonIndex)>;

    virtual ~ExtractorNotifier() = default;

    // Shows the box; onAnswer (may be empty) is called once with the answer.
    virtual void show (const MessageBoxRequest& request, Answer onAnswer) = 0;

    // The notifier in use: the one installed, else the framework's alert windows.
    static ExtractorNotifier& get();

    // Installs a notifier (nullptr restores the framework's); returns the previous one.
    static std::unique_ptr<ExtractorNotifier> setInstance (std::unique_ptr<ExtractorNotifier> notifier);

    // The framework's alert windows, with buttons mapped to their index in the request.
    static std::unique_ptr<ExtractorNotifier> createAlertWindowNotifier();
};
