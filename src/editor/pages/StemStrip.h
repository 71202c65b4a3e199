#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include "drumeditor/ui/VolumeMeter.h"
#include "editor/EditorControlStates.h"
#include "editor/EditorLayout.h"

class TransportActions;

// The summary page's four stem strips (DRUMS, BASS, INSTRUMENTAL, VOCALS): the stem's
// toggle, its GAIN and PAN knobs and its level meter. The controls hold the mix; every
// change asks for it to be sent on. Transparent, and it takes no clicks of its own.
class StemStrip : public juce::Component
{
public:
    static constexpr int numStems = 4;

    explicit StemStrip (TransportActions& actions);
    ~StemStrip() override;

    static juce::Rectangle<int> areaIn (const EditorLayout& layout);
    void place (const EditorLayout& layout);
    void applyControlStates (const EditorControlStates& states);

    // One stem's mix as the strip shows it.
    bool isStemOn (int stem) const;
    double gainDb (int stem) const;
    double pan (int stem) const;

    juce::Button& stemButton (int stem) { return toggles[index (stem)]; }
    juce::Slider& gainKnob (int stem) { return gains[index (stem)]; }
    juce::Slider& panKnob (int stem) { return pans[index (stem)]; }
    VolumeMeter& meter (int stem) { return meters[index (stem)]; }
    const VolumeMeter& meter (int stem) const { return meters[index (stem)]; }

    void parentHierarchyChanged() override;

private:
    static size_t index (int stem) { return (size_t) juce::jlimit (0, numStems - 1, stem); }
    void setupStrip (int stem, TransportActions& actions);
    void layoutChildren();

    std::array<juce::TextButton, numStems> toggles;
    std::array<juce::Slider, numStems> gains, pans;
    std::array<VolumeMeter, numStems> meters;
    EditorLayout placed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StemStrip)
};
