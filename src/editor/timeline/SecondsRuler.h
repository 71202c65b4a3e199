#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// Clock time above the drum editor's lanes, with adaptive tick spacing, a 160-px label
// column at the left and wheel gestures over its time area reported to the owner.
class SecondsRuler : public juce::Component
{
public:
    SecondsRuler();

    void setViewRange (double start, double end);
    double getViewStart() const noexcept { return viewStart; }
    double getViewEnd() const noexcept { return viewEnd; }

    std::function<void (double time, float deltaX, float deltaY)> onWheel;

    void paint (juce::Graphics&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    // The ticks and labels of a view in an area, in the current colour: also drawn by the
    // editor's waveform views in their top strip.
    static void drawSecondsTicks (juce::Graphics&, juce::Rectangle<int> area, double start, double end);
    // The label column and the time area's backdrop, shared with the timeline ruler.
    static juce::Rectangle<int> drawLabelColumn (juce::Graphics&, juce::Rectangle<int> bounds,
                                                 const juce::String& caption);

private:
    double viewStart = 0.0, viewEnd = 10.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SecondsRuler)
};
