#pragma once

namespace juce
{
class Component;
}

// What the AI SUMMARY page's controls do: the most frequent patterns (preview, paging,
// the instrument rows and the grid's history) and the best samples (versions, pads,
// re-analysis, history and the kit's export).
class SummaryActions
{
public:
    virtual ~SummaryActions() = default;

    // Most frequent patterns.
    virtual void stepPattern (int delta) = 0;   // Prev (-1) and Next (+1)
    virtual void togglePatternPlayback() = 0;
    // The preview sounds as MIDI (the pattern player) or as the song's audio over the pattern's bar.
    virtual void setPatternMode (bool midi) = 0;
    virtual void showBarPage (int page) = 0;
    // The pattern length follows the time-signature box ("4/4" one bar, "8/4" two).
    virtual void applyPatternLength() = 0;
    // Button index on the page (available rows first); on: the button's state after the click.
    virtual void instrumentClicked (int index, bool on) = 0;
    virtual void openPatternInDrumEditor() = 0;
    virtual void summaryUndo() = 0;
    virtual void summaryRedo() = 0;

    // Best samples.
    virtual void openSampleExtractor() = 0;
    virtual void selectSampleVersion (int version) = 0;
    virtual void resetAllPads() = 0;
    virtual void confirmReanalyzeSamples() = 0;
    virtual void sampleUndo() = 0;
    virtual void sampleRedo() = 0;
    virtual void exportBestSamples() = 0;
    // The kit's folder dragged out of the window as files, from source.
    virtual void dragBestSamples (juce::Component& source) = 0;
};
