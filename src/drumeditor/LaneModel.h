#pragma once

#include "core/LaneHit.h"
#include "core/LaneMidiNote.h"
#include "drumeditor/OnsetEnvelope.h"
#include "drumeditor/WaveformPeakSource.h"
#include "core/BeatGrid.h"
#include <functional>
#include <vector>

// One drum-editor lane without its controls: the hits, the onset envelope, the threshold,
// the view and grid it was last given, and the hit editing in seconds. The lane component
// turns mouse positions into the times these operations take.
class LaneModel
{
public:
    explicit LaneModel (const juce::String& laneName);

    juce::String name;
    juce::String projectName{ "Project" };
    juce::uint32 colourArgb = 0;   // the lane colour; its alpha byte is 0
    float threshold = 0.05f;
    bool thresholdDragging = false;
    double visibleEnvelopeMax = 1.0;   // written by each drawing
    double envelopeSeconds = 1.0;

    juce::Array<LaneHit> hits;           // sorted by time except while a hit is dragged
    juce::Array<LaneHit> originalHits;   // as the analysis delivered them
    OnsetEnvelope envelope;

    double viewStart = 0.0, viewEnd = 10.0, bpm = 120.0, playhead = -1.0, gridOffset = 0.0;
    BeatGrid beatGrid;
    juce::uint32 beatTimesHash = 0;

    bool smartSnap = true;
    int grabbedHit = -1;
    double dragOffset = 0.0;
    int snapId = 6;
    double attackMs = 2.0, releaseMs = 50.0;

    std::function<bool (double)> isHitMasked = [] (double) { return false; };
    const WaveformPeakSource* peakSource = nullptr;

    bool isShaker() const noexcept { return name == "SHAKER"; }
    bool isHiHats() const noexcept { return name == "HI-HATS"; }

    // Analysis hits (sorted copies, also kept as the originals; times that are not finite
    // numbers are left out); drops any grab.
    void setHits (const juce::Array<double>& times);
    // Replaces the hits as they are (undo, redo, reset, restore); drops any grab.
    void replaceHits (const juce::Array<LaneHit>& newHits);
    void setOnsetEnvelope (const juce::Array<double>& values);
    void setBeatGrid (const BeatGrid& grid);
    // The grabbed hit, or null when none is grabbed or the index no longer fits.
    LaneHit* grabbed() noexcept;

    double snapBeats() const;
    float onsetStrengthAt (double t, double scale, double envSeconds) const noexcept
    {
        return envelope.strengthAt (t, scale, envSeconds);
    }
    double audioPeakAround (double t) const { return WaveformPeakSource::peakAround (peakSource, t); }
    // User hits always; analysis hits when not masked and, with an envelope, strong enough.
    bool isVisible (const LaneHit& hit) const;

    // An analysis hit placed by the clustering: its index in hits, its step and its
    // quantised time.
    struct PlacedHit
    {
        int index = -1;
        double step = 0.25;
        double quantised = 0.0;
        int cluster = 0;   // clusters are numbered in time order
    };
    // The visible analysis hits, clustered; only those within [from, to] when windowed.
    std::vector<PlacedHit> placeAnalysisHits (bool windowed, double from, double to) const;

    // Quantised MIDI notes: the whole track, or the hits around the view with times
    // relative to its start.
    std::vector<LaneMidiNote> collectMidiNotes (bool wholeTrack) const;
    juce::String writeDragMidiFile (const juce::File& folder) const;

    // Hit editing at time W with px4 = four pixels in seconds. beforeEdit runs once
    // before anything changes (the owner takes an undo snapshot there).
    struct Pick
    {
        int index = -1;
        double step = 0.0;
    };
    Pick findHitAt (double W, double px4) const;
    bool removeHitAt (double W, double px4, const std::function<void()>& beforeEdit);
    // Grabs the hit under W, or adds one on the grid at or before W and grabs it.
    void grabOrAddAt (double W, double px4, const std::function<void()>& beforeEdit);
    // Moves the grabbed hit under the mouse (optionally onto the nearest onset peak).
    bool dragTo (double mouseTime);
    double smartSnapTime (double c) const;
    // Quantises, merges or splits the grabbed hit and re-sorts; true when a hit was grabbed.
    bool dropGrabbed();

    double blockWidthSeconds() const noexcept { return 60.0 / bpm / 24.0; }

private:
    void sortHits();
};
