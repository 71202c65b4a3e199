#pragma once

#include <juce_core/juce_core.h>
#include "core/TrackAnalysis.h"
#include "editor/EditorScreen.h"
#include "engine/MeasureTempo.h"
#include "engine/UserEdits.h"
#include <vector>

// Everything the editor shows about the session, held once: which screen and tab are up, the
// loaded track, its analysis and the user's edits, and the timeline view. The shell and its
// pages read it; the setters tell listeners what changed (and stay quiet when nothing did).
class EditorModel
{
public:
    enum class Change
    {
        screen,
        tab,
        subTab,
        track,
        timeline,
        edits
    };

    struct Listener
    {
        virtual ~Listener() = default;
        virtual void modelChanged (Change what) = 0;
    };

    // The loaded track and where it lives.
    struct Track
    {
        juce::File loadedFile, projectFolder;
        juce::String activeSongName, selectedAudioType;
        juce::String trackTitle, trackArtist{ "Unknown Artist" }, trackAlbum;

        bool operator== (const Track& other) const;
        bool operator!= (const Track& other) const { return ! (*this == other); }
    };

    // The waveform's view of the track, in seconds.
    struct TimelineView
    {
        double visibleStart = 0.0, visibleEnd = 10.0;
        double trimStart = 0.0, trimEnd = 0.0;
        double playheadPos = 0.0;
        bool isScrubbing = false;

        bool operator== (const TimelineView& other) const;
        bool operator!= (const TimelineView& other) const { return ! (*this == other); }
    };

    // The song's beat grid as the transport row and the waveform show it: the mode, the tempo
    // it is built from, the dynamic grid's average and whether the fixed tempo was matched to
    // it, and the beats and measures the last rebuild produced.
    struct BeatGrid
    {
        bool dynamicMode = true;
        double baseGridBpm = 120.0;
        double dynamicAverageBpm = 0.0;   // 0 when unknown
        bool matchedBpmState = false;
        juce::Array<double> beatTimes, staticBeatTimes;
        std::vector<MeasureTempo> measureTempos;
    };

    EditorModel() = default;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    EditorScreen getScreen() const noexcept { return screen; }
    void setScreen (EditorScreen newScreen);
    EditorTab getTab() const noexcept { return tab; }
    void setTab (EditorTab newTab);
    DrumSubTab getSubTab() const noexcept { return subTab; }
    void setSubTab (DrumSubTab newSubTab);

    // The results screen with this tab in front.
    bool showsResultsTab (EditorTab t) const noexcept { return screen == EditorScreen::results && tab == t; }

    void setTrack (const Track& newTrack);
    void setHasUnsavedEdits (bool unsaved);

    // Timeline setters keep the view sound: non-finite values are refused, a range's ends are
    // put in order, and the playhead never goes before the track's start.
    void setVisibleRange (double start, double end);
    void setTrim (double start, double end);
    void setPlayhead (double seconds);
    void setScrubbing (bool scrubbing);

    // For code that changed a public field in place.
    void notify (Change what);

    // Plain data, read and written in place by the editor and its panels.
    Track track;
    TimelineView timeline;
    TrackAnalysis analysis;   // the current track's analysis
    BeatGrid beatGrid;
    int summaryPage = 0;   // the AI SUMMARY pattern panel's page
    UserEdits userEdits;   // the record of the edits the panels do not hold themselves
    bool hasUnsavedEdits = false, isApplyingState = false;
    juce::String summaryInstrument{ "Kick" };
    bool initialViewPending = false, trimRestoredFromSession = false;
    bool fileNameSparkles = true;   // the title's sparkle animation (a setting)

private:
    EditorScreen screen = EditorScreen::drop;
    EditorTab tab = EditorTab::aiSummary;
    DrumSubTab subTab = DrumSubTab::drumsMidi;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (EditorModel)
};
