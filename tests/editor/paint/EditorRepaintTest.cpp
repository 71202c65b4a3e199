// What one frame of the editor asks to repaint. A recorder in the editor's image-cache slot
// sees every repaint request of the editor and of its children (in editor coordinates);
// the tests step the editor's tick by hand and paint after each tick, as a window would.
#include "editor/TessikAudioProcessorEditor.h"
#include "lookandfeel/DiamondLabelLF.h"
#include "support/ProcessorEditorFixture.h"
#include <gtest/gtest.h>

namespace
{
struct RepaintRecorder : juce::CachedComponentImage
{
    explicit RepaintRecorder (juce::Component& c)
        : owner (c)
    {
    }
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.push_back (owner.getLocalBounds());
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return true;
    }
    void releaseResources() override {}

    juce::Component& owner;
    std::vector<juce::Rectangle<int>> areas;
};

struct RepaintFixture : ProcessorEditorFixture
{
    RepaintRecorder* recorder = nullptr;
    juce::Image canvas{ juce::Image::ARGB, 1000, 650, true };

    void SetUp() override
    {
        ProcessorEditorFixture::SetUp();
        editor->setSize (1000, 650);
        editor->setVisible (true);
        recorder = new RepaintRecorder (*editor);
        editor->setCachedComponentImage (recorder);   // the editor owns it
        editor->getModel().fileNameSparkles = false;
    }

    void show (int viewState, int tab)
    {
        editor->getModel().setScreen (screenFromInt (viewState));
        editor->getModel().setTab (tabFromInt (tab));
        editor->updateControlsForState();
    }

    EditorPainter::AmbientKey backgroundStep() const { return EditorPainter::ambientKey (editor->animationState()); }

    // One frame: the tick, then a paint of everything it asked for (the whole editor here).
    std::vector<juce::Rectangle<int>> frame()
    {
        recorder->areas.clear();
        fakes.clock.now += 1000.0 / 60.0;
        editor->timerCallback();
        auto asked = recorder->areas;
        if (! asked.empty())
        {
            juce::Graphics g (canvas);
            editor->paintEntireComponent (g, true);
        }
        recorder->areas.clear();
        return asked;
    }

    // The first frame shows everything once, and the CPU read-out changes from "--%" to
    // "0%" at its first refresh (every 15th frame).
    void settle()
    {
        for (int i = 0; i < 16; ++i)
            frame();
    }

    // Frames in which the background did not take a step must ask for nothing outside
    // `allowed`; a frame in which it did repaints the whole window.
    void expectOnlyWithin (const juce::RectangleList<int>& allowed, int frames, bool expectAsks)
    {
        settle();
        int asking = 0;
        for (int i = 0; i < frames; ++i)
        {
            const auto before = backgroundStep();
            const auto asked = frame();
            const bool stepped = backgroundStep() != before;
            if (stepped)
            {
                EXPECT_FALSE (asked.empty()) << "frame " << i;
                bool whole = false;
                for (auto a : asked)
                    whole = whole || a == editor->getLocalBounds();
                EXPECT_TRUE (whole) << "frame " << i;
                continue;
            }
            asking += asked.empty() ? 0 : 1;
            for (auto a : asked)
                EXPECT_TRUE (allowed.containsRectangle (a))
                    << "frame " << i << ": " << a.toString() << " outside " << allowed.getBounds().toString();
        }
        if (expectAsks)
            EXPECT_GT (asking, 0);
        else
            EXPECT_EQ (asking, 0);
    }
};
}

TEST_F (RepaintFixture, TheDropScreenRepaintsTheWelcomeFrameBetweenBackgroundSteps)
{
    show (0, 0);
    const auto welcome = EditorPainter::welcomeFrameBounds (editor->animationState());
    EXPECT_EQ (welcome.getWidth(), 600);
    expectOnlyWithin (juce::RectangleList<int> (welcome), 40, WelcomeFrames::count() > 0);
}

TEST_F (RepaintFixture, TheAnalysisScreenRepaintsItsCardBetweenBackgroundSteps)
{
    show (3, 0);
    expectOnlyWithin (juce::RectangleList<int> (EditorPainter::analysisCardArea (editor->animationState())), 40, true);
}

