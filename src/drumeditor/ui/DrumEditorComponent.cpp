/*
 * Joins the toolbar, the scrolling stack of drum lanes and the undo history into one editor.
 * Range, snap and navigation changes go through updateRange, which works out the time range and
 * hands it to setViewRange for the lanes and the outside timeline; zooming moves only the view
 * inside that range. The hits live in the lanes' models, which call back before an edit so a
 * snapshot of all lanes can be kept, and again after it to report the change. Undo, redo and reset
 * put hits back into the lanes first and then mine patterns from them, which leave through
 * onArchetypePatterns.
 */
#include "drumeditor/ui/DrumEditorComponent.h"
#include "drumeditor/EditorRange.h"
#include "drumeditor/LaneTables.h"
#include "drumeditor/ui/DrumEditorIcons.h"
#include "engine/PatternMiner.h"
#include "lookandfeel/Palette.h"
#include <cmath>

namespace
{
// The pitch is the lane height plus a gap of 8 pixels: lane 2 starts at 416 and ends at 616, and
// lane 3 starts at 624.
constexpr int lanePitch = 208;
constexpr int laneHeight = 200;
const juce::Colour panelColour = Palette::panel;

// The icon must not be null, since it is copied at once. The button makes its own copies of the
// images, so both drawables may be freed when this returns.
void setIconButton (juce::DrawableButton& b, std::unique_ptr<juce::Drawable> icon)
{
    auto pressed = icon->createCopy();
    // The pressed image is the same icon moved down one pixel, which gives the click its visible
    // feedback.
    pressed->setTransform (juce::AffineTransform::translation (0.0f, 1.0f));
    b.setImages (icon.get(), nullptr, pressed.get());
    b.setColour (juce::DrawableButton::backgroundColourId, Palette::iconButtonBody);
    b.setColour (juce::DrawableButton::backgroundOnColourId, Palette::iconButtonBody);
}
}

