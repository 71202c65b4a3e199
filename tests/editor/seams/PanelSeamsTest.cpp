// The seams the editor fills last: none is left empty, and the update check's answer reaches
// the news flyout and, when the user asked, the update offer.
#include "editor/TessikAudioProcessorEditor.h"
#include "support/ProcessorEditorFixture.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
struct SeamsFixture : ProcessorEditorFixture
{
    static UpdateInfo newer()
    {
        UpdateInfo info;
        info.ok = true;
        info.updateAvailable = true;
        info.installedVersion = "1.0.0";
        info.latestVersion = "1.2.0";
        info.summary = "Faster lanes";
        info.releaseNotesUrl = "https://example.com/notes";
        info.downloadUrl = "https://example.com/download";
        return info;
    }
};
}

TEST_F (SeamsFixture, ANewerVersionIsOfferedAtOnceAndARequestedCheckAlwaysAnswers)
{
    // The start-up check: the flyout and the update overlay, no box.
    editor->applyUpdateInfo (newer(), true);
    EXPECT_TRUE (editor->getOverlays().flyout.isUpdateAvailable());
    EXPECT_TRUE (editor->getOverlays().isVisible (OverlayId::updateAvailable));
    EXPECT_TRUE (fakes.dialogs.shown.empty());
    EXPECT_EQ (editor->getUpdateInfo().latestVersion, juce::String ("1.2.0"));

    editor->getOverlays().hideAll();
    editor->applyUpdateInfo (newer(), false);
    EXPECT_TRUE (editor->getOverlays().isVisible (OverlayId::updateAvailable));
    EXPECT_TRUE (fakes.dialogs.shown.empty());

    // No newer version: nothing is offered; a requested check says it is up to date.
    editor->getOverlays().hideAll();
    auto same = newer();
    same.updateAvailable = false;
    same.latestVersion = "1.0.0";
    editor->applyUpdateInfo (same, false);
    EXPECT_FALSE (editor->getOverlays().isAnyOverlayVisible());
    EXPECT_FALSE (editor->getOverlays().flyout.isUpdateAvailable());
    ASSERT_EQ (fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ (fakes.dialogs.shown[0].title, "ZORVEL Updates");

    // A failed silent check shows nothing and keeps the stored answer.
    UpdateInfo failed;
    editor->applyUpdateInfo (failed, true);
    EXPECT_EQ (fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ (editor->getUpdateInfo().latestVersion, juce::String ("1.0.0"));
    EXPECT_TRUE (editor->getUpdateInfo().ok);
}
