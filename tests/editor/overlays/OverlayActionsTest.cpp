/*
 * Drives the overlay host and its overlays through their buttons and keys, and checks which
 * callbacks run, what reaches the clipboard and which web pages are opened. Fake editor services
 * take the place of the real clipboard, URL opener, clock and frame ticker, so effects are read
 * back from their records. The tests pin down which ways out of an overlay run which callback,
 * what replaces empty or unacceptable input, and that showing one modal overlay hides another.
 * GoogleTest builds a new fixture for each test, so records start empty.
 */
#include "editor/overlays/OverlayHost.h"
#include "editor/commands/WebPages.h"
#include "cloud/UpdateCheck.h"
#include "OverlayTestHelpers.h"
#include "support/FakeEditorServices.h"
#include <gtest/gtest.h>

using namespace OverlayTestHelpers;

namespace
{
// Members are destroyed in reverse order, so the host goes before the fakes whose services it was
// given; keep the fakes declared first.
struct HostFixture : ::testing::Test
{
    FakeEditorServices fakes;
    std::unique_ptr<OverlayHost> host;
    void SetUp() override
    {
        host = std::make_unique<OverlayHost> (fakes.services());
        // The fixed size matters: flyout bounds and hit-test points below are written for a host
        // of 1000 by 650.
        host->setBounds (0, 0, 1000, 650);
    }
};
}

TEST (OverlayTable, TitlesCardsAndDimming)
{
    FakeEditorServices fakes;
    OverlayHost host (fakes.services());
    struct Row
    {
        BlurredModalOverlayBase* overlay;
        juce::String title;
        int w, h;
        bool dim;
    };
    // Preferred card sizes as the overlays ask for them, before any fitting to the host. The three
    // notices without a title are also the ones that leave the editor undimmed.
    const Row rows[]{
        { &host.about, "ABOUT ZORVEL", 500, 385, true },
        { &host.analysisError, "", 468, 224, false },
        { &host.quickStart, "QUICK START GUIDE", 540, 418, true },
        { &host.sampleRateChange, "", 458, 220, false },
        { &host.settings, "SETTINGS", 560, 455, true },
        { &host.updateAvailable, "", 468, 224, false },
        { &host.whatsNew, juce::String::fromUTF8 (u8"RELEASE NOTES \u2014 v1.0.0"), 540, 360, true },
    };
    for (const auto& r : rows)
    {
        EXPECT_EQ (r.overlay->getTitle(), r.title);
        EXPECT_EQ (r.overlay->getPreferredSize(), juce::Point<int> (r.w, r.h)) << r.title;
        EXPECT_EQ (r.overlay->isDimmed(), r.dim) << r.title;
        // A newly built host must start with its overlays hidden, or the editor would open behind
        // one.
        EXPECT_FALSE (r.overlay->isVisible());
    }
}

TEST_F (HostFixture, OneModalAtATimeOpenedById)
{
    EXPECT_FALSE (host->isAnyOverlayVisible());
    // The flyout is not a modal overlay, yet showing one has to put it away too.
    host->flyout.setVisible (true);
    host->show (OverlayId::settings);
    EXPECT_TRUE (host->isVisible (OverlayId::settings));
    EXPECT_FALSE (host->flyout.isVisible());
    host->show (OverlayId::about);
    EXPECT_TRUE (host->isVisible (OverlayId::about));
    EXPECT_FALSE (host->isVisible (OverlayId::settings));
    // Overlays that need data have their own show methods, which must keep the same one-at-a-time
    // rule as show().
    host->showSampleRateChange (44100.0, 48000.0);
    EXPECT_TRUE (host->isVisible (OverlayId::sampleRateChange));
    EXPECT_FALSE (host->isVisible (OverlayId::about));
    EXPECT_TRUE (host->isAnyOverlayVisible());
    host->hideAll();
    EXPECT_FALSE (host->isAnyOverlayVisible());

    // Every overlay covers the host; the flyout sits under the bell.
    EXPECT_EQ (host->settings.getBounds(), host->getLocalBounds());
    // The flyout is flush with the right edge: 1000 - 296 = 704.
    EXPECT_EQ (host->flyout.getBounds(), juce::Rectangle<int> (704, 25, 296, 188));
}