DrumEditorComponent::DrumEditorComponent()
{
    setWantsKeyboardFocus (true);
    toolbarLook.setColour (juce::ComboBox::outlineColourId, Palette::accent);

    // Item ids start at 1 because a JUCE combo box uses 0 for no selection; the same ids are
    // passed to LaneTables and EditorRange.
    for (int id = 1; id <= LaneTables::numRangeItems; ++id)
        rangeCombo.addItem (LaneTables::rangeText (id), id);
    // Selected without a notification, so construction does not start a range update before tempo
    // and lanes exist.
    rangeCombo.setSelectedId (2, juce::dontSendNotification);
    rangeCombo.setJustificationType (juce::Justification::centred);
    rangeCombo.setLookAndFeel (&rangeLook);
    rangeCombo.setColour (juce::ComboBox::textColourId, Palette::clear);   // the look draws it
    rangeCombo.onChange = [this]
    {
        updateRange();
        notifyChange();
    };
    addAndMakeVisible (rangeCombo);

    setIconButton (prevButton, DrumEditorIcons::arrowLeft());
    setIconButton (shiftLeftButton, DrumEditorIcons::arrowLeft());
    setIconButton (nextButton, DrumEditorIcons::arrowRight());
    setIconButton (shiftRightButton, DrumEditorIcons::arrowRight());
    // Backward steps stop at beat 0. Forward steps have no limit here; updateRange takes over the
    // start beat that EditorRange computes.
    prevButton.onClick = [this]
    { navigate (juce::jmax (0, startBeat - LaneTables::rangeStepBeats (rangeCombo.getSelectedId()))); };
    nextButton.onClick = [this] { navigate (startBeat + LaneTables::rangeStepBeats (rangeCombo.getSelectedId())); };
    shiftLeftButton.onClick = [this] { navigate (juce::jmax (0, startBeat - 1)); };
    shiftRightButton.onClick = [this] { navigate (startBeat + 1); };
    for (auto* b : { &prevButton, &nextButton, &shiftLeftButton, &shiftRightButton })
        addAndMakeVisible (*b);

    for (auto* l : { &rangeLabel, &offsetLabel })
    {
        l->setJustificationType (juce::Justification::centred);
        l->setFont (DrumEditorIcons::font (13.0f, true));
        l->setColour (juce::Label::textColourId, Palette::textWhite);
        l->setColour (juce::Label::backgroundColourId, panelColour);
        l->setColour (juce::Label::outlineColourId, Palette::accent);
        addAndMakeVisible (*l);
    }

    for (int id = 1; id <= LaneTables::numSnapItems; ++id)
        snapCombo.addItem (LaneTables::snapText (id), id);
    snapCombo.setSelectedId (6, juce::dontSendNotification);
    snapCombo.setLookAndFeel (&toolbarLook);
    // A new snap value changes the ruler's ticks per bar, which reach the timeline through
    // updateRange. That also resets any zoom to the full range.
    snapCombo.onChange = [this]
    {
        updateRange();
        notifyChange();
    };
    addAndMakeVisible (snapCombo);

    smartSnapButton.setClickingTogglesState (true);
    smartSnapButton.setToggleState (true, juce::dontSendNotification);
    smartSnapButton.setLookAndFeel (&toolbarLook);
    smartSnapButton.onClick = [this] { setSmartSnap(); };
    resetButton.setTooltip ("Reset editor changes");
    resetButton.setLookAndFeel (&toolbarLook);
    resetButton.onClick = [this] { resetEditor(); };
    addAndMakeVisible (smartSnapButton);
    addAndMakeVisible (resetButton);

    setIconButton (undoButton, DrumEditorIcons::undoArrow (Palette::textWhite));
    setIconButton (redoButton, DrumEditorIcons::redoArrow (Palette::textWhite));
    setIconButton (downloadButton, DrumEditorIcons::download (Palette::textWhite));
    setIconButton (exportButton, DrumEditorIcons::exportArrow (Palette::textWhite));
    undoButton.setTooltip ("Undo (Ctrl+Z)");
    redoButton.setTooltip ("Redo (Ctrl+Y / Ctrl+Shift+Z)");
    downloadButton.setTooltip ("Download MIDI");
    exportButton.setTooltip ("Drag & Drop MIDI. GarageBand / Logic: hold SHIFT while dragging to get ONE MIDI file "
                             "with each instrument on its own drum-kit note.");
    undoButton.setEnabled (false);
    redoButton.setEnabled (false);
    undoButton.onClick = [this] { undo(); };
    redoButton.onClick = [this] { redo(); };
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{ &undoButton, &redoButton, &downloadButton, &exportButton })
        addAndMakeVisible (c);

    viewport.setScrollBarsShown (true, false);
    // The false leaves ownership of the container with this component, so the viewport does not
    // delete it.
    viewport.setViewedComponent (&laneContainer, false);
    addAndMakeVisible (viewport);

    // One lane class built once per drum channel, in member order.
    for (int i = 0; i < numLanes; ++i)
    {
        auto* l = lanes.add (new TrackLaneComponent (InstrumentTable::info (InstrumentTable::laneAt (i)).laneName));
        // These pointers lead into the lanes, so a lane must not be removed or replaced while
        // masking still uses them.
        maskingLanes[(size_t) i] = &l->model;
    }
    // A lane's mask test is given the models of all lanes, so the table is filled before the
    // callbacks are connected.
    for (int i = 0; i < numLanes; ++i)
    {
        auto& l = *lanes[i];
        const auto order = InstrumentTable::laneAt (i);
        // The lane's instrument is captured by value because the loop variable is gone when the
        // lane calls back.
        l.isHitMasked = [this, order] (double t) { return LaneMasking::isMasked (maskingLanes, order, t); };
        // The snapshot reads the hits as they are at that moment, so a lane has to call this
        // before it alters them.
        l.onBeforeEdit = [this] { pushUndoSnapshot(); };
        l.onStateChanged = [this] { notifyChange(); };
        l.onWheel = [this] (double t, float dx, float dy) { zoomOrScroll (t, dx, dy); };
        l.onHitsEdited = [this] { laneHitsEdited(); };
        // Matches the smart snap button, which was switched on above without a notification.
        l.model.smartSnap = true;
    }
    // Top to bottom in pattern-row order.
    for (int k = 0; k < numLanes; ++k)
        laneContainer.addAndMakeVisible (lane (InstrumentTable::laneForRow (InstrumentTable::rowAt (k))));
}

