/*
 * Shows one of two pages on the same card, product information or licences; licencesPage decides
 * which one paintContent() draws. The base works out the card, has layoutContent() place the
 * buttons along its lower edge and calls paintContent() for the rest. The row texts are fetched
 * again at each paint, except the environment line, which is held in a member that starts as
 * BuildInfo::formats() and can be replaced.
 */
#include "editor/overlays/AboutOverlay.h"
#include "lookandfeel/Palette.h"
#include "editor/overlays/OverlayPainting.h"
#include "editor/commands/BuildInfo.h"
#include "editor/commands/WebPages.h"

using OverlayPainting::colour;
using OverlayPainting::font;

AboutOverlay::AboutOverlay (UrlOpener& u)
    : BlurredModalOverlayBase ("ABOUT ZORVEL", 500, 385)
    , urls (u)
    , environment (BuildInfo::formats())
{
    for (auto* b : { &websiteButton, &updatesButton, &licencesButton })
    {
        // A look set here is not owned by the button, so the destructor takes it off again before
        // the buttons go.
        b->setLookAndFeel (&tabLook);
        addAndMakeVisible (*b);
    }
    websiteButton.onClick = [this] { urls.open (WebPages::home()); };
    updatesButton.onClick = [this]
    {
        if (onCheckForUpdates)
            onCheckForUpdates();
    };
    licencesButton.onClick = [this]
    {
        licencesPage = ! licencesPage;
        // The caption names the page that the next click leads to, so it has to change together
        // with licencesPage, here and in showInformationPage().
        licencesButton.setButtonText (licencesPage ? "Back to Info" : "Licenses");
        repaint();
    };
}

AboutOverlay::~AboutOverlay()
{
    for (auto* b : { &websiteButton, &updatesButton, &licencesButton })
        b->setLookAndFeel (nullptr);
}

void AboutOverlay::showInformationPage()
{
    licencesPage = false;
    licencesButton.setButtonText ("Licenses");
    repaint();
}

std::vector<AboutOverlay::Row> AboutOverlay::informationRows() const
{
    return { { "Version", BuildInfo::versionLine() },
             { "Environment", environment },
             { "Architecture", BuildInfo::architecture() },
             { "Audio Support", BuildInfo::audioSupport() } };
}

std::vector<AboutOverlay::Row> AboutOverlay::licenceRows()
{
    std::vector<Row> rows;
    for (const auto& r : BuildInfo::licenceRows())
        rows.push_back ({ r.label, r.value });
    return rows;
}

void AboutOverlay::layoutContent (juce::Rectangle<int> card)
{
    const int x = card.getX(), y = card.getY(), w = card.getWidth(), h = card.getHeight();
    websiteButton.setBounds (x + 24, y + h - 42, 95, 28);
    updatesButton.setBounds (x + 127, y + h - 42, 142, 28);
    licencesButton.setBounds (x + w - 144, y + h - 42, 120, 28);
}

void AboutOverlay::paintContent (juce::Graphics& g, juce::Rectangle<int> card)
{
    const int x = card.getX(), y = card.getY(), w = card.getWidth();
    const int C = juce::jmax (0, w - 48);

    OverlayPainting::drawWordmark (g, wordmark.get(),
                                   juce::Rectangle<float> ((float) x + 24.0f, (float) y + 62.0f + 3.5f, 126.0f, 19.0f));

    g.setFont (font (12.5f));
    g.setColour (Palette::textMuted);
    g.drawText (licencesPage ? "Software & Component Licenses"
                             : "Intelligent Drum Separation & Adaptive Sampling Workstation",
                x + 24, y + 88, C, 18, juce::Justification::centredLeft, true);

    // The panel is 160 high if there is room and otherwise ends 52 above the card's lower edge, 10
    // clear of the buttons, which start at 42. For the full card height of 385 the room is 385 -
    // 52 - 120 = 213, so the panel gets its 160.
    const int panelH = juce::jmax (0, juce::jmin (160, card.getBottom() - 52 - (y + 120)));
    const juce::Rectangle<int> panel (x + 24, y + 120, C, panelH);
    g.setColour (Palette::field);
    g.fillRect (panel);
    g.setColour (Palette::sheen.withAlpha (0.05f));
    g.drawRect (panel, 1);

    const auto rows = licencesPage ? licenceRows() : informationRows();
    const int rowH = licencesPage ? 16 : 27;
    const int rowW = juce::jmax (0, w - 76);
    int rowY = y + (licencesPage ? 126 : 130);
    g.setFont (font (licencesPage ? 11.0f : 12.0f));
    for (const auto& r : rows)
    {
        // Rows that would cross the panel's lower edge are left out whole. With the full panel,
        // which ends at y + 280, licence rows start at y + 126 and are 16 high, so nine fit; the
        // four information rows end at y + 238.
        if (rowY + rowH > panel.getBottom())
            break;
        const int labelW = juce::jmin (rowW, 130);
        g.setColour (Palette::overlayLabel);
        g.drawText (r.label, x + 38, rowY, labelW, rowH, juce::Justification::centredLeft, true);
        g.setColour (Palette::overlayValue);
        g.drawText (r.value, x + 38 + labelW, rowY, rowW - labelW, rowH, juce::Justification::centredLeft, true);
        rowY += rowH;
    }

    g.setFont (font (10.5f));
    g.setColour (Palette::overlayFootnote);
    g.drawText (juce::String::fromUTF8 (u8"\u00a9 2026 ZORVEL Audio. All rights reserved."), x + 24,
                panel.getBottom() + 6, C, 16, juce::Justification::centredLeft, true);
}
