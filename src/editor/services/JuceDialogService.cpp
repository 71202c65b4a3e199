/*
 * Shows a message box without blocking: show() builds the window and returns, and when the window
 * closes its callback sends the result through answerForResult() to the caller.
 */
#include "editor/services/JuceDialogService.h"
#include <juce_gui_basics/juce_gui_basics.h>

int JuceDialogService::answerForResult (int resultCode, int numButtons) noexcept
{
    // With two buttons, codes 1 and 2 give 0 and 1, while 0 or 3 lies out of range and gives -1.
    if (resultCode < 1 || resultCode > numButtons)
        return -1;
    return resultCode - 1;
}

void JuceDialogService::show (const MessageBoxRequest& request, Answer onAnswer)
{
    const auto icon = request.icon == MessageBoxRequest::Icon::warning ? juce::MessageBoxIconType::WarningIcon
                                                                       : juce::MessageBoxIconType::InfoIcon;
    auto* window = new juce::AlertWindow (request.title, request.message, icon);
    auto buttons = request.buttons;
    if (buttons.isEmpty())
        buttons.add ("OK");

    // Return confirms with the first button; Escape takes the last one (the cancel of a
    // confirmation, the only button of a notice).
    for (int i = 0; i < buttons.size(); ++i)
    {
        const auto key = i == 0
            ? juce::KeyPress (juce::KeyPress::returnKey)
            : (i == buttons.size() - 1 ? juce::KeyPress (juce::KeyPress::escapeKey) : juce::KeyPress());
        window->addButton (buttons[i], i + 1, key);
    }
    const int count = buttons.size();
    // The last argument makes the window delete itself once dismissed, so no pointer is kept here.
    // The callback holds copies because it runs after show() has returned.
    window->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [onAnswer, count] (int result)
                                 {
                                     if (onAnswer)
                                         onAnswer (answerForResult (result, count));
                                 }),
                             true);
}