namespace
{
// The AI SUMMARY's stem meters drift even when nothing plays; they alone move there.
juce::RectangleList<int> stemMeterBounds (const TessikAudioProcessorEditor& editor)
{
    juce::RectangleList<int> meters;
    for (int i = 0; i < StemStrip::numStems; ++i)
    {
        const auto& meter = editor.getStemStrip().meter (i);
        meters.add (editor.getLocalArea (&meter, meter.getLocalBounds()));
    }
    return meters;
}
}

TEST_F (RepaintFixture, ResultsTabsAtRestRepaintNothingBetweenBackgroundSteps)
{
    for (const int tab : { 0, 1, 2 })
    {
        SCOPED_TRACE (tab);
        show (4, tab);
        const auto allowed = tab == 0 ? stemMeterBounds (*editor) : juce::RectangleList<int>();
        expectOnlyWithin (allowed, 40, tab == 0);
    }
}

TEST_F (RepaintFixture, WithoutTheStarfieldTheSummaryAtRestRepaintsOnlyItsMeters)
{
    // The orbs stand around the idle meters and no star drifts: the background never steps.
    editor->getOverlays().settings.starfieldBox.setToggleState (false, juce::sendNotificationSync);
    show (4, 0);
    settle();
    const auto meters = stemMeterBounds (*editor);
    for (int i = 0; i < 40; ++i)
        for (auto a : frame())
            EXPECT_TRUE (meters.containsRectangle (a)) << "frame " << i << ": " << a.toString();
}

TEST_F (RepaintFixture, TheTitleSparklesRepaintTheirColumnsAlone)
{
    editor->getOverlays().settings.starfieldBox.setToggleState (false, juce::sendNotificationSync);
    editor->getModel().fileNameSparkles = true;
    show (4, 2);
    editor->getHeaderBar().titleLabel().setText ("A Title Long Enough", juce::dontSendNotification);

    // In a look without sparkles the title has nothing that moves.
    juce::LookAndFeel_V4 plain;
    editor->getHeaderBar().titleLabel().setLookAndFeel (&plain);
    settle();
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE (frame().empty()) << "frame " << i;

    DiamondLabelLF look;
    look.clock = [this] { return fakes.clock.now; };
    editor->getHeaderBar().titleLabel().setLookAndFeel (&look);
    settle();
    const auto title = editor->currentLayout().titleLabel;   // in the editor's coordinates
    const auto paintTitle = [this, title]
    {
        juce::Image image (juce::Image::ARGB, title.getWidth(), title.getHeight(), true);
        juce::Graphics g (image);
        editor->getHeaderBar().titleLabel().paintEntireComponent (g, true);
        return image;
    };
    int asking = 0, changedPixels = 0;
    auto before = paintTitle();
    for (int i = 0; i < 40; ++i)
    {
        const auto asked = frame();
        asking += asked.empty() ? 0 : 1;
        juce::RectangleList<int> region;
        for (auto a : asked)
        {
            EXPECT_TRUE (title.contains (a)) << a.toString() << " outside " << title.toString();
            EXPECT_LT (a.getWidth(), title.getWidth() / 2) << a.toString();
            region.add (a);
        }
        // Every pixel of the title that changed lies in what the frame repainted.
        const auto after = paintTitle();
        for (int y = 0; y < title.getHeight(); ++y)
            for (int x = 0; x < title.getWidth(); ++x)
                if (after.getPixelAt (x, y) != before.getPixelAt (x, y))
                {
                    ++changedPixels;
                    EXPECT_TRUE (region.containsPoint (title.getPosition() + juce::Point<int> (x, y)))
                        << "frame " << i << " pixel " << x << ", " << y;
                }
        before = after;
    }
    EXPECT_GT (asking, 20);
    EXPECT_GT (changedPixels, 0);

    // Switched off in the settings, the sparkles go and nothing moves any more.
    editor->getModel().fileNameSparkles = false;
    frame();
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE (frame().empty()) << "frame " << i;
    editor->getHeaderBar().titleLabel().setLookAndFeel (nullptr);
}

