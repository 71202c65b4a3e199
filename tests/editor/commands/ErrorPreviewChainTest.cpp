/*
 * Connects the error preview to a real overlay, whose onClosed callback drives the sequence. The
 * delayed first step is captured and run by hand, so no timer takes part.
 */
#include "editor/commands/AnalysisDialogPreview.h"
#include "editor/overlays/AnalysisErrorOverlay.h"
#include "support/FakeEditorServices.h"
#include <gtest/gtest.h>

// The chain as the editor wires it: each sample goes to the error overlay, "Close" shows
// the next one, the other ways out do not advance it.
TEST (ErrorPreview, ChainThroughTheErrorOverlay)
{
    FakeEditorServices fakes;
    AnalysisErrorOverlay overlay (fakes.clipboard);
    overlay.setBounds (0, 0, 1000, 650);
    std::function<void()> first;
    // The preview passes the code first, whereas showError() takes it last, so the lambda reorders
    // the arguments.
    auto next = AnalysisDialogPreview::start (
        [&overlay] (const juce::String& code, const juce::String& title, const juce::String& message)
        { overlay.showError (title, message, code); },
        [] { return true; }, [&first] (int, std::function<void()> call) { first = std::move (call); });
    overlay.onClosed = next;

    first();
    EXPECT_EQ (overlay.getErrorCode(), "ZORVEL-503-BUSY");
    overlay.getRetryButton().onClick();
    EXPECT_EQ (overlay.getErrorCode(), "ZORVEL-503-BUSY");
    // Brings the overlay back for the next way out without setting a new error, so an unchanged
    // code means that the chain stood still.
    overlay.showOverlay();
    overlay.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (overlay.getErrorCode(), "ZORVEL-503-BUSY");

    overlay.showOverlay();
    // onClosed runs within the click, so the overlay is already visible again with the next sample
    // when onClick() returns.
    overlay.getCloseButton().onClick();
    EXPECT_EQ (overlay.getErrorCode(), "ZORVEL-408-TIMEOUT");
    EXPECT_TRUE (overlay.isVisible());
    overlay.getCloseButton().onClick();
    EXPECT_EQ (overlay.getErrorCode(), "ZORVEL-502-UPLOAD");
    // No sample is left: the overlay stays hidden and keeps the last code.
    overlay.getCloseButton().onClick();
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (overlay.getErrorCode(), "ZORVEL-502-UPLOAD");
}
