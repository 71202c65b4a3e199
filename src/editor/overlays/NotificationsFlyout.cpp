/*
 * Shows an update card above a news or offer card and reacts to their three buttons. setUpdateInfo
 * turns the incoming texts and flags into stored state, and painting and the button handlers read
 * only that state. Two flags track attention: one says there is news, the other that the update
 * has been seen, which hides the dot. Each change to them ends in the owner's change callback, so
 * the owner can read the new values there.
 */
#include "editor/overlays/NotificationsFlyout.h"
#include "lookandfeel/Palette.h"
#include "editor/overlays/OverlayPainting.h"
#include "editor/commands/WebPages.h"
#include "cloud/UpdateCheck.h"

using OverlayPainting::colour;
using OverlayPainting::font;

// Versions and addresses start with usable defaults, so the buttons have pages to open even before
// the first setUpdateInfo.
NotificationsFlyout::NotificationsFlyout (UrlOpener& u)
    : urls (u)
    , currentVersion (UpdateCheck::installedVersion)
    , latestVersion (UpdateCheck::installedVersion)
    , releaseNotesUrl (WebPages::updates())
    , downloadUrl (WebPages::downloads())
    , offerUrl (WebPages::offers())
{
    setOpaque (false);
    addAndMakeVisible (updateButton);
    addAndMakeVisible (readButton);
    addChildComponent (dismissButton);

    updateButton.onClick = [this]
    {
        // The flags are set and the panel hidden before the callback runs, so a listener sees the
        // final state. The availability flag stays, so the card still offers the update when the
        // panel is reopened.
        seen = true;
        news = false;
        setVisible (false);
        changed();
        if (updateAvailable)
        {
            // A handler set by the owner replaces opening the download page; the two never both
            // happen.
            if (onUpdateClicked)
                onUpdateClicked();
            else
                urls.open (downloadUrl);
        }
        else
        {
            urls.open (releaseNotesUrl);
        }
    };
    readButton.onClick = [this]
    {
        // Reading clears the news but, unlike the other two buttons, leaves the panel open and the
        // seen flag as it was.
        news = false;
        repaint();
        changed();
        urls.open (offerActive && offerUrl.isNotEmpty() ? offerUrl : WebPages::howToUse());
    };
    dismissButton.onClick = [this]
    {
        news = false;
        seen = true;
        setVisible (false);
        changed();
    };
    updateButtonTexts();
}

void NotificationsFlyout::setUpdateInfo (const Info& in)
{
    updateAvailable = in.updateAvailable;
    currentVersion =
        in.currentVersion.trim().isNotEmpty() ? in.currentVersion.trim() : juce::String (UpdateCheck::installedVersion);
    // This falls back to the line above, so the current version must be settled first: with both
    // texts blank, both become the installed version.
    latestVersion = in.latestVersion.trim().isNotEmpty() ? in.latestVersion.trim() : currentVersion;
    if (in.summary.trim().isNotEmpty())
        summary = in.summary.trim();
    else
        summary = updateAvailable ? "A newer version is ready to download." : "You are running the latest version.";
    releaseNotesUrl = WebPages::safeOr (in.releaseNotesUrl, WebPages::updates());
    downloadUrl = WebPages::safeOr (in.downloadUrl, WebPages::downloads());
    // An offer without a title counts as none, so the lower card keeps its built-in text and the
    // button its "Read" label.
    offerActive = in.offerActive && in.offerTitle.isNotEmpty();
    offerTitle = in.offerTitle;
    offerDescription = in.offerDescription;
    offerUrl = WebPages::safeOr (in.offerUrl, WebPages::offers());
    // Only an update can be unseen; an offer alone raises the news flag but no dot. Every call
    // sets both flags afresh, so news dismissed earlier comes back if the same info is passed
    // again.
    seen = ! updateAvailable;
    news = updateAvailable || offerActive;
    updateButtonTexts();
    repaint();
    changed();
}

void NotificationsFlyout::updateButtonTexts()
{
    updateButton.setButtonText (updateAvailable ? "Update" : "Notes");
    readButton.setButtonText (offerActive ? "View Offer" : "Read");
    dismissButton.setVisible (news);
}

