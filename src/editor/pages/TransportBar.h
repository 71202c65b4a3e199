#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "drumeditor/ui/HorizontalMeter.h"
#include "editor/EditorControlStates.h"
#include "editor/EditorLayout.h"
#include "lookandfeel/widgets/FlStyleBpmBox.h"
#include "lookandfeel/widgets/MediaButton.h"

class TempoActions;
class TransportActions;

// The transport row of the editor: play, stop, loop and metronome, the metronome level, the
// tempo box with its caption and the grid controls ("Match", "DYNAMIC GRID", "RESET GRID",
// the time signature, the dynamic average), the time, CPU and output read-outs and
// "BPM DEBUG". Each control keeps its own state (the lit buttons, the tempo, the level);
// a press calls one action. The page is transparent and takes no clicks of its own: the
// editor's surface paints the panel beneath it.
class TransportBar : public juce::Component
{
public:
    TransportBar (TransportActions& transport, TempoActions& tempo);
    ~TransportBar() override;

    // The rectangles of the page's controls in the editor's layout; the page takes their
    // union as its bounds and places each control on its own rectangle.
    static juce::Rectangle<int> areaIn (const EditorLayout& layout);
    void place (const EditorLayout& layout);
    // Visibility, enablement and toggles of the page's controls for the current screen.
    void applyControlStates (const EditorControlStates& states);
    // The colours of the dynamic average and "Match": green once matched, red while not,
    // grey (and "Match" disabled) without a dynamic average.
    void showTempoState (bool dynamicMode, double dynamicAverageBpm, bool matched);

    // The tempo the box shows (hundredths, within its range). Setting it repaints without
    // notifying and says whether the shown tempo changed.
    double tempo() const;
    bool setTempo (double bpm);

    // The controls, for the editor's handlers and the tests.
    juce::Button& playButton() noexcept { return play; }
    juce::Button& stopButton() noexcept { return stop; }
    juce::Button& loopButton() noexcept { return loop; }
    juce::Button& metronomeButton() noexcept { return metronome; }
    juce::Slider& metronomeSlider() noexcept { return metronomeLevel; }
    FlStyleBpmBox& tempoBox() noexcept { return tempoValue; }
    juce::Label& bpmCaption() noexcept { return bpmCaptionLabel; }
    juce::Label& dynamicAverageLabel() noexcept { return dynamicAverage; }
    juce::Button& matchButton() noexcept { return match; }
    juce::Button& dynamicGridButton() noexcept { return dynamicGrid; }
    juce::Button& resetGridButton() noexcept { return resetGrid; }
    juce::Button& bpmDebugButton() noexcept { return bpmDebug; }
    juce::ComboBox& timeSignatureBox() noexcept { return timeSignature; }
    juce::Label& timeDisplay() noexcept { return time; }
    juce::Label& cpuDisplay() noexcept { return cpu; }
    HorizontalMeter& outputMeter() noexcept { return output; }

    const juce::Button& loopButton() const noexcept { return loop; }
    const juce::Slider& metronomeSlider() const noexcept { return metronomeLevel; }
    const juce::ComboBox& timeSignatureBox() const noexcept { return timeSignature; }

private:
    // A media button whose lit face follows its toggle state.
    class ToggleMediaButton : public MediaButton
    {
    public:
        using MediaButton::MediaButton;
        void buttonStateChanged() override;
    };

    // The tempo box, redrawn when it is enabled or disabled (its drawing shows which).
    class TempoBox : public FlStyleBpmBox
    {
    public:
        void enablementChanged() override { repaint(); }
    };

    void layoutChildren();

    ToggleMediaButton play{ 0 }, stop{ 1 }, loop{ 4 }, metronome{ 3 };
    juce::Slider metronomeLevel;
    TempoBox tempoValue;
    juce::Label bpmCaptionLabel, dynamicAverage, timeCaption, time, cpuCaption, cpu, outCaption;
    juce::TextButton match{ "Match" }, dynamicGrid{ "DYNAMIC GRID" }, resetGrid{ "RESET GRID" },
        bpmDebug{ "BPM DEBUG" };
    juce::ComboBox timeSignature;
    HorizontalMeter output;

    EditorLayout placed;
    double shownTempo = 120.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransportBar)
};
