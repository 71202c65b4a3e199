// The editor's own controls draw with the program's shared looks, so a second editor draws
// with the same instances, and closing an editor leaves every look alive for the next one.
#include "editor/TessikAudioProcessorEditor.h"
#include "lookandfeel/CustomMenuLF.h"
#include "lookandfeel/CustomRotaryKnobLookAndFeel.h"
#include "lookandfeel/CustomTooltipLF.h"
#include "lookandfeel/DigitalScreenLF.h"
#include "lookandfeel/GridChannelButtonLF.h"
#include "lookandfeel/MediaButtonStyleLF.h"
#include "lookandfeel/MenuBarButtonStyleLF.h"
#include "lookandfeel/MuteSoloButtonLF.h"
#include "lookandfeel/RerunAnalysisButtonLF.h"
#include "lookandfeel/ResetGridButtonLF.h"
#include "lookandfeel/ScreenButtonStyleLF.h"
#include "lookandfeel/SiliconeToggleLF.h"
#include "lookandfeel/SquareButtonLookAndFeel.h"
#include "lookandfeel/StartFaderHorizontalLF.h"
#include "lookandfeel/StemButtonLookAndFeel.h"
#include "lookandfeel/TimeSigComboLF.h"
#include "lookandfeel/ZorvelScrollbarLF.h"
#include "support/ProcessorEditorFixture.h"
#include <gtest/gtest.h>

namespace
{
// Compares looks by address, not by type, so a control that was given a separate instance of the
// right class fails too. expectedLooks takes the editor as an argument to serve both the fixture's
// editor and a second one.
struct EditorLooksFixture : ProcessorEditorFixture
{
    // Every control of the editor's own, with the shared look it must draw with.
    std::vector<std::pair<juce::Component*, juce::LookAndFeel*>> expectedLooks (TessikAudioProcessorEditor& e)
    {
        using H = LookAndFeelHolder;
        // The pointers are borrowed from the editor and the shared looks, so the rows must not be
        // used after that editor is closed.
        std::vector<std::pair<juce::Component*, juce::LookAndFeel*>> rows;
        auto& header = e.getHeaderBar();
        for (int i = 0; i < HeaderBar::numMenus; ++i)
            rows.push_back ({ &header.menuButton (i), &H::shared<MenuBarButtonStyleLF>() });
        for (int i = 0; i < 3; ++i)
            rows.push_back ({ &header.tabButton (i), &H::shared<SiliconeToggleLF>() });
        for (int i = 0; i < 2; ++i)
            rows.push_back ({ &header.subTabButton (i), &H::shared<SiliconeToggleLF>() });
        // A braced list in a range-for needs one common element type, so a button whose accessor
        // returns another type must get a row of its own.
        for (auto* b : { &e.getSummaryPage().midiModeButton(), &e.getSummaryPage().audioModeButton(),
                         &e.getSummaryPage().jumpToEditorButton(), &e.getSummaryPage().jumpToExtractorButton() })
            rows.push_back ({ b, &H::shared<SiliconeToggleLF>() });
        // Taken by reference, since the row needs the address of the control itself and not that
        // of a copy.
        for (auto& b : e.getSummaryPage().versionButtons())
            rows.push_back ({ &b, &H::shared<SiliconeToggleLF>() });
        for (auto& b : e.getSummaryPage().barPageButtons())
            rows.push_back ({ &b, &H::shared<SiliconeToggleLF>() });
        rows.push_back ({ &e.getTransportBar().dynamicGridButton(), &H::shared<SquareButtonLookAndFeel>() });
        rows.push_back ({ &e.getTransportBar().bpmDebugButton(), &H::shared<SquareButtonLookAndFeel>() });
        rows.push_back ({ &e.getTransportBar().resetGridButton(), &H::shared<ResetGridButtonLF>() });
        rows.push_back ({ &e.getSummaryPage().resetAllButton(), &H::shared<ResetGridButtonLF>() });
        rows.push_back ({ &e.getSummaryPage().reanalyzeButton(), &H::shared<RerunAnalysisButtonLF>() });
        // Gain and pan knobs of all the stems draw with one look instance, so whatever differs
        // between knobs has to come from the slider being drawn, not from fields of the look.
        for (int i = 0; i < StemStrip::numStems; ++i)
        {
            auto& strip = e.getStemStrip();
            rows.push_back ({ &strip.stemButton (i), &H::shared<StemButtonLookAndFeel>() });
            rows.push_back ({ &strip.gainKnob (i), &H::shared<CustomRotaryKnobLookAndFeel>() });
            rows.push_back ({ &strip.panKnob (i), &H::shared<CustomRotaryKnobLookAndFeel>() });
        }
        rows.push_back ({ &e.getTransportBar().metronomeSlider(), &H::shared<StartFaderHorizontalLF>() });
        for (auto* b : { &e.getTransportBar().playButton(), &e.getTransportBar().stopButton(),
                         &e.getTransportBar().loopButton(), &e.getTransportBar().metronomeButton() })
            rows.push_back ({ b, &H::shared<MediaButtonStyleLF>() });
        rows.push_back ({ &e.getSummaryPage().patternPlayFace(), &H::shared<MediaButtonStyleLF>() });
        for (auto& b : e.getSummaryPage().summaryInstrumentButtons())
            rows.push_back ({ &b, &H::shared<GridChannelButtonLF>() });
        rows.push_back ({ &e.getSummaryPage().prevPatternButton(), &H::shared<ScreenButtonStyleLF>() });
        rows.push_back ({ &e.getSummaryPage().nextPatternButton(), &H::shared<ScreenButtonStyleLF>() });
        rows.push_back ({ &e.getTransportBar().timeSignatureBox(), &H::shared<TimeSigComboLF>() });
        rows.push_back ({ &e.getTransportBar().dynamicAverageLabel(), &H::shared<DigitalScreenLF>() });
        rows.push_back ({ &e.getSummaryPage().patternInfoLabel(), &H::shared<DigitalScreenLF>() });
        rows.push_back ({ &e.getDrumEditor().rangeLabel, &H::shared<DigitalScreenLF>() });
        rows.push_back ({ &e.getDrumEditor().offsetLabel, &H::shared<DigitalScreenLF>() });
        for (int i = 0; i < DrumEditorComponent::numLanes; ++i)
        {
            auto& lane = e.getDrumEditor().lane (i);
            // Mute and solo also share one instance, whose class is nested in TrackLaneComponent;
            // the look must tell the two apart by the button it is handed.
            rows.push_back ({ &lane.muteButton, &H::shared<TrackLaneComponent::MuteSoloButtonLF>() });
            rows.push_back ({ &lane.soloButton, &H::shared<TrackLaneComponent::MuteSoloButtonLF>() });
        }
        rows.push_back ({ &e.getTooltipWindow(), &H::shared<CustomTooltipLF>() });
        // The viewport creates its scroll bars itself, so the check is made on the bars and not on
        // the viewport.
        rows.push_back ({ &e.getDrumEditor().viewport.getVerticalScrollBar(), &H::shared<ZorvelScrollbarLF>() });
        rows.push_back ({ &e.getDrumEditor().viewport.getHorizontalScrollBar(), &H::shared<ZorvelScrollbarLF>() });
        return rows;
    }

