#pragma once

#include "editor/overlays/BlurredModalOverlayBase.h"
#include "lookandfeel/Wordmark.h"
#include "lookandfeel/widgets/ShimmerTintButton.h"
#include "editor/services/ClipboardService.h"

// The last failure of the analysis road: "WARNING" with the error title, the message and
// the code in a box, and "Contact Support", "Copy", "Retry" and "Close". The editor stays
// visible behind the card.
class AnalysisErrorOverlay : public BlurredModalOverlayBase
{
public:
    static constexpr const char* defaultTitle = "Analysis interrupted";
    static constexpr const char* defaultMessage = "An unexpected error occurred during analysis.";
    static constexpr const char* defaultCode = "ZORVEL-500-GPU";

    explicit AnalysisErrorOverlay (ClipboardService& clipboard);
    ~AnalysisErrorOverlay() override;

    // Empty arguments show the defaults above; "Copied" goes back to "Copy".
    void showError (const juce::String& title, const juce::String& message, const juce::String& code);

    const juce::String& getErrorTitle() const noexcept { return title; }
    const juce::String& getErrorMessage() const noexcept { return message; }
    const juce::String& getErrorCode() const noexcept { return code; }

    std::function<void (const juce::String& code)> onContactSupport;
    std::function<void()> onRetry;
    std::function<void()> onClosed;

    ShimmerTintButton& getSupportButton() noexcept { return supportButton; }
    juce::TextButton& getCopyButton() noexcept { return copyButton; }
    juce::TextButton& getRetryButton() noexcept { return retryButton; }
    juce::TextButton& getCloseButton() noexcept { return closeTextButton; }

    void paintContent (juce::Graphics&, juce::Rectangle<int> card) override;
    void layoutContent (juce::Rectangle<int> card) override;

private:
    ClipboardService& clipboard;
    SiliconeTabLF& tabLook = LookAndFeelHolder::shared<SiliconeTabLF>();     // the tab and action buttons
    std::unique_ptr<juce::Drawable> wordmark = Wordmark::createDrawable();   // null when it does not parse
    ShimmerTintButton supportButton{ "Contact Support", ShimmerTintButton::greenPalette(), 14.0f };
    juce::TextButton copyButton{ "Copy" }, retryButton{ "Retry" }, closeTextButton{ "Close" };
    juce::String title{ defaultTitle }, message{ defaultMessage }, code{ defaultCode };
};
