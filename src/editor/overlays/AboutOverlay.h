#pragma once

#include "editor/overlays/BlurredModalOverlayBase.h"
#include "lookandfeel/Wordmark.h"
#include "editor/services/UrlOpener.h"

// Product information and the software and component licences, with "Website",
// "Check for Updates" and "Licenses" (which switches between the two pages).
class AboutOverlay : public BlurredModalOverlayBase
{
public:
    explicit AboutOverlay (UrlOpener& urls);
    ~AboutOverlay() override;

    void setEnvironmentLine (const juce::String& line)
    {
        environment = line;
        repaint();
    }
    const juce::String& getEnvironmentLine() const noexcept { return environment; }

    bool isShowingLicences() const noexcept { return licencesPage; }
    void showInformationPage();   // the editor does this before each showing

    struct Row
    {
        juce::String label, value;
    };
    std::vector<Row> informationRows() const;
    static std::vector<Row> licenceRows();

    std::function<void()> onCheckForUpdates;

    juce::TextButton& getWebsiteButton() noexcept { return websiteButton; }
    juce::TextButton& getUpdatesButton() noexcept { return updatesButton; }
    juce::TextButton& getLicencesButton() noexcept { return licencesButton; }

    void paintContent (juce::Graphics&, juce::Rectangle<int> card) override;
    void layoutContent (juce::Rectangle<int> card) override;

private:
    UrlOpener& urls;
    juce::String environment;
    bool licencesPage = false;
    SiliconeTabLF& tabLook = LookAndFeelHolder::shared<SiliconeTabLF>();     // the tab and action buttons
    std::unique_ptr<juce::Drawable> wordmark = Wordmark::createDrawable();   // null when it does not parse
    juce::TextButton websiteButton{ "Website" }, updatesButton{ "Check for Updates" }, licencesButton{ "Licenses" };
};