DrumEditorComponent::~DrumEditorComponent()
{
    // JUCE expects no component to be using a look when that look is destroyed, so the links are
    // cut before the members go.
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{ &rangeCombo, &resetButton, &snapCombo, &smartSnapButton })
        c->setLookAndFeel (nullptr);
}

void DrumEditorComponent::paint (juce::Graphics& g)
{
    g.fillAll (Palette::drumEditorBody);
}

bool DrumEditorComponent::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Keys without Ctrl or Command are left for other components to handle.
    if (! mods.isCtrlDown() && ! mods.isCommandDown())
        return false;
    // Upper case makes the test independent of how the platform reports the letter while Shift is
    // up or down.
    const auto code = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode());
    if (code == 'Z')
    {
        if (mods.isShiftDown())
            redo();
        else
            undo();
        // The key counts as handled even when the history has nothing to undo, so it does not
        // travel on to a parent.
        return true;
    }
    if (code == 'Y')
    {
        redo();
        return true;
    }
    return false;
}

void DrumEditorComponent::resized()
{
    auto area = getLocalBounds();
    if (toolbarHeight > 0)
    {
        auto bar = area.removeFromTop (toolbarHeight).reduced (4, 6);
        // Each call cuts a control's width and a gap of 6 off the left, so the calls below must
        // stay in screen order. The bar starts at x 4: rangeCombo covers 4 to 154 and prevButton
        // starts at 160.
        auto take = [&bar] (juce::Component& c, int w)
        {
            c.setBounds (bar.removeFromLeft (w));
            bar.removeFromLeft (6);
        };
        take (rangeCombo, 150);
        take (prevButton, 28);
        take (rangeLabel, 200);
        take (nextButton, 28);
        take (shiftLeftButton, 28);
        take (offsetLabel, 90);
        take (shiftRightButton, 28);
        take (snapCombo, 100);
        take (smartSnapButton, 100);
        take (resetButton, 110);
        take (undoButton, 28);
        take (redoButton, 28);
        take (downloadButton, 28);
        take (exportButton, 28);
    }
    area.removeFromTop (5);
    const int scrollBar = viewport.getScrollBarThickness();
    auto band = area.removeFromTop (65);
    // The timeline leaves out the scroll bar's width, and the lanes take the same width, so a
    // given time has the same x in both.
    timelineArea = band.withWidth (juce::jmax (0, band.getWidth() - scrollBar));
    area.removeFromTop (8);
    viewport.setBounds (area);
    // The container is as tall as all lanes together, which is what lets the viewport scroll when
    // its own area is shorter.
    laneContainer.setBounds (0, 0, timelineArea.getWidth(), lanePitch * numLanes);
    // Uses the same row order as the constructor, so row k sits at 208 times k.
    for (int k = 0; k < numLanes; ++k)
        lane (InstrumentTable::laneForRow (InstrumentTable::rowAt (k)))
            .setBounds (0, lanePitch * k, timelineArea.getWidth(), laneHeight);
}

void DrumEditorComponent::notifyChange()
{
    // The lanes' snap combos announce their defaults asynchronously after construction;
    // before a track is loaded there are no hits to commit, so nothing is reported.
    if (hasTrack() && onChange)
        onChange();
}

void DrumEditorComponent::laneHitsEdited()
{
    notifyChange();
}