void NotificationsFlyout::resized()
{
    const int W = getWidth(), H = getHeight();
    // The offsets match the cards in paint and must move with them: at 296 px wide this button
    // spans x 214 to 278 and y 50 to 70, inside the upper card.
    updateButton.setBounds (W - 82, 50, 64, 20);
    readButton.setBounds (W - 88, 110, 70, 20);
    dismissButton.setBounds (W - 92, H - 28, 82, 20);
}

void NotificationsFlyout::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds();
    const int x = 0, y = 0, w = b.getWidth(), h = b.getHeight();
    g.setColour (Palette::background);
    g.fillRect (b);
    g.setColour (Palette::sheen.withAlpha (0.06f));
    g.drawRect (b.toFloat(), 1.0f);

    const int t = juce::jmin (h, 26);
    g.drawLine ((float) x + 10.0f, (float) t, (float) (w - 10), (float) t, 1.0f);
    g.setColour (Palette::text);
    g.setFont (font (11.5f, true));
    g.drawText ("NEWS & UPDATES", x + 10, y, w - 20, t, juce::Justification::centredLeft, true);

    const int cardTop = y + t + 6;
    // At the full height of 188 the card runs from y 32 to 88 and the lower one from 94 to 146.
    // The outer limit keeps the height from going negative when the panel is very small.
    const juce::Rectangle<int> card (x + 10, cardTop, w - 20, juce::jmax (0, juce::jmin (56, h - cardTop)));
    g.setColour (Palette::sheen.withAlpha (updateAvailable ? 0.14f : 0.08f));
    g.drawRect (card, 1);

    const bool dot = updateAvailable && ! seen;
    if (dot)
    {
        g.setColour (Palette::updateDot);
        g.fillRect (juce::Rectangle<float> ((float) x + 18.0f, (float) cardTop + 10.5f, 5.0f, 5.0f));
    }
    // The dot covers x 18 to 23, so the title starts at 28 beside it and at 18 without it. The
    // width shrinks by the same amount, so both end at 208, clear of the button at 214.
    const int d = dot ? 18 : 8;
    g.setFont (font (11.5f, true));
    if (updateAvailable)
    {
        g.setColour (Palette::updateGreen);
        g.drawText ("ZORVEL v" + latestVersion + " AVAILABLE", x + 10 + d, cardTop + 6, juce::jmax (0, w - 20 - d - 78),
                    16, juce::Justification::topLeft, true);
    }
    else
    {
        g.setColour (Palette::textWhite);
        g.drawText ("UP TO DATE (v" + currentVersion + ")", x + 10 + d, cardTop + 6, juce::jmax (0, w - 20 - d - 78),
                    16, juce::Justification::topLeft, true);
    }
    g.setFont (font (10.5f));
    g.setColour (Palette::text);
    g.drawFittedText (summary, { x + 18, cardTop + 22, juce::jmax (0, w - 28 - 80), 30 }, juce::Justification::topLeft,
                      2, 1.0f);

    const int newsTop = card.getBottom() + 6;
    const juce::Rectangle<int> newsCard (x + 10, newsTop, w - 20, juce::jmax (0, juce::jmin (52, h - newsTop)));
    g.setColour (Palette::sheen.withAlpha (0.08f));
    g.drawRect (newsCard, 1);
    const juce::String newsTitle = offerActive ? offerTitle : juce::String ("CONGRATS! BETA TESTER");
    const juce::String newsText = offerActive
        ? offerDescription
        : juce::String ("You are one of our early beta testers! Check guides on our site.");
    g.setFont (font (11.5f, true));
    g.setColour (Palette::gold);
    g.drawText (newsTitle, x + 18, newsTop + 5, juce::jmax (0, w - 28 - 82), 16, juce::Justification::topLeft, true);
    g.setFont (font (10.5f));
    g.setColour (Palette::textMuted);
    g.drawFittedText (newsText, { x + 18, newsTop + 21, juce::jmax (0, w - 28 - 84), 28 }, juce::Justification::topLeft,
                      2, 1.0f);

    // Children are painted after their parent, so each button covers the inner part of its own
    // glow.
    OverlayPainting::drawOuterGlow (g, updateButton);
    OverlayPainting::drawOuterGlow (g, readButton);
    if (dismissButton.isVisible())
        OverlayPainting::drawOuterGlow (g, dismissButton);
}
