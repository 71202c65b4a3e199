#pragma once

#include "editor/overlays/BlurredModalOverlayBase.h"
#include "editor/services/UrlOpener.h"

// Three numbered steps from dropping a song to dragging results into the host, and the
// "Online User Manual" link.
class QuickStartOverlay : public BlurredModalOverlayBase
{
public:
    explicit QuickStartOverlay (UrlOpener& urls);
    ~QuickStartOverlay() override;

    struct Step
    {
        const char* number;
        const char* title;
        const char* body;
    };
    static const std::vector<Step>& steps();

    // The step cards' rectangles for a card (82 pixels each, 10 apart, cut at the area's end).
    static std::vector<juce::Rectangle<int>> stepCards (juce::Rectangle<int> card);

    juce::TextButton& getManualButton() noexcept { return manualButton; }

    void paintContent (juce::Graphics&, juce::Rectangle<int> card) override;
    void layoutContent (juce::Rectangle<int> card) override;

private:
    UrlOpener& urls;
    SiliconeTabLF& tabLook = LookAndFeelHolder::shared<SiliconeTabLF>();   // the tab and action buttons
    juce::TextButton manualButton{ "Online User Manual" };
};