// The start beat may be out of range on entry; it is corrected in updateRange before the change is
// reported.
void DrumEditorComponent::navigate (int newStartBeat)
{
    startBeat = newStartBeat;
    updateRange();
    notifyChange();
}

int DrumEditorComponent::rangeBars() const
{
    return LaneTables::rangeBars (rangeCombo.getSelectedId());
}

void DrumEditorComponent::setTempoInfo (double newBpm, double duration, double offset,
                                        const juce::Array<double>* beatTimes)
{
    // A zero, negative, infinite or NaN tempo becomes 120, so later beat arithmetic does not
    // divide by a useless value.
    bpm = newBpm > 0.0 && std::isfinite (newBpm) ? newBpm : 120.0;
    durationSeconds = duration;
    gridOffset = offset;
    // The grid is rebuilt first because both the lanes and the range calculation below read it. A
    // null beatTimes gives it an empty list.
    beatGrid.set (beatTimes != nullptr ? *beatTimes : juce::Array<double>(), bpm, offset);
    for (auto* l : lanes)
        l->model.setBeatGrid (beatGrid);
    // Called without notifyChange, so setting the tempo is not itself reported as an edit.
    updateRange();
}

void DrumEditorComponent::setProjectName (const juce::String& name)
{
    for (auto* l : lanes)
        l->model.projectName = name;
}

void DrumEditorComponent::setPlayhead (double seconds)
{
    for (auto* l : lanes)
        l->setPlayhead (seconds);
    if (onPlayheadShown)
        onPlayheadShown (seconds);
}

void DrumEditorComponent::updateRange()
{
    EditorRange::Range r;
    // On failure the last range, label and button states stay in place.
    if (! EditorRange::compute (rangeCombo.getSelectedId(), startBeat, bpm, durationSeconds, beatGrid, r))
        return;
    // The computed start beat replaces the requested one, so the next navigation step counts from
    // what is really shown.
    startBeat = r.startBeat;
    rangeStart = r.start;
    rangeEnd = r.end;
    rangeLabel.setText (r.label, juce::dontSendNotification);
    prevButton.setEnabled (r.prev);
    nextButton.setEnabled (r.next);
    shiftLeftButton.setEnabled (r.shiftLeft);
    shiftRightButton.setEnabled (r.shiftRight);
    if (onRangeChanged)
        onRangeChanged (rangeStart, rangeEnd);
    // A new range drops the zoom: the view becomes the whole range again.
    viewStart = rangeStart;
    viewEnd = rangeEnd;
    setViewRange (rangeStart, rangeEnd);
}

// Changes what is visible but leaves rangeStart and rangeEnd alone, so a zoomed view can still
// return to its range.
void DrumEditorComponent::setViewRange (double start, double end)
{
    viewStart = start;
    viewEnd = end;
    const double tempo = bpm > 0.0 ? bpm : 120.0;
    if (onViewShown)
    {
        TimelineView v;
        v.totalLength = durationSeconds;
        v.rangeStart = rangeStart;
        v.rangeEnd = rangeEnd;
        v.viewStart = start;
        v.viewEnd = end;
        v.ticksPerBar = LaneTables::rulerTicksPerBar (snapCombo.getSelectedId());
        v.bpm = tempo;
        v.gridOffset = gridOffset;
        // The view carries a pointer to this component's grid, so a receiver that keeps it must
        // not outlive the component.
        v.grid = &beatGrid;
        onViewShown (v);
    }
    for (auto* l : lanes)
        l->setViewRange (start, end, tempo, gridOffset, beatGrid);
}

void DrumEditorComponent::overviewViewChanged (double start, double end)
{
    viewStart = start;
    viewEnd = end;
    // This also fires onViewShown, so a listener that started the change is told about it in turn.
    setViewRange (start, end);
}

void DrumEditorComponent::rulerSeek (double seconds)
{
    if (onSeek)
        onSeek (seconds);
}

