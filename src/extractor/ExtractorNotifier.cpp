/*
 * Shows message boxes through an exchangeable notifier, by default one that opens JUCE alert
 * windows. The one installed notifier lives in a function-local static: get() fills it on first
 * use, and setInstance() swaps it and hands the old one back to the caller. Each answer travels
 * from the window's modal result through a callback to the caller, shifted from JUCE numbering to
 * button indices.
 */
#include "extractor/ExtractorNotifier.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Builds the alert window itself, so that the button numbering is the same on every route:
// the window reports button i as i + 1, and 0 when it is dismissed.
class AlertWindowNotifier : public ExtractorNotifier
{
public:
    void show (const MessageBoxRequest& request, Answer onAnswer) override
    {
        const auto icon = request.icon == MessageBoxRequest::Icon::warning ? juce::MessageBoxIconType::WarningIcon
                                                                           : juce::MessageBoxIconType::InfoIcon;
        auto* window = new juce::AlertWindow (request.title, request.message, icon);
        auto buttons = request.buttons;
        if (buttons.isEmpty())
            buttons.add ("OK");
        for (int i = 0; i < buttons.size(); ++i)
        {
            // Return triggers the first button and Escape the last of two or more. A single button
            // gets Return only, and the ones in between get no key.
            const auto key = i == 0 ? juce::KeyPress (juce::KeyPress::returnKey)
                                    : (i == buttons.size() - 1 ? juce::KeyPress (juce::KeyPress::escapeKey) : juce::KeyPress());
            window->addButton (buttons[i], i + 1, key);
        }

        // The final true makes JUCE delete the window once it is dismissed, so the raw pointer
        // needs no other owner. Subtracting 1 turns a dismissal, reported as 0, into -1.
        window->enterModalState (true, juce::ModalCallbackFunction::create ([onAnswer] (int result)
        {
            if (onAnswer)
                onAnswer (result - 1);
        }), true);
    }
};

std::unique_ptr<ExtractorNotifier>& installed()
{
    static std::unique_ptr<ExtractorNotifier> notifier;
    return notifier;
}
}

std::unique_ptr<ExtractorNotifier> ExtractorNotifier::createAlertWindowNotifier()
{
    return std::make_unique<AlertWindowNotifier>();
}

ExtractorNotifier& ExtractorNotifier::get()
{
    auto& notifier = installed();
    if (notifier == nullptr)
        notifier = createAlertWindowNotifier();
    return *notifier;
}

std::unique_ptr<ExtractorNotifier> ExtractorNotifier::setInstance (std::unique_ptr<ExtractorNotifier> notifier)
{
    // A reference obtained earlier from get() stays valid only while the returned pointer is kept
    // alive.
    auto previous = std::move (installed());
    installed() = std::move (notifier);
    return previous;
}
