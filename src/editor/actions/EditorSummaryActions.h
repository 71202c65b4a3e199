#pragma once

#include "editor/actions/SummaryActions.h"
#include <juce_core/juce_core.h>

class TessikAudioProcessorEditor;

// The AI SUMMARY page's controls on the editor: the pattern model and the pattern player,
// the drum editor's range, and the sample extractor's pads, versions and exports.
class EditorSummaryActions final : public SummaryActions
{
public:
    explicit EditorSummaryActions (TessikAudioProcessorEditor& e)
        : editor (e)
    {
    }

    void stepPattern (int delta) override;
    void togglePatternPlayback() override;
    void setPatternMode (bool midi) override;
    void showBarPage (int page) override;
    void applyPatternLength() override;
    void instrumentClicked (int index, bool on) override;
    void openPatternInDrumEditor() override;
    void summaryUndo() override;
    void summaryRedo() override;

    void openSampleExtractor() override;
    void selectSampleVersion (int version) override;
    void resetAllPads() override;
    void confirmReanalyzeSamples() override;
    void sampleUndo() override;
    void sampleRedo() override;
    void exportBestSamples() override;
    void dragBestSamples (juce::Component& source) override;

private:
    void previewAsMidi();
    void previewAsAudio();
    // The current frequent pattern's first bar in seconds, empty when there is none.
    juce::Range<double> currentPatternRange() const;
    void patternPlayIsActive();

    TessikAudioProcessorEditor& editor;
};
