/*
 * Shows an update notice and decides whether a check result deserves one. Version texts and page
 * addresses start with usable defaults; showVersionInfo replaces them with cleaned-up values and
 * then shows the card, whose painting and buttons read the same fields. The two action buttons
 * prefer a callback and otherwise open the stored address. Layout and painting share fixed offsets
 * from the card's corner, so a change in one usually needs a matching change in the other.
 */
#include "editor/overlays/UpdateAvailableOverlay.h"
#include "editor/overlays/OverlayPainting.h"
#include "editor/commands/WebPages.h"
#include "cloud/UpdateCheck.h"
#include "lookandfeel/Palette.h"

using OverlayPainting::colour;
using OverlayPainting::font;

UpdateAvailableOverlay::UpdateAvailableOverlay (UrlOpener& u)
    : BlurredModalOverlayBase ({}, 468, 224)
    , urls (u)
    , installed (UpdateCheck::installedVersion)
    , latest (UpdateCheck::installedVersion)
    , releaseNotesUrl (WebPages::updates())
    , downloadUrl (WebPages::downloads())
{
    setDimmed (false);
    for (auto* b : { &notesButton, &dismissButton })
    {
        b->setLookAndFeel (&tabLook);
        addAndMakeVisible (*b);
    }
    addAndMakeVisible (downloadButton);

    // A callback set by the owner replaces opening the page rather than adding to it. The address
    // is read at the press, so it is the one from the latest showVersionInfo call.
    downloadButton.onClick = [this]
    {
        if (onDownload)
            onDownload();
        else
            urls.open (downloadUrl);
    };
    notesButton.onClick = [this]
    {
        if (onReleaseNotes)
            onReleaseNotes();
        else
            urls.open (releaseNotesUrl);
    };
    dismissButton.onClick = [this]
    {
        // The card is hidden before either callback runs, so both already find it closed; onClose
        // comes before onDismissed.
        setVisible (false);
        if (onClose)
            onClose();
        if (onDismissed)
            onDismissed();
    };
}

UpdateAvailableOverlay::~UpdateAvailableOverlay()
{
    // Only these two buttons were given tabLook, so only they are detached, before they are
    // destroyed as members.
    for (auto* b : { &notesButton, &dismissButton })
        b->setLookAndFeel (nullptr);
}

bool UpdateAvailableOverlay::shouldOffer (const UpdateInfo& info)
{
    // The service's updateAvailable flag is not enough: the named version must also compare above
    // the installed one. With the flag set but both versions at 2.0, no overlay is offered. A
    // result without an installed version is compared with this build's.
    return info.ok && info.updateAvailable && info.latestVersion.trim().isNotEmpty()
        && UpdateCheck::compareVersions (info.latestVersion,
                                         info.installedVersion.isNotEmpty()
                                             ? info.installedVersion
                                             : juce::String (UpdateCheck::installedVersion))
        > 0;
}

void UpdateAvailableOverlay::showVersionInfo (const juce::String& inst, const juce::String& lat,
                                              const juce::String& sum, const juce::String& notes,
                                              const juce::String& download)
{
    // installed has to be settled first because a blank latest version falls back to it. Text of
    // spaces alone counts as blank.
    installed = inst.trim().isNotEmpty() ? inst.trim() : juce::String (UpdateCheck::installedVersion);
    latest = lat.trim().isNotEmpty() ? lat.trim() : installed;
    summary = sum.trim();
    releaseNotesUrl = WebPages::safeOr (notes, WebPages::updates());
    downloadUrl = WebPages::safeOr (download, WebPages::downloads());
    showOverlay();
}

void UpdateAvailableOverlay::layoutContent (juce::Rectangle<int> card)
{
    const int x = card.getX(), y = card.getY(), w = card.getWidth(), h = card.getHeight();
    const int areaW = juce::jmax (0, w - 294);
    // The button is centred in the column between the detail box, which ends at x + 276, and the
    // 18 pixel right margin. On a card 468 wide the column is 174, so the button starts at 276 + 9
    // = 285; vertically it sits 18 below the box's top edge at y + 90.
    downloadButton.setBounds (x + 276 + (areaW - 156) / 2, y + 90 + (74 - 38) / 2, 156, 38);
    notesButton.setBounds (x + 18, y + h - 40, 128, 28);
    dismissButton.setBounds (x + w - 114, y + h - 40, 96, 28);
}

void UpdateAvailableOverlay::paintContent (juce::Graphics& g, juce::Rectangle<int> card)
{
    const int x = card.getX(), y = card.getY(), w = card.getWidth();
    OverlayPainting::drawWordmark (g, wordmark.get(), juce::Rectangle<int> (x + 18, y + 11, 96, 16).toFloat());
    g.setColour (Palette::textWhite);
    g.setFont (font (16.0f, true));
    g.drawText ("SOFTWARE UPDATE", juce::Rectangle<int> (x, y, w, 38), juce::Justification::centred, true);

    const int innerW = juce::jmax (0, w - 36);
    juce::Rectangle<int> row (x + 18, y + 10 + 42, innerW, 30);
    // No font is set here: this word keeps the bold 16 point font of the title above.
    g.setColour (Palette::versionGreen);
    g.drawText ("UPDATE", row.removeFromLeft (78), juce::Justification::centredLeft, true);
    row.removeFromLeft (4);
    g.setColour (Palette::textWhite);
    g.setFont (font (17.5f, true));
    g.drawFittedText ("A new version of ZORVEL is available", row, juce::Justification::centredLeft, 1, 0.85f);

    const juce::Rectangle<int> box (x + 18, y + 90, juce::jmin (innerW, 258), 74);
    OverlayPainting::drawDetailBox (g, box);
    auto inner = box.reduced (10, 5);
    // The first 24 pixels hold both versions, cut from the left as 64, 62 and 48, with the latest
    // version taking what remains. The summary gets the rest of the box, 40 pixels for two lines.
    auto line = inner.removeFromTop (24);
    g.setFont (font (13.5f));
    g.setColour (Palette::overlayText);
    g.drawText ("Installed:", line.removeFromLeft (64), juce::Justification::centredLeft, true);
    g.setFont (font (14.0f, true));
    g.setColour (Palette::versionRed);
    g.drawText ("v" + installed, line.removeFromLeft (62), juce::Justification::centredLeft, true);
    g.setFont (font (13.5f));
    g.setColour (Palette::overlayText);
    g.drawText ("Latest:", line.removeFromLeft (48), juce::Justification::centredLeft, true);
    g.setFont (font (14.0f, true));
    g.setColour (Palette::versionGreen);
    g.drawText ("v" + latest, line, juce::Justification::centredLeft, true);

    g.setFont (font (12.5f));
    g.setColour (Palette::overlayText);
    g.drawFittedText (summary, inner, juce::Justification::centredLeft, 2, 1.0f);

    OverlayPainting::drawOuterGlow (g, downloadButton);
}
