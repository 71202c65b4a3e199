#pragma once

#include "editor/commands/SessionCommands.h"

// The ways out of the sample-rate notice. "Keep Open" (and every other way of closing the
// notice) accepts the new rate. "Close Session" resets the session behind the
// unsaved-changes check and then accepts the new rate; when the user keeps the session in
// that check, the notice comes back, so the session never stays at the old rate unnoticed.
class SampleRateNoticeFlow
{
public:
    SampleRateNoticeFlow (SessionCommands& commands, std::function<void()> showNotice,
                          std::function<void()> acceptNewRate, std::function<void()> resetSession);

    void closeSessionChosen();
    void keepOpenChosen();

private:
    SessionCommands& commands;
    std::function<void()> showNotice, acceptNewRate, resetSession;
};
