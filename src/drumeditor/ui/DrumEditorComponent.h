#pragma once

#include "core/ArchetypePattern.h"
#include "drumeditor/LaneMasking.h"
#include "core/LaneSnapshot.h"
#include "drumeditor/LaneUndoHistory.h"
#include "drumeditor/ui/DrumEditorLook.h"
#include "drumeditor/ui/TrackLaneComponent.h"
#include "lookandfeel/RangeComboLookAndFeel.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The "EDITOR & EXPORT" body: the range and snap controls, the undo history of all lane
// hits, the masking between lanes, the pattern mining from the lanes' notes and the
// vertically scrolling stack of nine lanes. The three timeline strips above the lanes
// belong to the editor: it places them in timelineBounds() and is told of every view
// through onViewShown.
class DrumEditorComponent : public juce::Component
{
public:
    using ArchetypePattern = ::ArchetypePattern;

    DrumEditorComponent();
    ~DrumEditorComponent() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    int page = 0;

    juce::ComboBox rangeCombo;
    juce::DrawableButton prevButton{ "Prev", juce::DrawableButton::ImageFitted },
        nextButton{ "Next", juce::DrawableButton::ImageFitted },
        shiftLeftButton{ "ShiftLeft", juce::DrawableButton::ImageFitted },
        shiftRightButton{ "ShiftRight", juce::DrawableButton::ImageFitted };
    juce::Label rangeLabel{ {}, "Bar 1.1 (0:00 - 0:02)" }, offsetLabel{ {}, "1/4 Offset" };
    juce::ComboBox snapCombo;
    juce::TextButton smartSnapButton{ "SMART SNAP" }, resetButton{ "RESET EDITOR" };
    juce::DrawableButton undoButton{ "Undo", juce::DrawableButton::ImageFitted },
        redoButton{ "Redo", juce::DrawableButton::ImageFitted },
        downloadButton{ "Download", juce::DrawableButton::ImageFitted };
    DragDrawableButton exportButton{ "Export", juce::DrawableButton::ImageFitted };

    LaneUndoHistory history;
    juce::Viewport viewport;

    // The lanes in member order (KICK, SNARE, HI-HATS, OPEN HAT, RIDE, TOMS, CLAP, CRASH, SHAKER).
    TrackLaneComponent& lane (LaneOrder l) { return *lanes[InstrumentTable::index (l)]; }
    TrackLaneComponent& lane (int memberIndex) { return *lanes[memberIndex]; }
    TrackLaneComponent& laneForChannel (DrumChannel c) { return lane (InstrumentTable::laneForChannel (c)); }
    const TrackLaneComponent& laneForChannel (DrumChannel c) const
    {
        return *lanes[InstrumentTable::index (InstrumentTable::laneForChannel (c))];
    }
    static constexpr int numLanes = kNumDrumChannels;

    std::function<void (double start, double end)> onRangeChanged;
    double bpm = 120.0, durationSeconds = 0.0;
    int startBeat = 0;
    double rangeStart = 0.0, rangeEnd = 10.0, viewStart = 0.0, viewEnd = 10.0;
    std::function<void (const std::vector<ArchetypePattern>&)> onArchetypePatterns;
    std::function<void (double seconds)> onSeek;
    int patternBars = 1;
    std::function<void (bool canUndo, bool canRedo)> onUndoRedoStateChanged;
    std::function<void()> onChange;
    double gridOffset = 0.0;
    BeatGrid beatGrid;

    // The timeline strips: what they must show after every view change.
    struct TimelineView
    {
        double totalLength = 0.0, rangeStart = 0.0, rangeEnd = 0.0, viewStart = 0.0, viewEnd = 0.0;
        int ticksPerBar = 16;
        double bpm = 120.0, gridOffset = 0.0;
        const BeatGrid* grid = nullptr;
    };
    std::function<void (const TimelineView&)> onViewShown;
    // Every playhead the lanes are given, for the timeline ruler.
    std::function<void (double seconds)> onPlayheadShown;
    juce::Rectangle<int> timelineBounds() const noexcept { return timelineArea; }
    // The overview bar's view change and the ruler's seek, forwarded by the editor.
    void overviewViewChanged (double start, double end);
    void rulerSeek (double seconds);

    // Height of a band at the top that holds the toolbar controls; 0 (the default) leaves
    // them where the editor's layout puts them.
    int toolbarHeight = 0;

    void setTempoInfo (double newBpm, double duration, double offset, const juce::Array<double>* beatTimes);
    void setProjectName (const juce::String& name);
    void setPlayhead (double seconds);
    void updateRange();
    void setViewRange (double start, double end);
    void computeArchetypePatterns (int bars);
    void updateUndoRedoButtons();
    void repaintLanes();
    void pushUndoSnapshot();
    void undo();
    void redo();
    void resetEditor();
    void setSmartSnap();
    void zoomOrScroll (double t, double dx, double dy);
    int rangeBars() const;
    // Where the lanes write their drag files and how they start external drags.
    void setDragOutput (ExternalDragService* service, const juce::File& folder);

    LaneSnapshot snapshot() const;
    void applySnapshot (const LaneSnapshot& s);
    // Whether a track is loaded: before one is, control changes commit nothing.
    bool hasTrack() const noexcept { return durationSeconds > 0.0; }

private:
    void notifyChange();
    void laneHitsEdited();
    void navigate (int newStartBeat);

    class LaneContainer : public juce::Component
    {
    };
    LaneContainer laneContainer;
    juce::OwnedArray<TrackLaneComponent> lanes;
    LaneMasking::Lanes maskingLanes{};
    juce::Rectangle<int> timelineArea;
    DrumEditorLook toolbarLook;
    RangeComboLookAndFeel rangeLook;   // the range combo's screen box with the short range name

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrumEditorComponent)
};
