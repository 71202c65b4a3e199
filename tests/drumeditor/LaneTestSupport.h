#pragma once

#include "drumeditor/LaneLayout.h"
#include "drumeditor/ui/TrackLaneComponent.h"
#include <gtest/gtest.h>

// Shared helpers of the drum-editor tests: synthetic mouse events on a lane, times to
// pixels of its interaction layout, and waveform sources from buffers.
namespace LaneTest
{
inline juce::MouseEvent mouse (juce::Component& c, float x, float y, juce::ModifierKeys mods, bool dragged = false)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (source, { x, y }, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, { x, y }, now, 1,
                             dragged);
}

inline juce::ModifierKeys left()
{
    return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
}
inline juce::ModifierKeys right()
{
    return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
}

// x of a time in the lane's interaction layout, and the middle of its hit strip.
inline float xOf (const TrackLaneComponent& lane, double t)
{
    const auto l = LaneInteractionLayout::make (0, 0, lane.getWidth(), lane.getHeight());
    return (float) (l.bodyLeft
                    + (t - lane.model.viewStart) / (lane.model.viewEnd - lane.model.viewStart) * l.bodyWidth);
}

inline float stripY (const TrackLaneComponent& lane)
{
    const auto l = LaneInteractionLayout::make (0, 0, lane.getWidth(), lane.getHeight());
    return (float) (l.stripTop + l.stripBottom) * 0.5f;
}

inline void press (TrackLaneComponent& lane, double t, juce::ModifierKeys mods = left())
{
    lane.mouseDown (mouse (lane, xOf (lane, t), stripY (lane), mods));
}

inline void dragTo (TrackLaneComponent& lane, double t)
{
    lane.mouseDrag (mouse (lane, xOf (lane, t), stripY (lane), left(), true));
}

inline void release (TrackLaneComponent& lane, double t)
{
    lane.mouseUp (mouse (lane, xOf (lane, t), stripY (lane), juce::ModifierKeys()));
}

// A lane of 1000 x 200 px showing 0..4 s at 120 bpm on a plain tempo grid.
inline void prepare (TrackLaneComponent& lane, double viewEnd = 4.0)
{
    lane.setBounds (0, 0, 1000, 200);
    BeatGrid grid;
    grid.set ({}, 120.0, 0.0);
    lane.setViewRange (0.0, viewEnd, 120.0, 0.0, grid);
}

// A waveform overview of a buffer, as the editor's thumbnails hold one.
struct Thumbnail
{
    juce::AudioFormatManager formats;
    juce::AudioThumbnailCache cache{ 4 };
    juce::AudioThumbnail thumb{ 64, formats, cache };

    explicit Thumbnail (const juce::AudioBuffer<float>& buffer, double rate = 44100.0)
    {
        thumb.reset (buffer.getNumChannels(), rate, buffer.getNumSamples());
        thumb.addBlock (0, buffer, 0, buffer.getNumSamples());
    }
};

// A mono buffer of clicks of the given amplitudes at the given times.
inline juce::AudioBuffer<float> clicks (double seconds, std::initializer_list<std::pair<double, float>> hits,
                                        double rate = 44100.0)
{
    juce::AudioBuffer<float> b (1, (int) (seconds * rate));
    b.clear();
    for (const auto& [t, a] : hits)
    {
        const int start = (int) (t * rate);
        for (int i = 0; i < 400 && start + i < b.getNumSamples(); ++i)
            b.setSample (0, start + i, a * (float) std::exp (-i / 80.0));
    }
    return b;
}

inline bool allFinite (const juce::Array<LaneHit>& hits)
{
    for (const auto& h : hits)
        if (! std::isfinite (h.time) || ! std::isfinite (h.grid))
            return false;
    return true;
}
}
