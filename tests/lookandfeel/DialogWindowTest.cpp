// The framework's message boxes and file chooser as the program shows them: drawn by the
// default look-and-feel in the palette, with the icon inside the box. Their layout asks the
// desktop for its size, so these need a display (they skip without one).
#include <gtest/gtest.h>
#include "LookAndFeelTestHelpers.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelLookAndFeel.h"
#include "support/Snapshots.h"

#define SKIP_WITHOUT_DISPLAY()                                                                                         \
    if (! LookAndFeelTestHelpers::hasDisplay())                                                                        \
    GTEST_SKIP() << "needs an X display"

namespace
{
struct Box
{
    juce::MessageBoxIconType icon;
    const char* title;
    const char* message;
    std::vector<const char*> buttons;
    const char* snapshot;
};

int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()));
}
}

TEST (DialogWindow, MessageBoxesKeepTheirIconInsideTheCardAndUseTheDialogButtons)
{
    SKIP_WITHOUT_DISPLAY();
    ASSERT_NE (LookAndFeelHolder::active(), nullptr);

    const Box boxes[] = {
        { juce::MessageBoxIconType::WarningIcon,
          "Leave Current Session?",
          "Loading another track closes the current session. Unsaved edits are lost.",
          { "Continue", "Cancel" },
          "alert_leave_session" },
        { juce::MessageBoxIconType::WarningIcon,
          "Unsaved Changes",
          "Do you want to save the changes to this session before closing?",
          { "Save", "Don't Save", "Cancel" },
          "alert_unsaved_changes" },
        { juce::MessageBoxIconType::InfoIcon,
          "Export Complete",
          "3 files were written to the export folder.",
          { "OK" },
          "alert_export_complete" },
    };

    for (const auto& b : boxes)
    {
        SCOPED_TRACE (b.title);
        juce::AlertWindow alert (b.title, b.message, b.icon);
        for (size_t i = 0; i < b.buttons.size(); ++i)
            alert.addButton (b.buttons[i], (int) i + 1);

        const auto image = alert.createComponentSnapshot (alert.getLocalBounds(), true, 1.0f);
        ASSERT_TRUE (image.isValid());
        Snapshots::write ("dialogs", b.snapshot, image);

        // The icon lies inside the box with room to spare, and draws there.
        const auto icon = ZorvelLookAndFeel::alertIconArea (alert.getLocalBounds());
        ASSERT_FALSE (icon.isEmpty());
        EXPECT_TRUE (alert.getLocalBounds().reduced (8).toFloat().contains (icon));
        EXPECT_TRUE (Snapshots::hasInk (image, icon.toNearestInt().reduced (2), 20));

        // The corner where the framework's glyph used to be cut off is plain card.
        EXPECT_FALSE (Snapshots::hasInk (image, { 3, 5, 12, 12 }, 12));

        // The card is the palette's background, not the framework's grey.
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
        EXPECT_LE (
            channelDistance (data.getPixelColour (image.getWidth() / 2, image.getHeight() - 4), Palette::background),
            6);

        // Its buttons are drawn as the overlays' silicone action buttons, below the text.
        int buttons = 0;
        for (auto* child : alert.getChildren())
        {
            auto* button = dynamic_cast<juce::TextButton*> (child);
            if (button == nullptr)
                continue;
            ++buttons;
            EXPECT_TRUE (ZorvelLookAndFeel::isInsideDialog (*button));
            EXPECT_EQ (button->getHeight(), LookAndFeelHolder::active()->getAlertWindowButtonHeight());
            EXPECT_TRUE (alert.getLocalBounds().contains (button->getBounds()));
            EXPECT_TRUE (Snapshots::hasInk (image, button->getBounds().reduced (button->getWidth() / 4, 6), 30));
        }
        EXPECT_EQ (buttons, (int) b.buttons.size());
    }
}

TEST (DialogWindow, TheFileChooserIsDrawnInThePalette)
{
    SKIP_WITHOUT_DISPLAY();
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("dialog-chooser");
    folder.deleteRecursively();
    folder.createDirectory();
    for (auto* name : { "Kick Loop.wav", "Break 120.flac", "Groove.mp3" })
        folder.getChildFile (name).replaceWithText ("x");

    juce::FileBrowserComponent browser (
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles, folder, nullptr, nullptr);
    juce::FileChooserDialogBox box ("Select an Audio File...", {}, browser, false,
                                    browser.findColour (juce::AlertWindow::backgroundColourId));
    box.setSize (640, 460);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);   // the folder is read on a thread
    box.setSize (640, 460);

    const auto image = box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);
    ASSERT_TRUE (image.isValid());
    Snapshots::write ("dialogs", "file_chooser", image);

    EXPECT_TRUE (ZorvelLookAndFeel::isInsideDialog (browser));
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    const auto inBox = browser.getBounds().getTopLeft() + box.getContentComponent()->getPosition();
    // The window and the file list are dark, not the framework's grey.
    EXPECT_LE (channelDistance (data.getPixelColour (4, image.getHeight() - 4), Palette::background), 10);
    const auto listPixel = data.getPixelColour (inBox.x + browser.getWidth() / 2, inBox.y + browser.getHeight() / 2);
    EXPECT_LT (listPixel.getPerceivedBrightness(), 0.2f);

    folder.deleteRecursively();
}
