#pragma once

#include "editor/overlays/BlurredModalOverlayBase.h"
#include "lookandfeel/Wordmark.h"
#include "lookandfeel/widgets/ShimmerTintButton.h"
#include "editor/services/UrlOpener.h"

struct UpdateInfo;

// Announces a newer version: installed and latest version, the service's summary, and
// "Download Update", "Release Notes" and "Dismiss". The editor stays visible behind it.
class UpdateAvailableOverlay : public BlurredModalOverlayBase
{
public:
    explicit UpdateAvailableOverlay (UrlOpener& urls);
    ~UpdateAvailableOverlay() override;

    // Whether a check result is worth this overlay: a newer, named version.
    static bool shouldOffer (const UpdateInfo& info);

    // An empty installed version is this build's; an empty latest version shows the
    // installed one (nothing is made up); addresses that are not https give the maker's pages.
    void showVersionInfo (const juce::String& installed, const juce::String& latest, const juce::String& summary,
                          const juce::String& releaseNotesUrl, const juce::String& downloadUrl);

    const juce::String& getInstalledVersion() const noexcept { return installed; }
    const juce::String& getLatestVersion() const noexcept { return latest; }
    const juce::String& getSummary() const noexcept { return summary; }
    const juce::String& getReleaseNotesUrl() const noexcept { return releaseNotesUrl; }
    const juce::String& getDownloadUrl() const noexcept { return downloadUrl; }

    std::function<void()> onDownload, onReleaseNotes, onDismissed;

    ShimmerTintButton& getDownloadButton() noexcept { return downloadButton; }
    juce::TextButton& getReleaseNotesButton() noexcept { return notesButton; }
    juce::TextButton& getDismissButton() noexcept { return dismissButton; }

    void paintContent (juce::Graphics&, juce::Rectangle<int> card) override;
    void layoutContent (juce::Rectangle<int> card) override;

private:
    UrlOpener& urls;
    SiliconeTabLF& tabLook = LookAndFeelHolder::shared<SiliconeTabLF>();     // the tab and action buttons
    std::unique_ptr<juce::Drawable> wordmark = Wordmark::createDrawable();   // null when it does not parse
    ShimmerTintButton downloadButton{ "Download Update", ShimmerTintButton::greenPalette(), 13.5f };
    juce::TextButton notesButton{ "Release Notes" }, dismissButton{ "Dismiss" };
    juce::String installed, latest, summary, releaseNotesUrl, downloadUrl;
};
