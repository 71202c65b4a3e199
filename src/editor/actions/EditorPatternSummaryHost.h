#pragma once

#include "drumeditor/ui/PatternSummaryEngineHost.h"

class TessikAudioProcessorEditor;

// The AI SUMMARY pattern model's host in the editor: the pattern player and the song
// transport of the processor, the editor's region, transport buttons, session and boxes,
// the drum editor's mining and the sample extractor's samples. It holds the editor only, so
// it may exist before the members it reaches.
class EditorPatternSummaryHost final : public PatternSummaryEngineHost
{
public:
    explicit EditorPatternSummaryHost (TessikAudioProcessorEditor& e)
        : editor (e)
    {
    }

    void renderRowSamples() override;
    void setPlaybackRegion (double start, double end) override;
    void setPatternLoopShown (bool shown) override;
    void markUnsaved() override;
    void showWarning (const juce::String& title, const juce::String& text) override;
    void computeArchetypePatterns (int bars) override;
    bool isSampleAvailable (const juce::String& instrument) override;
    void changed() override;

protected:
    PatternPlayerEngine& patternPlayer() override;
    TransportEngine& songTransport() override;

private:
    TessikAudioProcessorEditor& editor;
};
