#pragma once

#include "core/LaneHit.h"
#include "core/TrackAnalysis.h"
#include "extractor/SampleAvailability.h"
#include "extractor/TimelineHitEdit.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

class DialogService;
class SampleExtractorComponent;
class SampleEngine;
namespace juce
{
class AudioThumbnail;
}

// The editor's side of the sample extractor: the operations that read and write the
// engine's sample store and the track's analysis on behalf of the panel (extraction,
// re-analysis, previews, the pattern rows, pad and version clicks, the hit inspector and the
// timeline's lane edits). The editor owns one, binds the panel's callbacks through it and
// supplies the few things that belong to it through the hooks.
class SampleExtractorController
{
public:
    SampleExtractorController (SampleEngine& engine, TrackAnalysis& analysis, SampleExtractorComponent& panel,
                               DialogService& dialogs);
    ~SampleExtractorController();

    // What the controller needs of the editor; each hook may stay empty.
    struct EditorHooks
    {
        std::function<void()> markUnsavedEdits;
        std::function<juce::String()> activeSongName;
        std::function<double()> visibleStart, visibleEnd;
        std::function<double()> trackLengthSeconds;   // stem 0
        std::function<const juce::AudioThumbnail*(int channel)> channelThumbnail;
        std::function<void()> repaintEditor;
        std::function<void()> updateControlsForState;
        std::function<void (bool rebuild)> refreshSummaryInstrumentButtons;
        std::function<void()> computeArchetypePatterns;
        std::function<void (int version, bool on)> setVersionButton;   // the compact form's "1".."4"
        // The drum editor's lanes, by drum channel (analysis order): the lanes' own lists,
        // which the timeline edits change in place.
        std::function<TimelineHitEdit::LaneHits*(int channel)> laneHits;
        std::function<double (int channel)> laneSnapStepBeats;
        std::function<void()> pushDrumEditorUndo;
        std::function<void()> lanesEdited;   // undo buttons, archetypes, onChange
        std::function<void (int channel)> repaintLane;
    } hooks;

    // Binds the panel's callbacks, its pads and its version cards to this controller.
    void bindPanel();

    // After a track was loaded into the engine and the analysis: per-channel thresholds
    // back to their defaults, the masking lists, then the extraction.
    void trackLoaded();

    //==========================================================================
    void extractBestSamples();
    void confirmReanalyzeSamples();
    // The answer of the confirmation (0 = "Yes").
    void reanalyzeSamples (const std::array<bool, kNumDrumChannels>& changed, double sampleRate, int result);

    void previewExtractedSample (const juce::String& name, bool play);
    void sendPadSamplesToProcessor (int pad);
    void setInspectedHitAsVersion1();

    SampleAvailability::VersionSlots versionSlots (const juce::String& name) const;
    int countSampleVersions (const juce::String& name) const;
    bool isSampleAvailable (const juce::String& name) const;
    void restoreAnalysedSamples();

    void onPadClicked (int pad);
    void selectSampleVersion (int version);

    void selectExtractorChannel (int instrumentId);
    void loadInspectedHit (double seconds);
    void handleExtractorTimelineMouse (const juce::MouseEvent& e, juce::Rectangle<int> area, int phase);
    // The same with the mouse given as an x position and a button (for callers without an event).
    void timelineMouse (float mouseX, TimelineHitEdit::Button button, juce::Rectangle<int> area, int phase);

    juce::String extractorChannelName = "Kick";

    // The user's notes (user-flagged lane hits) of every channel.
    std::array<std::vector<double>, kNumDrumChannels> userNotes() const;

private:
    void clearSampleAndStopPreview();
    void previewOrAudition();
    void refreshMaskingLists();
    juce::String songRootName() const;
    double visibleStart() const;
    double visibleEnd() const;
    void warn (const juce::String& title, const juce::String& message);

    SampleEngine& engine;
    TrackAnalysis& analysis;
    SampleExtractorComponent& panel;
    DialogService& dialogs;
    TimelineHitEdit::LaneDrag laneDrag;
    std::shared_ptr<SampleExtractorController*> alive;

    JUCE_DECLARE_NON_COPYABLE (SampleExtractorController)
};