void DrumEditorComponent::computeArchetypePatterns (int bars)
{
    // A positive count is remembered and reused when undo, redo or reset mine again; zero or less
    // keeps the last one.
    if (bars > 0)
        patternBars = bars;
    std::vector<LaneMidiNote> notes;
    for (int k = 0; k < numLanes; ++k)
    {
        const auto laneNotes = lane (InstrumentTable::laneForRow (InstrumentTable::rowAt (k))).collectMidiNotes (true);
        notes.insert (notes.end(), laneNotes.begin(), laneNotes.end());
    }
    // With no notes the callback is not fired, so the receiver keeps the patterns it had.
    if (notes.empty())
        return;
    const auto patterns = mineArchetypePatterns (beatGrid, notes, 3, patternBars);
    if (onArchetypePatterns)
        onArchetypePatterns (patterns);
}

void DrumEditorComponent::updateUndoRedoButtons()
{
    undoButton.setEnabled (history.canUndo());
    redoButton.setEnabled (history.canRedo());
    undoButton.repaint();
    redoButton.repaint();
    if (onUndoRedoStateChanged)
        onUndoRedoStateChanged (history.canUndo(), history.canRedo());
}

void DrumEditorComponent::repaintLanes()
{
    for (auto* l : lanes)
        l->repaint();
}

// Hits are stored by lane index, and applySnapshot relies on the same order to return them to the
// right drum.
LaneSnapshot DrumEditorComponent::snapshot() const
{
    LaneSnapshot s;
    for (int i = 0; i < numLanes; ++i)
        s.lanes[(size_t) i] = lanes[i]->model.hits;
    return s;
}

void DrumEditorComponent::applySnapshot (const LaneSnapshot& s)
{
    for (int i = 0; i < numLanes; ++i)
        lanes[i]->replaceHits (s.lanes[(size_t) i]);
}

void DrumEditorComponent::pushUndoSnapshot()
{
    // The buttons change only if the history accepted the snapshot.
    if (history.push (snapshot()))
        updateUndoRedoButtons();
}

void DrumEditorComponent::undo()
{
    LaneSnapshot restored;
    // The history gets the present hits along with the request and fills restored; a false result
    // leaves the lanes untouched.
    if (! history.undo (snapshot(), restored))
        return;
    applySnapshot (restored);
    repaintLanes();
    updateUndoRedoButtons();
    // Mining reads the notes from the lanes, so it has to follow applySnapshot.
    computeArchetypePatterns (patternBars);
    notifyChange();
}

void DrumEditorComponent::redo()
{
    LaneSnapshot restored;
    // Works as undo does, in the other direction, and also needs the present hits.
    if (! history.redo (snapshot(), restored))
        return;
    applySnapshot (restored);
    repaintLanes();
    updateUndoRedoButtons();
    computeArchetypePatterns (patternBars);
    notifyChange();
}

void DrumEditorComponent::resetEditor()
{
    // Taken before the hits are replaced, so the reset itself can be undone.
    pushUndoSnapshot();
    for (auto* l : lanes)
        l->replaceHits (l->model.originalHits);
    repaintLanes();
    updateUndoRedoButtons();
    computeArchetypePatterns (patternBars);
    notifyChange();
}

void DrumEditorComponent::setSmartSnap()
{
    for (auto* l : lanes)
        l->model.smartSnap = smartSnapButton.getToggleState();
    notifyChange();
}

void DrumEditorComponent::zoomOrScroll (double t, double dx, double dy)
{
    // Works on a copy, so a refused zoom or scroll leaves the current view as it was. An accepted
    // one is shown but not reported through notifyChange.
    EditorRange::View v{ viewStart, viewEnd };
    if (! EditorRange::zoomOrScroll (v, rangeStart, rangeEnd, t, dx, dy))
        return;
    setViewRange (v.start, v.end);
}

void DrumEditorComponent::setDragOutput (ExternalDragService* service, const juce::File& folder)
{
    for (auto* l : lanes)
        l->setDragOutput (service, folder);
}
