#pragma once

#include <juce_core/juce_core.h>

// The editor's session as saved into the processor's session text: the view state, tabs,
// window, selection, playhead, loop and metronome, the track folder or source file and the
// track's audio files. In the results view (4) the text also holds the user edits.
struct SessionKeys
{
    int appState = 0;       // EditorViewState 0..4
    int activeTab = 0;      // 0..2
    int activeSubTab = 0;   // 0..1
    juce::String projectFolder;
    juce::String loadedFilePath;
    juce::String selectedAudioType;   // "FULL_MIX", "DRUMS_ONLY" or ""
    juce::String activeSongName;
    bool hasUnsavedEdits = false;
    double visibleStart = 0.0;
    double visibleEnd = 0.0;
    double trimStart = 0.0;
    double trimEnd = 0.0;
    double playheadPos = 0.0;
    bool repeatOn = false;
    double metronomeVol = 1.0;   // 0..3
    juce::String summaryInstrument;
    int sampleExtractorMode = 0;   // 0..1
    int sampleExtractorPeakIdx = 0;
    juce::StringArray stemPaths;   // four entries, "" for none
    juce::StringArray drumPaths;   // nine entries

    static constexpr int resultsView = 4;

    // The session text: userEdits (the user-edit object, results view only; void
    // otherwise) with the twenty keys added after it, in their fixed order, as multi-line JSON.
    juce::String toJson (const juce::var& userEdits) const;

    // Adds the twenty keys to root (an object) in their fixed order.
    void addTo (juce::var& root) const;

    // Reads a parsed session over current: keys that are missing keep the current values,
    // except app_state (0) and has_unsaved_edits (false). Tabs, sub-tab and extractor
    // mode are clamped to their ranges, the peak index to at least 0; the visible window
    // is taken only when end > start and the trim end only when above the trim start.
    static SessionKeys fromVar (const juce::var& root, const SessionKeys& current);

    // Parses a session text; void when it is empty or not a JSON object.
    static juce::var parse (const juce::String& text);
};
