#pragma once

#include "core/BeatGrid.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// Bars, beats and sub-beats of the song's grid with the playhead, above the drum editor's
// lanes. A click or drag in the time area seeks; the wheel is reported to the owner.
class TimelineRuler : public juce::Component
{
public:
    TimelineRuler();

    void setViewRange (double start, double end);
    void setSubdivisions (int perBar);
    void setTempo (double bpm, double offset);
    void setBeatGrid (const BeatGrid& grid);
    void setPlayhead (double seconds);

    double getViewStart() const noexcept { return viewStart; }
    double getViewEnd() const noexcept { return viewEnd; }

    std::function<void (double time, float deltaX, float deltaY)> onWheel;
    std::function<void (double seconds)> onSeek;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent& e) override { seekFromMouse (e); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void seekFromMouse (const juce::MouseEvent&);

private:
    juce::Rectangle<int> timeArea() const { return getLocalBounds().withTrimmedLeft (juce::jmin (getWidth(), 160)); }
    double timeAt (int x) const;

    double viewStart = 0.0, viewEnd = 10.0;
    double tempo = 120.0, offset = 0.0;
    int subdivisions = 16;
    double playhead = -1.0;
    BeatGrid grid;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineRuler)
};
