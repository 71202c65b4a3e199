#pragma once

#include "core/MessageBoxRequest.h"
#include <functional>

// Every message box of the program goes through here. Boxes are asynchronous: the answer
// arrives on the message thread as the 0-based index of the clicked button in the order of
// request.buttons, or -1 when the box was dismissed without a button.
class DialogService
{
public:
    using Answer = std::function<void (int buttonIndex)>;

    virtual ~DialogService() = default;

    // onAnswer may be empty; it is called at most once.
    virtual void show (const MessageBoxRequest& request, Answer onAnswer) = 0;
};
