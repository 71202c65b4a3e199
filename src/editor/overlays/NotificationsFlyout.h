/*
 * Declares a panel that keeps its own copy of the update and offer state and exposes it through
 * getters. The owner passes an Info, then learns of later changes through a callback and reads the
 * flags back. Opening web pages goes through the opener given at construction.
 */
#pragma once

#include "lookandfeel/widgets/ShimmerTintButton.h"
#include "editor/services/UrlOpener.h"
#include <functional>

// The small news panel under the bell icon: one update card and one news or offer card,
// with "Update"/"Notes", "Read"/"View Offer" and "Dismiss". Not modal.
class NotificationsFlyout : public juce::Component
{
public:
    // OverlayHost places the panel with this size, and the fixed offsets in resized and paint are
    // laid out for it.
    static constexpr int width = 296, height = 188;

    explicit NotificationsFlyout (UrlOpener& urls);

    struct Info
    {
        bool updateAvailable = false;
        juce::String currentVersion, latestVersion, summary, releaseNotesUrl, downloadUrl;
        bool offerActive = false;
        juce::String offerTitle, offerDescription, offerUrl;
    };

    // Empty texts take defaults; addresses that are not https give the maker's pages.
    void setUpdateInfo (const Info& info);

    bool hasNews() const noexcept { return news; }
    bool isSeen() const noexcept { return seen; }
    bool isUpdateAvailable() const noexcept { return updateAvailable; }
    bool isOfferActive() const noexcept { return offerActive; }
    const juce::String& getSummary() const noexcept { return summary; }
    const juce::String& getLatestVersion() const noexcept { return latestVersion; }

    // onChanged runs after the flags are updated, so the getters are current inside it. Both may
    // be left empty; without onUpdateClicked the button opens the download page.
    std::function<void()> onChanged, onUpdateClicked;

    ShimmerTintButton& getUpdateButton() noexcept { return updateButton; }
    ShimmerTintButton& getReadButton() noexcept { return readButton; }
    ShimmerTintButton& getDismissButton() noexcept { return dismissButton; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void updateButtonTexts();
    void changed()
    {
        if (onChanged)
            onChanged();
    }

    // Held by reference, so the opener must outlive the panel.
    UrlOpener& urls;
    ShimmerTintButton updateButton{ "Update", ShimmerTintButton::greenPalette(), 9.5f },
        readButton{ "Read", ShimmerTintButton::greenPalette(), 9.5f },
        dismissButton{ "Dismiss", ShimmerTintButton::redPalette(), 9.5f };
    // Seen starts true so that no dot appears until an update is reported.
    bool news = false, seen = true, updateAvailable = false, offerActive = false;
    juce::String currentVersion, latestVersion, summary{ "Running the latest ZORVEL engine." }, releaseNotesUrl,
        downloadUrl, offerTitle, offerDescription, offerUrl;
};