    // Renders a component with its children into an image, with no window needed. The component
    // must have a size above zero in both directions, because an image cannot be empty.
    static juce::Image draw (juce::Component& c)
    {
        // The last argument clears the image, so a pixel the control leaves unpainted reads as
        // transparent black and not as leftover memory.
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (image);
        // Passing false keeps the component's own alpha in the result, so a dimmed control is
        // drawn dimmed.
        c.paintEntireComponent (g, false);
        return image;
    }
};
}

TEST_F (EditorLooksFixture, EachControlDrawsWithTheSharedLookOfItsKind)
{
    // getLookAndFeel climbs through the parents and ends at the default look. A control whose look
    // was never set therefore reports an inherited one and fails here, unless a parent carries the
    // same look. The name and title tell which control failed, since one line checks them all.
    for (auto& [control, look] : expectedLooks (*editor))
        EXPECT_EQ (&control->getLookAndFeel(), look) << control->getName() << " " << control->getTitle();
    EXPECT_EQ (&editor->getSummaryPage().patternPlayFace().getLookAndFeel(),
               &LookAndFeelHolder::shared<MediaButtonStyleLF>());
}

TEST_F (EditorLooksFixture, ClosingAnEditorLeavesTheLooksForTheNextOne)
{
    // Kept as an address to compare with later; nothing is read through it after the editor has
    // gone.
    auto* menuBarLook = &editor->getHeaderBar().menuButton (0).getLookAndFeel();
    // Must exist before the reset below, so that the shared looks have a holder while no editor is
    // open.
    LookAndFeelHolder keep;   // as a second plug-in instance in the same host would
    editor.reset();
    // Uses the processor and fake services of the first editor, so the editor is the one thing
    // replaced.
    auto next = std::make_unique<TessikAudioProcessorEditor> (processor, fakes.services());
    EXPECT_EQ (&next->getHeaderBar().menuButton (0).getLookAndFeel(), menuBarLook);
    for (auto& [control, look] : expectedLooks (*next))
        EXPECT_EQ (&control->getLookAndFeel(), look);
    // Closed while keep and the fixture are still alive. The fixture's own editor pointer stays
    // null from the reset above until the test ends.
    next.reset();
}

TEST_F (EditorLooksFixture, AStemButtonShowsItsStateOnItsLed)
{
    // The stem toggle lights the LED at its left end when on and leaves it dark when off;
    // the framework's drawing had no LED, only a tinted body.
    auto& b = editor->getStemStrip().stemButton (1);
    // Fixes where the sample points fall: y 11 is half of the 22 px height, x 8 lies near the left
    // end, and x 150 is 10 px short of the right end.
    b.setBounds (0, 0, 160, 22);
    // dontSendNotification changes the drawn state without telling the button's listeners.
    b.setToggleState (true, juce::dontSendNotification);
    const auto lit = draw (b);
    // Both pixels come from one drawing, so LED and body are compared in the same state.
    const auto on = lit.getPixelAt (8, 11), bodyOn = lit.getPixelAt (150, 11);
    b.setToggleState (false, juce::dontSendNotification);
    const auto off = draw (b).getPixelAt (8, 11);
    // Brightness runs from 0 to 1, so a margin of 0.2 asks for a plain difference and not a slight
    // tint. A look that brightened the whole body would pass this check but fail the next one,
    // where both points would light up together.
    EXPECT_GT (on.getBrightness(), off.getBrightness() + 0.2f)
        << on.toDisplayString (true) << " " << off.toDisplayString (true);
    // Only the LED lights: the body of a lit toggle stays dark.
    EXPECT_GT (on.getBrightness(), bodyOn.getBrightness() + 0.2f) << bodyOn.toDisplayString (true);
}
