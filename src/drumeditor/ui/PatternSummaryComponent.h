#pragma once

#include "drumeditor/PatternSummaryModel.h"
#include "drumeditor/ui/DrumEditorLook.h"
#include "drumeditor/ui/PatternGridComponent.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The "AI SUMMARY" page: the pattern browser, the instrument buttons, the grid with its
// undo and redo, the time signature, the bar pages and the preview controls, all bound to
// one PatternSummaryModel.
class PatternSummaryComponent : public juce::Component
{
public:
    explicit PatternSummaryComponent (PatternSummaryModel& model);
    ~PatternSummaryComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Re-reads the model into the controls.
    void refresh();

    PatternSummaryModel& model;
    juce::OwnedArray<juce::TextButton> instrumentButtons;   // PatternRow order
    juce::ComboBox timeSignature;
    juce::TextButton pageOne { "1" }, pageTwo { "2" };
    juce::TextButton prevButton { "Prev" }, nextButton { "Next" }, playButton { "PLAY" };
    juce::TextButton midiButton { "MIDI" }, audioButton { "AUDIO" };
    juce::TextButton undoButton { "Undo" }, redoButton { "Redo" };
    juce::TextButton jumpToEditor { "JUMP TO EDITOR" }, jumpToExtractor { "JUMP TO EXTRACTOR" };
    juce::Label patternInfo;
    PatternGridComponent grid;

    std::function<void()> onJumpToEditor, onJumpToExtractor;

private:
    DrumEditorLook look;
};
