/*
 * Checks the parts of the desktop services that can run without showing a box or starting a
 * browser: turning a box's result code into a button index, refusing addresses, and choosing the
 * folder for dragged files.
 */
#include "editor/services/JuceDialogService.h"
#include "editor/services/JuceEditorServices.h"
#include "editor/services/JuceUrlOpener.h"
#include <gtest/gtest.h>
#include <unistd.h>

// Codes count from 1 and the second argument is the number of buttons. A code from 1 to that
// number gives code minus one; 0, or 4 with three buttons, gives -1.
TEST (JuceDialogService, ResultCodesBecomeButtonIndexes)
{
    EXPECT_EQ (JuceDialogService::answerForResult (1, 2), 0);
    EXPECT_EQ (JuceDialogService::answerForResult (2, 2), 1);
    EXPECT_EQ (JuceDialogService::answerForResult (3, 3), 2);
    EXPECT_EQ (JuceDialogService::answerForResult (0, 3), -1);   // closed without a button
    EXPECT_EQ (JuceDialogService::answerForResult (4, 3), -1);
}

TEST (JuceUrlOpener, OnlySecureAddressesAreOpened)
{
    JuceUrlOpener opener;
    for (auto* address : { "http://example.com", "file:///etc/passwd", "javascript:alert(1)", "https://", "" })
        EXPECT_FALSE (opener.open (address)) << address;
}

TEST (JuceEditorServices, DragFilesGoToAFolderOfThisProcess)
{
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("drag-root");
    root.createDirectory();
    const auto folder = JuceEditorServices::processDragFolder (root);
    ASSERT_TRUE (folder.isDirectory());
    EXPECT_TRUE (folder.isAChildOf (root));
    EXPECT_EQ (folder.getFileName(), juce::String ((int) ::getpid()));   // unique per process
    // Without a root the answer is the empty File, not a folder in some unrelated place.
    EXPECT_EQ (JuceEditorServices::processDragFolder ({}), juce::File());

    JuceEditorServices services (true);
    EXPECT_TRUE (services.services().isStandalone);
    EXPECT_TRUE (services.services().dragFolder.isAChildOf (services.tempRoot));
    root.deleteRecursively();
}
