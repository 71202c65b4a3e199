/*
 * Connects the answers to the sample-rate notice with the unsaved-changes check, so that closing
 * the session can be refused without losing the notice.
 */
#include "editor/commands/SampleRateNoticeFlow.h"

SampleRateNoticeFlow::SampleRateNoticeFlow (SessionCommands& c, std::function<void()> show,
                                            std::function<void()> accept, std::function<void()> reset)
    : commands (c)
    , showNotice (std::move (show))
    , acceptNewRate (std::move (accept))
    , resetSession (std::move (reset))
{
}

void SampleRateNoticeFlow::closeSessionChosen()
{
    // The check may answer after this object is gone, so the callbacks are captured as copies, not
    // through this.
    auto reset = resetSession;
    auto accept = acceptNewRate;
    commands.runAfterUnsavedCheck (
        [reset, accept]
        {
            if (reset)
                reset();
            if (accept)
                accept();
        },
        showNotice);
}

void SampleRateNoticeFlow::keepOpenChosen()
{
    if (acceptNewRate)
        acceptNewRate();
}
