// The title lettering keeps an image of its letters between repaints: the picture must
// follow every change of what it shows, and a repaint with the same inputs draws the same.
#include "lookandfeel/DiamondLabelLF.h"
#include <gtest/gtest.h>

namespace
{
juce::Image paintLabel (juce::Label& label)
{
    juce::Image image (juce::Image::ARGB, label.getWidth(), label.getHeight(), true);
    juce::Graphics g (image);
    label.paintEntireComponent (g, true);
    return image;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return -1;
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y);
    return n;
}
}

TEST (DiamondLabelLF, TheLetteringFollowsTextFontAndSizeAndRepeatsOtherwise)
{
    DiamondLabelLF look;
    look.sparklesEnabled = false;
    juce::Label label;
    label.setLookAndFeel (&look);
    const auto setUp = [&label]
    {
        label.setFont (juce::Font (26.0f, juce::Font::bold));
        label.setText ("Bench Beat", juce::dontSendNotification);
        label.setSize (320, 40);
    };
    setUp();
    const auto first = paintLabel (label);
    ASSERT_GT (differingPixels (first, juce::Image (juce::Image::ARGB, 320, 40, true)), 200);

    // The same inputs draw the same picture, however often.
    EXPECT_EQ (differingPixels (paintLabel (label), first), 0);

    struct Case
    {
        const char* what;
        std::function<void (juce::Label&)> change;
    };
    const std::vector<Case> cases{
        { "text", [] (juce::Label& l) { l.setText ("Other Song", juce::dontSendNotification); } },
        { "font", [] (juce::Label& l) { l.setFont (juce::Font (18.0f, juce::Font::bold)); } },
        { "size", [] (juce::Label& l) { l.setSize (200, 40); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setUp();
        paintLabel (label);
        c.change (label);
        const auto changed = paintLabel (label);
        // A fresh look (nothing kept) draws exactly what the kept one now shows.
        DiamondLabelLF fresh;
        fresh.sparklesEnabled = false;
        label.setLookAndFeel (&fresh);
        const auto reference = paintLabel (label);
        label.setLookAndFeel (&look);
        EXPECT_EQ (differingPixels (changed, reference), 0);
        setUp();
        EXPECT_EQ (differingPixels (paintLabel (label), first), 0);
    }
    label.setLookAndFeel (nullptr);
}

TEST (DiamondLabelLF, SparklesMoveOverTheKeptLettering)
{
    DiamondLabelLF look;
    double now = 0.0;
    look.clock = [&now] { return now; };
    juce::Label label;
    label.setLookAndFeel (&look);
    label.setFont (juce::Font (26.0f, juce::Font::bold));
    label.setText ("Bench Beat", juce::dontSendNotification);
    label.setSize (320, 40);
    const auto early = paintLabel (label);
    int changed = 0;
    for (int step = 1; step <= 20 && changed == 0; ++step)
    {
        now = step * 150.0;
        changed = differingPixels (paintLabel (label), early);
    }
    EXPECT_GT (changed, 0);   // the sparkles follow the clock
    now = 0.0;
    EXPECT_EQ (differingPixels (paintLabel (label), early), 0);
    label.setLookAndFeel (nullptr);
}
