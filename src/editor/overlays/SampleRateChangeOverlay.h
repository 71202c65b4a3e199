#pragma once

#include "editor/overlays/BlurredModalOverlayBase.h"
#include "lookandfeel/Wordmark.h"

// Tells that the host's sample rate changed while a session is open, with the current and
// the new rate, and offers "Close Session" or "Keep Open". The editor stays visible.
class SampleRateChangeOverlay : public BlurredModalOverlayBase
{
public:
    SampleRateChangeOverlay();
    ~SampleRateChangeOverlay() override;

    // "44100 Hz": the rate rounded to a whole number.
    static juce::String formatRate (double hz);

    void setRates (double currentRate, double newRate);
    double getCurrentRate() const noexcept { return currentRate; }
    double getNewRate() const noexcept { return newRate; }

    std::function<void()> onCloseSession, onKeepOpen;

    juce::TextButton& getCloseSessionButton() noexcept { return closeSessionButton; }
    juce::TextButton& getKeepOpenButton() noexcept { return keepOpenButton; }

    void paintContent (juce::Graphics&, juce::Rectangle<int> card) override;
    void layoutContent (juce::Rectangle<int> card) override;

private:
    SiliconeTabLF& tabLook = LookAndFeelHolder::shared<SiliconeTabLF>();     // the tab and action buttons
    std::unique_ptr<juce::Drawable> wordmark = Wordmark::createDrawable();   // null when it does not parse
    juce::TextButton closeSessionButton{ "Close Session" }, keepOpenButton{ "Keep Open" };
    double currentRate = 44100.0, newRate = 48000.0;
};
