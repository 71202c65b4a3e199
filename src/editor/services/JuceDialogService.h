#pragma once

#include "editor/services/DialogService.h"

// The framework's alert windows. The window is built here rather than through the stock
// message boxes, whose buttons report 1, 2 ... and 0 for the last one depending on how many
// there are; here button i reports i + 1 and a window closed without a button reports 0, so
// one conversion gives every caller the 0-based index (or -1).
class JuceDialogService : public DialogService
{
public:
    void show (const MessageBoxRequest& request, Answer onAnswer) override;

    // The alert window's result code converted to the answer the callers expect.
    static int answerForResult (int resultCode, int numButtons) noexcept;
};
