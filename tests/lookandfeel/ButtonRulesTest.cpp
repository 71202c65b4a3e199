/*
 * Checks the small rules behind the button, card and menu looks, partly as plain functions and
 * partly as drawn pixels. The first three tests compare sizes, counts, texts and colours with
 * tables of expected values. The last two draw the same control twice with one thing changed and
 * compare the images, so equal pixels prove that the change has no visible effect.
 */
#include <gtest/gtest.h>
#include "LookAndFeelTestHelpers.h"
#include "lookandfeel/ActionPadButtonLF.h"
#include "lookandfeel/CustomMenuLF.h"
#include "lookandfeel/GridChannelButtonLF.h"
#include "lookandfeel/MuteSoloButtonLF.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/RangeComboLookAndFeel.h"
#include "lookandfeel/SquareButtonLookAndFeel.h"
#include "lookandfeel/StemButtonLookAndFeel.h"
#include "lookandfeel/VersionCardLF.h"
#include "support/Snapshots.h"

using namespace LookAndFeelTestHelpers;

TEST (ButtonRules, ActionPadLedColumnAndLedFollowTheHeight)
{
    // Each case is height, column width, LED diameter. Between the limits they are 0.52 and 0.23
    // of the height, so 40 gives 20.8 and 9.2. At 20 the lower limits 18 and 8 apply, at 80 the
    // upper limits 32 and 13.
    const std::tuple<float, float, float> cases[] = {
        { 40.0f, 20.8f, 9.2f }, { 20.0f, 18.0f, 8.0f },  { 80.0f, 32.0f, 13.0f },
        { 10.0f, 18.0f, 8.0f }, { 50.0f, 26.0f, 11.5f },
    };
    for (const auto& [h, column, led] : cases)
    {
        EXPECT_NEAR (ActionPadButtonLF::ledColumnWidth (h), column, 1e-4f) << h;
        EXPECT_NEAR (ActionPadButtonLF::ledDiameter (h), led, 1e-4f) << h;
    }
}

TEST (ButtonRules, VersionCardBarsAndSubtitles)
{
    // Narrow cards get 0 bars, never a negative count, and a fraction of a pixel adds none: 100.9
    // gives 17, as 100 does.
    const std::pair<float, int> bars[] = { { 100.0f, 17 }, { 14.0f, 0 },   { 16.0f, 0 },
                                           { 22.0f, 2 },   { 100.9f, 17 }, { 0.0f, 0 } };
    for (const auto& [w, n] : bars)
        EXPECT_EQ (VersionCardLF::barCount (w), n) << w;

    // "V 24" holds both a 2 and a 4 and gets the subtitle of version 2, so neither the whole
    // number nor the last digit decides. An empty title falls back to "RAW".
    const std::pair<const char*, const char*> subtitles[] = {
        { "VERSION 1", "RAW" },           { "VERSION 2", "RECONSTRUCT A" }, { "VERSION 3", "RECONSTRUCT B" },
        { "VERSION 4", "RECONSTRUCT C" }, { "V 24", "RECONSTRUCT A" },      { "", "RAW" },
    };
    for (const auto& [title, subtitle] : subtitles)
        EXPECT_EQ (VersionCardLF::subtitleFor (title), juce::String (subtitle)) << title;
}

TEST (ButtonRules, OnlyExactlyMIsMuteRed)
{
    // The text must match exactly: lower case or a trailing space is enough to miss. Gold is the
    // colour for everything else, not just for "S".
    const std::pair<const char*, bool> cases[] = {
        { "M", true }, { "m", false }, { "M ", false }, { "S", false }, { "", false }
    };
    // The quotes in the failure message make a trailing space or an empty text visible.
    for (const auto& [text, mute] : cases)
        EXPECT_EQ (MuteSoloButtonLF::tintFor (text), mute ? Palette::muteRed : Palette::soloGold) << "'" << text << "'";
}

TEST (ButtonRules, NarrowLedButtonsGiveTheirWholeWidthToTheLed)
{
    GridChannelButtonLF grid;
    SquareButtonLookAndFeel square;
    StemButtonLookAndFeel stem;
    // The shared base class lets one loop put all three looks through the same checks.
    juce::LookAndFeel_V4* lfs[] = { &grid, &square, &stem };
    for (auto* lf : lfs)
    {
        juce::TextButton button ("KICK");
        button.setLookAndFeel (lf);
        button.setSize (16, 20);
        // Both images get the same background and only one also gets the text, so any differing
        // pixel comes from the text.
        auto withText = blank (16, 20), withoutText = blank (16, 20);
        {
            juce::Graphics g (withoutText);
            lf->drawButtonBackground (g, button, juce::Colours::black, false, false);
        }
        {
            juce::Graphics g (withText);
            lf->drawButtonBackground (g, button, juce::Colours::black, false, false);
            lf->drawButtonText (g, button, false, false);
        }
        // The body has no width: only the LED (at x 4..12) drew, and no text.
        EXPECT_FALSE (drewOutside (withoutText, { 2, 0, 12, 20 }, juce::Colour (0xff030406)));
        // The assertion ends the test at the first differing pixel instead of reporting up to 320
        // of them.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ (withText.getPixelAt (x, y), withoutText.getPixelAt (x, y));
        button.setLookAndFeel (nullptr);
    }
}

TEST (ButtonRules, OnlyTheEditorMenuDimsInactiveItems)
{
    // Draws one menu item in which only the active flag varies; it is not highlighted or ticked
    // and has no submenu.
    const auto item = [] (juce::LookAndFeel& lf, bool active)
    {
        auto image = blank (160, 24);
        juce::Graphics g (image);
        lf.drawPopupMenuItem (g, { 0, 0, 160, 24 }, false, active, false, false, false, "Export Stems", "", nullptr,
                              nullptr);
        return image;
    };
    // Stops at the first difference. Only the size of a is used, so both images must be equally
    // large.
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    RangeComboLookAndFeel combo;
    CustomMenuLF menu;
    // The combo look ignores the active flag. The menu look, checked next, shows that the
    // comparison can detect dimming.
    EXPECT_TRUE (same (item (combo, true), item (combo, false)));
    EXPECT_FALSE (same (item (menu, true), item (menu, false)));
}