TEST_F (HostFixture, PressesReachTheEditorWhereNothingIsOpen)
{
    // The host lies over the whole editor, so hitTest must return false when nothing is open; JUCE
    // then offers the press to the component behind it.
    EXPECT_FALSE (host->hitTest (500, 300));
    host->show (OverlayId::quickStart);
    EXPECT_TRUE (host->hitTest (500, 300));
    host->hideAll();
    host->flyout.setVisible (true);
    // With just the flyout open, the host claims the flyout's own area, x 704 to 999 and y 25 to
    // 212. The point (800, 100) is inside it and (100, 400) still belongs to the editor.
    EXPECT_TRUE (host->hitTest (800, 100));
    EXPECT_FALSE (host->hitTest (100, 400));
}

TEST_F (HostFixture, AnalysisErrorDefaultsAndActions)
{
    auto& o = host->analysisError;
    // Empty strings are replaced one by one with default texts, so the card is not left blank and
    // support still gets a code.
    host->showError ("", "", "");
    EXPECT_EQ (o.getErrorTitle(), "Analysis interrupted");
    EXPECT_EQ (o.getErrorMessage(), "An unexpected error occurred during analysis.");
    EXPECT_EQ (o.getErrorCode(), "ZORVEL-500-GPU");

    juce::StringArray support;
    int retried = 0, closed = 0, baseClosed = 0;
    // Plays the editor's part: the overlay hands over the code, and this handler builds the
    // support address and opens it.
    o.onContactSupport = [&] (const juce::String& code)
    {
        support.add (code);
        fakes.urls.open (WebPages::support (code));
    };
    o.onRetry = [&]
    {
        // The overlay must be hidden before onRetry runs, so that a retry which fails at once can
        // show the error again without it being hidden afterwards.
        EXPECT_FALSE (o.isVisible());
        ++retried;
    };
    // Two separate callbacks: onClosed belongs to the error card's own close button, onClose to
    // the shared overlay base. The counters show that one way out does not run both.
    o.onClosed = [&] { ++closed; };
    o.onClose = [&] { ++baseClosed; };

    host->showError ("Servers are currently busy", "All slots busy.", "ZORVEL-503-BUSY");
    // Asking for support also copies the code and leaves the card open, so the user can still read
    // it or retry.
    click (o.getSupportButton());
    EXPECT_TRUE (o.isVisible());
    EXPECT_EQ (fakes.clipboard.content, "ZORVEL-503-BUSY");
    EXPECT_EQ (support, juce::StringArray ("ZORVEL-503-BUSY"));
    EXPECT_EQ (fakes.urls.opened, juce::StringArray (WebPages::support() + "?code=ZORVEL-503-BUSY"));

    // Emptied so that the next check can't pass on the text the support button left there.
    fakes.clipboard.content = {};
    click (o.getCopyButton());
    EXPECT_EQ (o.getCopyButton().getButtonText(), "Copied");
    EXPECT_EQ (fakes.clipboard.content, "ZORVEL-503-BUSY");
    // Showing a new error resets the button from "Copied", since the new code has not been copied
    // yet.
    host->showError ("t", "m", "ZORVEL-000-NET");
    EXPECT_EQ (o.getCopyButton().getButtonText(), "Copy");

    click (o.getRetryButton());
    EXPECT_EQ (retried, 1);
    // Retry is not a close: onClosed stays untouched.
    EXPECT_EQ (closed, 0);

    host->showError ("t", "m", "c");
    click (o.getCloseButton());
    EXPECT_FALSE (o.isVisible());
    EXPECT_EQ (closed, 1);

    host->showError ("t", "m", "c");
    // Escape goes through the base and runs onClose, leaving onClosed at the 1 from the button.
    // That baseClosed ends at 1 also shows the buttons above did not run it.
    EXPECT_TRUE (o.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (closed, 1);
    EXPECT_EQ (baseClosed, 1);
}

TEST_F (HostFixture, AnalysisErrorLayout)
{
    host->showError ("t", "m", "c");
    const auto c = host->analysisError.getCardBounds();
    // Positions are relative to the card, so they hold wherever it is centred. The lower buttons
    // mirror each other: 114 from the right is the 96 width plus the same 18 margin as on the
    // left, and 40 from the bottom is the 28 height plus 12.
    EXPECT_EQ (host->analysisError.getCopyButton().getBounds(),
               juce::Rectangle<int> (c.getX() + 214, c.getY() + 135, 52, 22));
    EXPECT_EQ (host->analysisError.getSupportButton().getBounds(),
               juce::Rectangle<int> (c.getX() + 286, c.getY() + 108, 154, 38));
    EXPECT_EQ (host->analysisError.getRetryButton().getBounds(),
               juce::Rectangle<int> (c.getX() + 18, c.getBottom() - 40, 96, 28));
    EXPECT_EQ (host->analysisError.getCloseButton().getBounds(),
               juce::Rectangle<int> (c.getRight() - 114, c.getBottom() - 40, 96, 28));
}

TEST_F (HostFixture, UpdateOfferNeedsANewerNamedVersion)
{
    const auto defaults = UpdateCheck::defaultPages();
    struct Case
    {
        const char* body;
        bool offered;
    };
    // An offer needs a version that is present and higher than the installed 1.0.0. Empty, equal,
    // older and missing versions are turned down.
    const Case cases[]{
        { R"({"latest_version":"1.2.0","summary":"Faster."})", true },
        { R"({"latest_version":"","summary":""})", false },
        { R"({"latest_version":"1.0.0"})", false },
        { R"({"latest_version":"0.9"})", false },
        { R"({})", false },
    };
    for (const auto& c : cases)
    {
        // Hides the overlay left open by the previous case; without it the accepted first case
        // would make the later visibility checks fail.
        host->hideAll();
        const auto info = UpdateCheck::interpret (true, 200, c.body, "1.0.0", defaults);
        EXPECT_EQ (host->offerUpdate (info), c.offered) << c.body;
        EXPECT_EQ (host->isVisible (OverlayId::updateAvailable), c.offered) << c.body;
    }
    // No HTTP status and no body, as when the request got no answer: that must not raise an offer
    // either.
    EXPECT_FALSE (host->offerUpdate (UpdateCheck::interpret (false, 0, {}, "1.0.0", defaults)));
}

TEST_F (HostFixture, UpdateOverlayShowsNothingMadeUp)
{
    auto& o = host->updateAvailable;
    // With nothing known, both versions read 1.0.0, so no update is implied, the summary stays
    // empty, and both addresses fall back to the product's own pages.
    o.showVersionInfo ("", "", "", "", "");
    EXPECT_EQ (o.getInstalledVersion(), "1.0.0");
    EXPECT_EQ (o.getLatestVersion(), "1.0.0");
    EXPECT_EQ (o.getSummary(), "");
    EXPECT_EQ (o.getReleaseNotesUrl(), WebPages::updates());
    EXPECT_EQ (o.getDownloadUrl(), WebPages::downloads());
}

TEST_F (HostFixture, UpdateOverlayActionsAndUrlPolicy)
{
    auto& o = host->updateAvailable;
    // The https download address is kept, while the http one for the notes gives way to the
    // updates page.
    o.showVersionInfo ("1.0.0", "1.3.0", "New", "http://evil.example/notes", "https://example.org/get");
    click (o.getDownloadButton());
    click (o.getReleaseNotesButton());
    EXPECT_TRUE (o.isVisible());
    EXPECT_EQ (fakes.urls.opened, juce::StringArray (juce::String ("https://example.org/get"), WebPages::updates()));
    // The replacement happens inside the overlay, so the opener was not even asked for the http
    // address.
    EXPECT_TRUE (fakes.urls.refused.isEmpty());

    int downloads = 0, closed = 0, dismissed = 0;
    o.onDownload = [&] { ++downloads; };
    o.onClose = [&] { ++closed; };
    o.onDismissed = [&]
    {
        EXPECT_EQ (closed, 1);
        ++dismissed;
    };
    // Once onDownload is set it takes over the click: the counter rises and the opened list stays
    // at two.
    click (o.getDownloadButton());
    EXPECT_EQ (downloads, 1);
    EXPECT_EQ (fakes.urls.opened.size(), 2);
    // Dismissing hides the card and runs onClose before onDismissed, which the check inside the
    // handler relies on.
    click (o.getDismissButton());
    EXPECT_FALSE (o.isVisible());
    EXPECT_EQ (dismissed, 1);
}

TEST_F (HostFixture, FlyoutStates)
{
    auto& f = host->flyout;
    int changed = 0, updateClicks = 0;
    f.onChanged = [&] { ++changed; };

    EXPECT_EQ (f.getUpdateButton().getButtonText(), "Notes");
    EXPECT_EQ (f.getReadButton().getButtonText(), "Read");
    EXPECT_FALSE (f.getDismissButton().isVisible());

    // No update and an offer without a title: no news.
    NotificationsFlyout::Info info;
    // An active offer with no title has nothing to show, so it is treated as no offer; onChanged
    // still reports the new information.
    info.offerActive = true;
    f.setUpdateInfo (info);
    EXPECT_EQ (changed, 1);
    EXPECT_FALSE (f.isOfferActive());
    EXPECT_FALSE (f.hasNews());
    EXPECT_EQ (f.getReadButton().getButtonText(), "Read");
    EXPECT_FALSE (f.getDismissButton().isVisible());
    EXPECT_EQ (f.getSummary(), "You are running the latest version.");

    // "Notes" opens the release notes and hides the flyout.
    f.setVisible (true);
    click (f.getUpdateButton());
    EXPECT_FALSE (f.isVisible());
    EXPECT_EQ (fakes.urls.opened[fakes.urls.opened.size() - 1], WebPages::updates());

    // An update never looked at.
    info = {};
    info.updateAvailable = true;
    info.latestVersion = "1.4.0";
    // An address that can't be opened as a web page. The editor's handler takes the first click,
    // so it comes into play once that handler is removed.
    info.downloadUrl = "file:///tmp/x";
    f.setUpdateInfo (info);
    EXPECT_TRUE (f.hasNews());
    EXPECT_FALSE (f.isSeen());
    EXPECT_EQ (f.getUpdateButton().getButtonText(), "Update");
    EXPECT_TRUE (f.getDismissButton().isVisible());
    f.onUpdateClicked = [&] { ++updateClicks; };
    f.setVisible (true);
    click (f.getUpdateButton());
    // Following the update marks it as seen, which is what clears the news state.
    EXPECT_TRUE (f.isSeen());
    EXPECT_FALSE (f.hasNews());
    EXPECT_FALSE (f.isVisible());
    EXPECT_EQ (updateClicks, 1);

    // Without the editor's handler the (refused) address falls back to the downloads page.
    f.onUpdateClicked = nullptr;
    click (f.getUpdateButton());
    EXPECT_EQ (fakes.urls.opened[fakes.urls.opened.size() - 1], WebPages::downloads());

    // An offer: "View Offer" opens it and keeps the flyout open.
    info = {};
    info.offerActive = true;
    info.offerTitle = "SUMMER SALE";
    info.offerUrl = "https://example.org/sale";
    f.setUpdateInfo (info);
    EXPECT_EQ (f.getReadButton().getButtonText(), "View Offer");
    f.setVisible (true);
    click (f.getReadButton());
    EXPECT_TRUE (f.isVisible());
    EXPECT_FALSE (f.hasNews());
    EXPECT_EQ (fakes.urls.opened[fakes.urls.opened.size() - 1], "https://example.org/sale");

    // Without an offer "Read" opens the how-to-use page.
    f.setUpdateInfo ({});
    click (f.getReadButton());
    EXPECT_EQ (fakes.urls.opened[fakes.urls.opened.size() - 1], WebPages::howToUse());

    // The variable still holds the sale offer, which makes the dismiss button useful again.
    f.setUpdateInfo (info);
    click (f.getDismissButton());
    EXPECT_FALSE (f.hasNews());
    EXPECT_TRUE (f.isSeen());
    EXPECT_FALSE (f.isVisible());
    // Covers the whole test: the file address was replaced before it could reach the opener.
    EXPECT_TRUE (fakes.urls.refused.isEmpty());
}

TEST_F (HostFixture, AboutPagesAndActions)
{
    auto& o = host->about;
    int checks = 0;
    o.onCheckForUpdates = [&] { ++checks; };
    click (o.getLicencesButton());
    EXPECT_TRUE (o.isShowingLicences());
    EXPECT_EQ (o.getLicencesButton().getButtonText(), "Back to Info");
    click (o.getLicencesButton());
    EXPECT_FALSE (o.isShowingLicences());
    EXPECT_EQ (o.getLicencesButton().getButtonText(), "Licenses");
    // Opens the licences a second time so that showInformationPage has something to undo; it goes
    // to a fixed page where the button toggles.
    click (o.getLicencesButton());
    o.showInformationPage();
    EXPECT_FALSE (o.isShowingLicences());

    click (o.getWebsiteButton());
    EXPECT_EQ (fakes.urls.opened, juce::StringArray (WebPages::home()));
    // The updates button leaves the work to onCheckForUpdates.
    click (o.getUpdatesButton());
    EXPECT_EQ (checks, 1);

    const auto rows = o.informationRows();
    // Stops the test here if the rows are not four, because the lines below index into them.
    ASSERT_EQ (rows.size(), 4u);
    EXPECT_EQ (rows[0].value, "1.0.0 (Build 2026.11)");
    EXPECT_EQ (rows[1].value, "VST3 / Standalone (64-bit)");
    // Ties the test to Linux, as the system row is expected to name it.
    EXPECT_TRUE (rows[2].value.contains ("Linux"));
    o.setEnvironmentLine ("Standalone (64-bit)");
    EXPECT_EQ (o.informationRows()[1].value, "Standalone (64-bit)");
}

TEST_F (HostFixture, QuickStartAndItsSteps)
{
    host->show (OverlayId::quickStart);
    click (host->quickStart.getManualButton());
    EXPECT_TRUE (host->quickStart.isVisible());
    EXPECT_EQ (fakes.urls.opened, juce::StringArray (WebPages::howToUse()));
    // Computes the step boxes from the card's bounds, without painting. The last box must end at
    // or above the manual button, or the two would overlap.
    const auto cards = QuickStartOverlay::stepCards (host->quickStart.getCardBounds());
    ASSERT_EQ (cards.size(), 3u);
    for (const auto& c : cards)
        EXPECT_EQ (c.getHeight(), 82);
    EXPECT_LE (cards.back().getBottom(), host->quickStart.getManualButton().getY());
}

TEST_F (HostFixture, SampleRateNoticeWaysOut)
{
    auto& o = host->sampleRateChange;
    int closes = 0, keeps = 0, baseCloses = 0;
    o.onCloseSession = [&] { ++closes; };
    o.onKeepOpen = [&] { ++keeps; };
    o.onClose = [&] { ++baseCloses; };

    // Rates are shown as whole hertz, rounded to the nearest: 44099.6 reads as 44100.
    host->showSampleRateChange (44100.0, 44099.6);
    EXPECT_EQ (SampleRateChangeOverlay::formatRate (o.getNewRate()), "44100 Hz");
    EXPECT_EQ (SampleRateChangeOverlay::formatRate (48000.0), "48000 Hz");

    click (o.getKeepOpenButton());
    // Keeping the session open is also an ordinary close, so onKeepOpen and the base's onClose
    // both run.
    EXPECT_FALSE (o.isVisible());
    EXPECT_EQ (keeps, 1);
    EXPECT_EQ (baseCloses, 1);

    host->showSampleRateChange (44100.0, 48000.0);
    // Escape dismisses the notice through onClose and must not close the session.
    o.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (baseCloses, 2);
    EXPECT_EQ (closes, 0);

    host->showSampleRateChange (44100.0, 48000.0);
    click (o.getCloseSessionButton());
    EXPECT_FALSE (o.isVisible());
    EXPECT_EQ (closes, 1);
    // Closing the session has its own callback and leaves onClose at 2, so the two can be handled
    // apart.
    EXPECT_EQ (baseCloses, 2);
}

TEST_F (HostFixture, ShimmerButtonsAnimateFromTheFrameClockOnly)
{
    struct Row
    {
        const char* name;
        ShimmerTintButton& button;
    };
    // Collects buttons from three different owners, since each has to be connected to the same
    // frame clock by its owner.
    const Row rows[]{
        { "download update", host->updateAvailable.getDownloadButton() },
        { "contact support", host->analysisError.getSupportButton() },
        { "flyout update", host->flyout.getUpdateButton() },
        { "flyout read", host->flyout.getReadButton() },
        { "flyout dismiss", host->flyout.getDismissButton() },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto& b = row.button;
        b.startHover();   // the pointer came in (the fake pointer is not over it, so it fades out again)
        EXPECT_TRUE (b.isAnimating());
        EXPECT_FLOAT_EQ (b.shimmerPhase, 0.0f);

        // No timer of its own: the message loop alone moves nothing.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (60);
        EXPECT_FLOAT_EQ (b.shimmerPhase, 0.0f);

        // Frames of the editor's clock carry the sweep across and let it settle.
        int frames = 0;
        // The cap of 200 frames ends the loop if a button never settles, so the test fails instead
        // of hanging.
        while (b.isAnimating() && frames < 200)
        {
            // The clock moves on by one 60 Hz frame, about 16.7 ms, before the tick, so the step
            // comes from fake time and not from how fast the test runs.
            fakes.clock.now += 1000.0 / 60.0;
            fakes.ticker.tick();
            ++frames;
        }
        EXPECT_FALSE (b.isAnimating());
        EXPECT_FLOAT_EQ (b.shimmerPhase, -1.0f);
        EXPECT_GE (frames, 25);   // the 0.5 s sweep takes about 30 frames
        EXPECT_LE (frames, 40);

        // At rest a frame changes nothing.
        const auto before = b.hoverAmount;
        fakes.ticker.tick();
        EXPECT_EQ (b.hoverAmount, before);
        EXPECT_FALSE (b.isAnimating());
    }
}