TEST_F (RepaintFixture, APressedCardRepaintsItsFace)
{
    editor->getOverlays().settings.starfieldBox.setToggleState (false, juce::sendNotificationSync);
    show (0, 0);
    settle();
    // The drop screen's orbs circle: find frames between two background steps and check
    // that the pressed BROWSE FILES face is repainted where it lies.
    const auto face = EditorPainter::cardFaceArea (editor->currentLayout().browseFilesButton);
    const auto welcome = EditorPainter::welcomeFrameBounds (editor->animationState());
    editor->getWelcomePage().browseFilesButton().setState (juce::Button::buttonDown);
    bool faceAsked = false;
    for (int i = 0; i < 12 && ! faceAsked; ++i)
    {
        const auto before = backgroundStep();
        const auto asked = frame();
        if (backgroundStep() != before)
            continue;
        for (auto a : asked)
        {
            faceAsked = faceAsked || face.contains (a);
            EXPECT_TRUE (face.contains (a) || welcome.contains (a)) << a.toString();
        }
    }
    EXPECT_TRUE (faceAsked);
}

TEST_F (RepaintFixture, TheStarfieldSettingTakesTheStarsOffTheScreen)
{
    show (4, 1);
    const auto paintOnce = [this]
    {
        juce::Image image (juce::Image::RGB, 1000, 650, true);
        juce::Graphics g (image);
        editor->paint (g);
        return image;
    };
    const auto stars = paintOnce();
    editor->getOverlays().settings.starfieldBox.setToggleState (false, juce::sendNotificationSync);
    const auto none = paintOnce();
    // The stars are small bright specks: the two pictures differ in many small places.
    int brighter = 0;
    for (int y = 28; y < 650; ++y)
        for (int x = 0; x < 1000; ++x)
            brighter += stars.getPixelAt (x, y).getBrightness() > none.getPixelAt (x, y).getBrightness() + 0.2f;
    EXPECT_GT (brighter, 200);
}

TEST_F (RepaintFixture, TheExtractorPanelFollowsTheEditorFrames)
{
    // No message loop runs here, so no timer of the panel's own could fire: its read-outs
    // change only because the editor's frames drive it.
    ASSERT_NE (editor->getExtractorPanel(), nullptr);
    auto& led = editor->getExtractorPanel()->lengthLed;
    led.setText ("stale");
    frame();
    frame();
    EXPECT_NE (led.getText(), "stale");
    EXPECT_TRUE (led.getText().endsWith ("ms")) << led.getText();
}

TEST_F (RepaintFixture, AHoveredCardFadesInWithTheTicksAndRepaintsOnlyItsFace)
{
    editor->getOverlays().settings.starfieldBox.setToggleState (false, juce::sendNotificationSync);
    show (1, 0);
    settle();
    auto& button = editor->getWelcomePage().fullMixCardButton();
    const auto face = EditorPainter::cardFaceArea (editor->currentLayout().fullMixCardButton);
    const auto& hover = editor->getSurface().cardHover[EditorPaintState::fullMixCard];
    ASSERT_FLOAT_EQ (hover.hover, 0.0f);

    button.setState (juce::Button::buttonOver);
    int faceFrames = 0, quietFrames = 0;
    for (int i = 0; i < 45; ++i)
    {
        const auto before = backgroundStep();
        const float was = hover.hover;
        const auto asked = frame();
        if (i == 0)
        {
            EXPECT_NEAR (hover.hover, (1.0f / 60.0f) / 0.18f, 0.002f);   // one frame of the 0.18 s fade
        }
        EXPECT_GE (hover.hover, was);
        if (backgroundStep() != before)
            continue;
        for (auto a : asked)
            EXPECT_TRUE (face.contains (a)) << "frame " << i << ": " << a.toString();
        faceFrames += asked.empty() ? 0 : 1;
        quietFrames += asked.empty() && i > 35 ? 1 : 0;
    }
    EXPECT_FLOAT_EQ (hover.hover, 1.0f);
    EXPECT_LT (hover.sweep, 0.0f);   // the shine swept once and ended
    EXPECT_GT (faceFrames, 20);
    EXPECT_GT (quietFrames, 0);   // at rest under the mouse, the face is not repainted
}
