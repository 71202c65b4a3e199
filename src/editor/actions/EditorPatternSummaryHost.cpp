/*
 * Gives the pattern model its engines, samples and screen updates by reaching through the editor
 * at the moment of each call. The editor's members are looked up anew every time, and an absent
 * extractor is tolerated while the transport bar is taken for granted.
 */
#include "editor/actions/EditorPatternSummaryHost.h"
#include "editor/TessikAudioProcessorEditor.h"

PatternPlayerEngine& EditorPatternSummaryHost::patternPlayer()
{
    return editor.audioProcessor;
}

TransportEngine& EditorPatternSummaryHost::songTransport()
{
    return editor.audioProcessor;
}

// The rows sound with the extractor's pad samples.
void EditorPatternSummaryHost::renderRowSamples()
{
    if (editor.extractorController != nullptr)
        editor.extractorController->sendPadSamplesToProcessor (-1);
}

void EditorPatternSummaryHost::setPlaybackRegion (double start, double end)
{
    auto& timeline = editor.model.timeline;
    // The view and the trim move together and the playhead goes to the region's start: 8.0 to 10.0
    // shows and trims those two seconds with the playhead at 8.0.
    timeline.visibleStart = timeline.trimStart = start;
    timeline.visibleEnd = timeline.trimEnd = end;
    timeline.playheadPos = start;
}

void EditorPatternSummaryHost::setPatternLoopShown (bool shown)
{
    // No notification is sent, so the buttons show the state without starting or stopping playback
    // themselves.
    editor.transportBar->loopButton().setToggleState (shown, juce::dontSendNotification);
    editor.transportBar->playButton().setToggleState (shown, juce::dontSendNotification);
}

void EditorPatternSummaryHost::markUnsaved()
{
    editor.markUnsavedEdits();
}

void EditorPatternSummaryHost::showWarning (const juce::String& title, const juce::String& text)
{
    editor.services.dialogs.show ({ MessageBoxRequest::Icon::warning, title, text, { "OK" } }, {});
}

void EditorPatternSummaryHost::computeArchetypePatterns (int bars)
{
    editor.drumEditor.computeArchetypePatterns (bars);
}

// A row is available when the extractor holds a sample for its instrument.
bool EditorPatternSummaryHost::isSampleAvailable (const juce::String& instrument)
{
    // Without an extractor every instrument counts as available.
    return editor.extractorController == nullptr || editor.extractorController->isSampleAvailable (instrument);
}

void EditorPatternSummaryHost::changed()
{
    editor.refreshSummaryPage();
}
