// The effect rows of the editor's panels: the nine drum lanes and SMART SNAP, the sample
// extractor, the summary's instrument rows and Best Samples. Each row builds a fresh editor on
// the real processor with a fixture track loaded, applies its input and reads its effect where
// the user would notice it: what the engine plays, a file on disk, the model or a box.
#include "editor/effects/PanelEffectRows.h"
#include "editor/TessikAudioProcessorEditor.h"
#include "core/LibraryLocation.h"
#include "drumeditor/LaneLayout.h"
#include "drumeditor/ui/DrumEditorEngineBinding.h"
#include "extractor/EqViewMath.h"
#include "extractor/PadTable.h"
#include "extractor/ui/SampleExtractorComponent.h"
#include "library/ui/LibraryBrowser.h"
#include "editor/overlays/DynamicBpmDebugWindow.h"
#include "support/FakeEditorServices.h"
#include "support/FixtureTrackFolder.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
using Editor = TessikAudioProcessorEditor;

// Runs the message loop for the given time on the calling thread. Button clicks made with
// triggerClick, timers and posted updates are delivered while it runs, so a check made before a
// pump would still see the old state.
void pump (int ms = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// The state in which the Rig constructor leaves the editor. The library value takes a separate
// path with two tracks on disk and none opened. The other three open one fixture track, and
// summary makes no tab selection of its own, so it relies on the tab shown after loading.
enum class Tab
{
    library,   // the drop screen over a library of two tracks
    summary,
    drumEditor,
    extractor
};

const char* tabName (Tab t)
{
    switch (t)
    {
        case Tab::library: return "drop screen with a library";
        case Tab::summary: return "AI SUMMARY";
        case Tab::drumEditor: return "EDITOR & EXPORT";
        case Tab::extractor: return "SAMPLE EXTRACTOR";
    }
    // The switch has no default, which lets a compiler warn when an enumerator is added without a
    // name. This return serves values outside the enumeration.
    return "?";
}

// The editor on the real processor with a fixture track open in one tab.
struct Rig
{
    // Builds everything a row needs, in dependency order: temp folder, prepared processor, editor,
    // then tracks on disk that the editor loads. The checks in here are EXPECTs because
    // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor. A
    // failed load is therefore reported while the row still goes on.
    Rig (const juce::File& libraryRoot, const juce::File& scratchRoot, Tab tab)
        : library (libraryRoot)
        , scratch (scratchRoot)
    {
        // The temp folder is set and created before fakes.services() is handed to the editor, so
        // it exists by the time the editor is constructed.
        fakes.tempRoot = scratch.getChildFile ("tmp");
        fakes.tempRoot.createDirectory();
        // Does what a host does before playback: the rate and block size are stored on the
        // processor first, then it is prepared with the same values. Both calls must agree, here
        // on 44100 Hz and 512 samples, about 11.6 ms per block.
        processor.setRateAndBufferSizeDetails (44100.0, 512);
        processor.prepareToPlay (44100.0, 512);
        editor = std::make_unique<Editor> (processor, fakes.services());
        editor->setSize (1200, 760);
        pump();
        if (tab == Tab::library)
        {
            // A library of its own, so the tables list only these two tracks.
            library = scratch.getChildFile ("Library " + juce::String (++songs));
            // The three subfolders are made before the folder is set as the library. The member
            // then takes the folder that the setter returns, and the tracks below are written into
            // that one.
            for (auto* sub : { "Full_Mixes", "Isolated_Drums", "Metronome" })
                library.getChildFile (sub).createDirectory();
            library = LibraryLocation::setLibraryFolder (library);
            // Two tracks, the slower one listed second by the scan.
            for (auto [song, bpm] : { std::pair<const char*, double>{ "Alpha Song", 140.0 }, { "Beta Song", 90.0 } })
            {
                // Both tracks are written before the refresh below, so the scan finds them
                // complete. The rows rely on this pair: Alpha Song at 140 BPM comes first when
                // unsorted, and Beta Song at 90 BPM comes first once sorted by rising BPM.
                tracks.push_back (std::make_unique<FixtureTrackFolder> (library, song, "track_01"));
                tracks.back()->analysis().setProperty ("bpm", bpm);
                tracks.back()->writeAll();
            }
            editor->refreshLibrary (true);
            // The rows reach the table's model while messages are pumped, so the wait polls in
            // steps of 20 ms until both are there. It gives up after 20 s, and the check below
            // then reports the count instead of the test hanging.
            const auto giveUp = juce::Time::getMillisecondCounter() + 20000;
            while (fullMixes().rows.size() < 2 && juce::Time::getMillisecondCounter() < giveUp)
                pump (20);
            EXPECT_EQ (fullMixes().rows.size(), 2u);
            // Library rows stop here: fixture stays null and no track is open, so controls that
            // need a loaded track are of no use to them.
            return;
        }
        // The library folder is shared by the rigs of the whole test, so the running number keeps
        // each rig's song folder apart from those that earlier rows left behind.
        fixture = std::make_unique<FixtureTrackFolder> (library, "Panel Song " + juce::String (++songs), "track_01");
        fixture->analysis().setProperty ("bpm", 120.0);
        fixture->writeAll();
        EXPECT_TRUE (editor->loadTrackFolder (fixture->folder()));
        pump (50);
        if (tab == Tab::drumEditor)
            editor->selectTab (EditorTab::editorExport);
        if (tab == Tab::extractor)
            editor->selectTab (EditorTab::sampleExtractor);
        pump();
    }

    // The editor goes first because it was built on the processor and the fakes. The pump then
    // delivers messages still queued from the row while the processor is alive, and the
    // processor's resources are released last. Leaving it to member destruction would lose the
    // pump between the two.
    ~Rig()
    {
        editor.reset();
        pump (20);
        processor.releaseResources();
    }

    // triggerClick posts the click as a message instead of running it at once, so the pump is what
    // makes it happen. It needs neither a window nor a mouse position, which means it also reaches
    // a button that is not showing. Whether the control is visible is checked separately in the
    // test body.
    void click (juce::Button& b)
    {
        b.triggerClick();
        pump();
    }

    // Dereferences the editor's panel pointer without a check, so it must be called only on an
    // editor that has an extractor panel.
    SampleExtractorComponent& panel() { return *editor->getExtractorPanel(); }
    LibraryTableModel& fullMixes() { return editor->getWelcomePage().library().view.fullMixesModel; }
    juce::TableListBox& fullMixesTable() { return editor->getWelcomePage().fullMixesTable(); }
    // What the pattern row of the panel's selected pad plays.
    juce::AudioBuffer<float> selectedPadSound()
    {
        // A pad without a pattern row gives a negative index, which becomes an empty buffer. Since
        // sameSound calls two empty buffers equal, keepPadSound insists on a non-empty sound
        // before a row compares anything.
        const int row = PadTable::rowIndexForPad (panel().getSelectedPad());
        return row >= 0 ? processor.getPatternRowSample (row) : juce::AudioBuffer<float>();
    }
    // Gives an empty string when no box was shown, so a row that expects a box fails on the text
    // comparison instead of reading the back of an empty list.
    juce::String lastBoxTitle() const
    {
        return fakes.dialogs.shown.empty() ? juce::String() : fakes.dialogs.shown.back().title;
    }
    juce::String lastBoxMessage() const
    {
        return fakes.dialogs.shown.empty() ? juce::String() : fakes.dialogs.shown.back().message;
    }

    // The declaration order matters, because members are destroyed in reverse: the editor must
    // come after the fakes and the processor it was built with, so that it is gone before them.
    juce::File library, scratch;
    FakeEditorServices fakes;
    TessikAudioProcessor processor;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<FixtureTrackFolder> fixture;
    std::vector<std::unique_ptr<FixtureTrackFolder>> tracks;
    juce::AudioBuffer<float> before;   // a sound a row's preparation kept to compare with
    // Notes that preparation and action leave for the effect check. beforeTime is in seconds and
    // is a hit's time in the analysis or the time clicked, and markerTime is where that hit is
    // drawn. A negative beforeTime means that no suitable hit or free place was found.
    double beforeTime = 0.0, markerTime = 0.0;
    // A number taken before the input, whose meaning depends on the row: a count of hits, the
    // selected pad or the current hit of the browser.
    int beforeCount = 0;
    // Shared by the rigs of the process and never reset, so a song or library number is not used
    // twice.
    static inline int songs = 0;
};

// Buffers of different length or channel count differ at once, which also keeps the sample loop
// inside both buffers. Samples may deviate by 1e-6, so rounding does not count as a change. Two
// empty buffers are the same sound.
bool sameSound (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumSamples() != b.getNumSamples() || a.getNumChannels() != b.getNumChannels())
        return false;
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (std::abs (a.getSample (c, i) - b.getSample (c, i)) > 1.0e-6f)
                return false;
    return true;
}

using Find = std::function<juce::Component*(Editor&)>;
using Act = std::function<void (Rig&)>;

// One line of the table: an input to a control and the effect it must have. The test runs prepare,
// looks the control up with find, then runs act and effect on the same Rig. An empty find marks a
// target that is not looked up as a component, such as a place inside a lane. prepare stands last
// with a default so that rows can leave it out.
struct Row
{
    Tab tab;
    juce::String control;
    const char* input;
    Find find;
    Act act;
    Act effect;
    Act prepare = {};
};

// Makes a mouse event for calling a component's handlers directly. Both points are in the
// component's own coordinates, and downAt is where the press began, from which the handlers work
// out the distance dragged. The event counts as a single click with full pressure and the current
// time.
juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods, juce::Point<float> downAt,
                          bool dragged)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (source, at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, downAt, now, 1, dragged);
}

// A press, an optional drag and a release on a component.
void gesture (juce::Component& c, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods)
{
    // The handlers are called directly, without a window: no hit test takes place and other mouse
    // listeners of the component hear nothing. That suits the lanes, which do their own hit
    // testing. Controls whose listeners matter use realDrag instead.
    c.mouseDown (mouseAt (c, from, mods, from, false));
    // Equal points make a plain click: there is no drag event, and the release below is then
    // marked as not dragged.
    if (to != from)
        c.mouseDrag (mouseAt (c, to, mods, from, true));
    // The release carries no modifier keys, because the button is already up by then.
    c.mouseUp (mouseAt (c, to, {}, from, to != from));
    pump();
}

// A drag through the window's peer, as the mouse makes it: every mouse listener of the
// component hears it. The editor goes onto the desktop for it.
void realDragFrom (Rig& r, juce::Component& c, juce::Point<float> fromInC, juce::Point<float> step);
// Declared ahead of its definition because the extractor rows use it earlier in the file. The
// default of one click belongs to this declaration and must not be repeated at the definition.
void realClick (Rig& r, juce::Point<float> at, int clicks = 1);

// Drags from the middle of the component. realDragFrom applies the step four times, so the default
// of 10 px ends 40 px to the right.
void realDrag (Rig& r, juce::Component& c, juce::Point<float> step = { 10.0f, 0.0f })
{
    realDragFrom (r, c, c.getLocalBounds().getCentre().toFloat(), step);
}

// Sends real window input, so JUCE picks the component under the pointer itself. The start point
// is in c's coordinates. The component must therefore be showing and uncovered at that point, or
// something else receives the drag.
void realDragFrom (Rig& r, juce::Component& c, juce::Point<float> fromInC, juce::Point<float> step)
{
    auto& e = *r.editor;
    // A component has a peer only while it is in a desktop window, so the editor is put there once
    // and left there for later gestures of the same rig.
    if (! e.isOnDesktop())
        e.addToDesktop (0);
    e.setVisible (true);
    pump (50);
    auto* peer = e.getPeer();
    // This returns from this helper alone. The row that called it continues and is marked as
    // failed.
    ASSERT_NE (peer, nullptr);
    // The editor is the window's top component, so its coordinates are the ones the peer expects.
    const auto from = e.getLocalPoint (&c, fromInC);
    const auto touch = juce::MouseInputSource::InputSourceType::mouse;
    // The events carry rising time stamps of their own, so the gesture's timing does not depend on
    // how fast the test runs.
    auto time = juce::Time::currentTimeMillis();
    const auto left = juce::ModifierKeys::leftButtonModifier;
    // A move without a button comes first and brings the pointer over the component, so that the
    // press that follows lands on it.
    peer->handleMouseEvent (touch, from, {}, 0.0f, 0.0f, time++);
    peer->handleMouseEvent (touch, from, left, 1.0f, 0.0f, time++);
    // Four moves of one step each, 50 ms apart. With a step of (0, -8) the pointer ends 32 px
    // above the start, and the release below happens at that same last point.
    for (int i = 1; i <= 4; ++i)
        peer->handleMouseEvent (touch, from + step * (float) i, left, 1.0f, 0.0f, time += 50);
    peer->handleMouseEvent (touch, from + step * 4.0f, {}, 0.0f, 0.0f, time += 50);
    pump();
}

// The drum lanes' geometry: where a time of the view is in a lane.
LaneInteractionLayout laneLayout (TrackLaneComponent& lane)
{
    // Uses the lane's whole size with its origin at 0, so the results are in the lane's own
    // coordinates, as gesture expects.
    return LaneInteractionLayout::make (0, 0, lane.getWidth(), lane.getHeight());
}

float xOfTime (TrackLaneComponent& lane, double t)
{
    // A linear map of the visible span onto the body. With a view from 0 to 10 s, a body starting
    // at 100 px and 500 px wide, 2.5 s lies at 100 + 0.25 * 500 = 225 px. The view must not be
    // empty, and a time outside it gives a position outside the body.
    const auto l = laneLayout (lane);
    return (float) (l.bodyLeft
                    + (t - lane.model.viewStart) / (lane.model.viewEnd - lane.model.viewStart) * l.bodyWidth);
}

float stripY (TrackLaneComponent& lane)
{
    // The middle height of the hit strip, which leaves the most room above and below for a click
    // or a drag.
    const auto l = laneLayout (lane);
    return (float) (l.stripTop + l.stripBottom) * 0.5f;
}

// The engine channel of the lane of channel ch, as the editor binds it.
int channelOf (Rig& r, int ch)
{
    // Asks the editor's own binding instead of assuming that lane number and engine channel agree,
    // so a row checks the channel its lane really drives.
    return DrumEditorEngineBinding::channelOfLane (
        r.editor->getDrumEditor().laneForChannel (InstrumentTable::channelAt (ch)));
}

// The channel's hits in the track's analysis (what is saved and played).
const juce::Array<double>& committedHits (Rig& r, int ch)
{
    // This is a reference into the live model, not a copy. A row that compares counts must store
    // the size before its gesture, since the same array changes with the edit.
    return r.editor->getModel().analysis.channelPeaks[(size_t) channelOf (r, ch)];
}

// A hit a lane shows inside its view (away from the edges), and where its marker is drawn:
// an analysis hit's block stands at its quantised time. Times are -1 when there is none.
struct ShownHit
{
    // The two differ when quantising moves the drawn block: time identifies the hit in the
    // analysis, and marker is where the mouse has to go to grab it.
    double time = -1.0, marker = -1.0;
};

ShownHit shownHit (TrackLaneComponent& lane)
{
    const auto& m = lane.model;
    const double span = m.viewEnd - m.viewStart;
    // Goes through the placements rather than the hits, because a placement knows the quantised
    // position and refers back to its hit by index. The first one that fits is taken.
    for (const auto& p : m.placeAnalysisHits (false, 0.0, 0.0))
    {
        const double t = m.hits.getReference (p.index).time;
        // Keeps a tenth of the view free at both ends, from 1 to 9 s in a view of 0 to 10 s, so
        // there is room to drag. The marker is the middle of the block: a block at 2.0 s that is
        // 0.04 s wide gives 2.02 s.
        if (p.quantised > m.viewStart + 0.1 * span && p.quantised < m.viewEnd - 0.1 * span)
            return { t, p.quantised + m.blockWidthSeconds() / 2.0 };
    }
    return {};
}

// Keeps a shown hit of the lane in the rig: its time and where its marker is.
void keepShownHit (Rig& r, TrackLaneComponent& lane)
{
    // When the lane shows no suitable hit, both values become -1. Callers must check beforeTime
    // before turning markerTime into a position.
    const auto shown = shownHit (lane);
    r.beforeTime = shown.time;
    r.markerTime = shown.marker;
}

// A time of the lane's view at least 0.2 s from every hit, or -1.
double freeTimeInView (TrackLaneComponent& lane)
{
    const auto& m = lane.model;
    const double span = m.viewEnd - m.viewStart;
    // Tries times from the left in steps of a two-hundredth of the view, skipping a tenth at each
    // end, and returns the first free one. In a view of 0 to 10 s that is 1.00, 1.05, 1.10 and so
    // on. The distance kept from hits makes a click there draw a new hit instead of grabbing an
    // old one.
    for (double t = m.viewStart + 0.1 * span; t < m.viewEnd - 0.1 * span; t += span / 200.0)
    {
        bool free = true;
        for (auto& h : m.hits)
            free = free && std::abs (h.time - t) > 0.2;
        if (free)
            return t;
    }
    return -1.0;
}

// The tolerance is in seconds and inclusive. Rows pass 1e-6 to ask for the very same hit, 1e-3 for
// a grid line, and two pixels' worth of time where a mouse position decided the result.
bool contains (const juce::Array<double>& times, double t, double tolerance)
{
    for (auto x : times)
        if (std::abs (x - t) <= tolerance)
            return true;
    return false;
}

// Builds the same set of rows for each lane, then two more for SMART SNAP on the kick lane. The
// rows run long after this function returned, each on a different editor, so the lambdas capture
// the lane's number by value and look the lane up again when called.
std::vector<Row> laneRows()
{
    std::vector<Row> t;
    // Lane by drum channel; the SHAKER lane (channel 8) has its controls disabled.
    for (int i = 0; i < kNumDrumChannels - 1; ++i)
    {
        // Returns the lane of whichever editor it is given. A stored reference to a lane would
        // dangle as soon as that row's rig was destroyed.
        const auto lane = [i] (Editor& e) -> TrackLaneComponent&
        { return e.getDrumEditor().laneForChannel (InstrumentTable::channelAt (i)); };
        const auto name = [i] (const char* what) { return juce::String (what) + " of channel " + juce::String (i); };
        const auto mixer = [] (Rig& r) -> const DrumChannelMixer& { return r.processor.getDrumMixer(); };

        // The click must arrive in the engine's mixer, on the channel the binding names. A change
        // of the button's look alone would not pass.
        t.push_back ({ Tab::drumEditor, name ("M"), "click", [lane] (Editor& e) { return &lane (e).muteButton; },
                       [lane] (Rig& r) { r.click (lane (*r.editor).muteButton); },
                       [i, mixer] (Rig& r) { EXPECT_TRUE (mixer (r).isMuted (channelOf (r, i))); } });
        t.push_back ({ Tab::drumEditor, name ("S"), "click", [lane] (Editor& e) { return &lane (e).soloButton; },
                       [lane] (Rig& r) { r.click (lane (*r.editor).soloButton); },
                       [i, mixer] (Rig& r)
                       {
                           EXPECT_TRUE (mixer (r).isSoloed (channelOf (r, i)));
                           // Solo must reach the lane's channel and no other. The loop covers
                           // every engine channel, including the one that has no rows of its own,
                           // so a wrong mapping shows as a soloed stranger.
                           for (int ch = 0; ch < kNumDrumChannels; ++ch)
                           {
                               if (ch != channelOf (r, i))
                               {
                                   EXPECT_FALSE (mixer (r).isSoloed (ch)) << ch;
                               }
                           }
                       } });
        // The fader is set through setValue with a synchronous notification, so its listeners have
        // run before the call returns. 0.5 must arrive in the mixer as the gain itself, with no
        // curve in between.
        t.push_back ({ Tab::drumEditor, name ("VOL"), "drag to 0.5", [lane] (Editor& e) { return &lane (e).volFader; },
                       [lane] (Rig& r) { lane (*r.editor).volFader.setValue (0.5, juce::sendNotificationSync); },
                       [i, mixer] (Rig& r) { EXPECT_FLOAT_EQ (mixer (r).getGain (channelOf (r, i)), 0.5f); } });
        t.push_back ({ Tab::drumEditor, name ("PAN"), "drag to -0.5", [lane] (Editor& e) { return &lane (e).panFader; },
                       [lane] (Rig& r) { lane (*r.editor).panFader.setValue (-0.5, juce::sendNotificationSync); },
                       [i, mixer] (Rig& r) { EXPECT_FLOAT_EQ (mixer (r).getPan (channelOf (r, i)), -0.5f); } });
        // The knob's value is expected in the mixer unchanged, as milliseconds.
        t.push_back (
            { Tab::drumEditor, name ("ATTACK"), "turn to 10 ms", [lane] (Editor& e) { return &lane (e).attackKnob; },
              [lane] (Rig& r) { lane (*r.editor).attackKnob.setValue (10.0, juce::sendNotificationSync); },
              [i, mixer] (Rig& r) { EXPECT_FLOAT_EQ (mixer (r).getGateAttackMs (channelOf (r, i)), 10.0f); } });
        t.push_back (
            { Tab::drumEditor, name ("RELEASE"), "turn to 120 ms", [lane] (Editor& e) { return &lane (e).releaseKnob; },
              [lane] (Rig& r) { lane (*r.editor).releaseKnob.setValue (120.0, juce::sendNotificationSync); },
              [i, mixer] (Rig& r) { EXPECT_FLOAT_EQ (mixer (r).getGateReleaseMs (channelOf (r, i)), 120.0f); } });
        // The snap combo: a hit drawn with "Bar" lands on the bar line before the click.
        t.push_back ({ Tab::drumEditor, name ("snap combo"), "choose Bar, then click into the hit strip",
                       [lane] (Editor& e) { return &lane (e).snapCombo; },
                       [lane] (Rig& r)
                       {
                           auto& l = lane (*r.editor);
                           // The choice is announced synchronously, so the lane already snaps to
                           // bars when the click below comes.
                           l.snapCombo.setSelectedId (12, juce::sendNotificationSync);
                           // The clicked time is kept, because the effect works out the expected
                           // bar line from it and not from the hit that appears.
                           r.beforeTime = freeTimeInView (l);
                           ASSERT_GE (r.beforeTime, 0.0);
                           const juce::Point<float> at (xOfTime (l, r.beforeTime), stripY (l));
                           gesture (l, at, at, juce::ModifierKeys::leftButtonModifier);
                       },
                       [lane, i] (Rig& r)
                       {
                           auto& l = lane (*r.editor);
                           const auto& grid = l.model.beatGrid;
                           // Rounds the clicked time down to a multiple of four beats. On a steady
                           // 120 BPM grid starting at 0, a click at 3.3 s is beat 6.6, which is
                           // 1.65 bars, so the hit belongs on beat 4, at 2.0 s.
                           const double bar =
                               grid.beatToSeconds (std::floor (grid.secondsToBeat (r.beforeTime) / 4.0) * 4.0);
                           EXPECT_TRUE (contains (committedHits (r, i), bar, 1.0e-3))
                               << "no hit on the bar line at " << bar << " s";
                       } });
        t.push_back ({ Tab::drumEditor, name ("Smart Snap indicator"), "click",
                       [lane] (Editor& e) { return &lane (e).magnetButton; },
                       [lane] (Rig& r)
                       {
                           r.beforeCount = committedHits (r, 0).size();
                           r.click (lane (*r.editor).magnetButton);
                       },
                       [lane, i] (Rig& r)
                       {
                           // An indicator: the lane's snap and hits stay as they were.
                           EXPECT_EQ (lane (*r.editor).snapCombo.getSelectedId(), lane (*r.editor).model.snapId);
                           // SMART SNAP is on when a track is loaded, so a true state here shows
                           // that the click on the lane's indicator did not switch it off.
                           EXPECT_TRUE (r.editor->getDrumEditor().smartSnapButton.getToggleState());
                           EXPECT_EQ (committedHits (r, i).size(), lane (*r.editor).model.hits.size());
                       } });
        t.push_back (
            { Tab::drumEditor, name ("DL"), "click, a folder chosen",
              [lane] (Editor& e) { return &lane (e).downloadButton; },
              [lane] (Rig& r)
              {
                  // The fake chooser hands this folder out when it is opened, so it has to be set
                  // before the click. It is created first so that the export has somewhere to
                  // write.
                  r.fakes.choosers.nextResult = r.scratch.getChildFile ("Lane MIDI");
                  r.fakes.choosers.nextResult.createDirectory();
                  r.click (lane (*r.editor).downloadButton);
                  pump (50);
              },
              [] (Rig& r)
              {
                  const auto files =
                      r.scratch.getChildFile ("Lane MIDI").findChildFiles (juce::File::findFiles, true, "*.mid");
                  // Either outcome is accepted, depending on whether the lane has notes: a MIDI
                  // file that can be read back, or a box that says why none was written. A silent
                  // failure satisfies neither.
                  if (files.isEmpty())
                  {
                      // A lane without notes in the range says so.
                      EXPECT_TRUE (r.lastBoxMessage().startsWith ("No MIDI notes found")) << r.lastBoxMessage();
                      return;
                  }
                  juce::FileInputStream in (files[0]);
                  juce::MidiFile midi;
                  EXPECT_TRUE (midi.readFrom (in)) << files[0].getFullPathName();
              } });
        t.push_back ({ Tab::drumEditor, name ("EXP"), "drag", [lane] (Editor& e) { return &lane (e).exportButton; },
                       [lane] (Rig& r)
                       {
                           // juce::Button makes its mouse handlers protected, while Component
                           // offers them publicly, so the calls go through a Component reference.
                           // The pointer moves 28 px to the right of the press.
                           juce::Component& b = lane (*r.editor).exportButton;
                           b.mouseDown (mouseAt (b, { 2.0f, 2.0f }, juce::ModifierKeys::leftButtonModifier,
                                                 { 2.0f, 2.0f }, false));
                           b.mouseDrag (mouseAt (b, { 30.0f, 2.0f }, juce::ModifierKeys::leftButtonModifier,
                                                 { 2.0f, 2.0f }, true));
                           b.mouseUp (mouseAt (b, { 30.0f, 2.0f }, {}, { 2.0f, 2.0f }, true));
                           pump();
                       },
                       [lane] (Rig& r)
                       {
                           // A lane without notes has nothing to drag, so no drag may start. With
                           // notes there must be exactly one, and each file in it must read back
                           // as MIDI.
                           if (lane (*r.editor).model.collectMidiNotes (false).empty())
                           {
                               EXPECT_TRUE (r.fakes.drag.drags.empty());
                               return;
                           }
                           ASSERT_EQ (r.fakes.drag.drags.size(), 1u);
                           for (auto& path : r.fakes.drag.drags[0])
                           {
                               juce::FileInputStream in ((juce::File (path)));
                               juce::MidiFile midi;
                               EXPECT_TRUE (midi.readFrom (in)) << path;
                           }
                       } });

        // The hit strip: a left click draws a hit, a right click on one deletes it, a drag moves it.
        t.push_back ({ Tab::drumEditor, name ("hit strip"), "left click between hits", Find{},
                       [lane, i] (Rig& r)
                       {
                           auto& l = lane (*r.editor);
                           // The same test stands in the action and in the effect. If just the
                           // action left early, the effect would compare with a count that was
                           // never stored.
                           if (l.model.isShaker())
                               return;
                           // Stored before the gesture, because committedHits refers to the live
                           // array that the click is about to lengthen.
                           r.beforeCount = committedHits (r, i).size();
                           r.beforeTime = freeTimeInView (l);
                           ASSERT_GE (r.beforeTime, 0.0);
                           const juce::Point<float> at (xOfTime (l, r.beforeTime), stripY (l));
                           gesture (l, at, at, juce::ModifierKeys::leftButtonModifier);
                       },
                       [lane, i] (Rig& r)
                       {
                           if (lane (*r.editor).model.isShaker())
                               return;
                           EXPECT_EQ (committedHits (r, i).size(), r.beforeCount + 1);
                           EXPECT_TRUE (r.editor->getModel().hasUnsavedEdits);
                       } });
        t.push_back ({ Tab::drumEditor, name ("hit strip"), "right click on a hit", Find{},
                       [lane, i] (Rig& r)
                       {
                           auto& l = lane (*r.editor);
                           if (l.model.isShaker())
                               return;
                           keepShownHit (r, l);
                           // A lane with no hit in the usable part of its view is passed over, not
                           // failed. The effect recognises this by the same negative time.
                           if (r.beforeTime < 0.0)
                               return;   // no hit in this lane's view
                           r.beforeCount = committedHits (r, i).size();
                           // Aims at the drawn marker, not at the hit's analysed time. With
                           // quantising the two can be far enough apart for a click at the
                           // analysed time to miss the block.
                           const juce::Point<float> at (xOfTime (l, r.markerTime), stripY (l));
                           gesture (l, at, at, juce::ModifierKeys::rightButtonModifier);
                       },
                       [lane, i] (Rig& r)
                       {
                           if (lane (*r.editor).model.isShaker() || r.beforeTime < 0.0)
                               return;
                           EXPECT_EQ (committedHits (r, i).size(), r.beforeCount - 1);
                           // The count alone would accept the removal of a neighbour, so the time
                           // of the very hit that was clicked must be gone too.
                           EXPECT_FALSE (contains (committedHits (r, i), r.beforeTime, 1.0e-6));
                       } });
        // SMART SNAP is switched off in this row's preparation. Otherwise the dropped hit could be
        // pulled to an onset instead of staying 0.1 s from where it was.
        t.push_back ({ Tab::drumEditor, name ("hit strip"), "drag a hit by 0.1 s, SMART SNAP off", Find{},
                       [lane] (Rig& r)
                       {
                           auto& l = lane (*r.editor);
                           if (l.model.isShaker())
                               return;
                           keepShownHit (r, l);
                           if (r.beforeTime < 0.0)
                               return;
                           // The drag begins at the marker and covers 0.1 s of the view's scale.
                           // The effect expects the analysed time moved by that amount, so a drag
                           // shifts the hit by the distance and does not set it to the marker's
                           // position.
                           const juce::Point<float> from (xOfTime (l, r.markerTime), stripY (l));
                           const juce::Point<float> to (xOfTime (l, r.markerTime + 0.1), stripY (l));
                           gesture (l, from, to, juce::ModifierKeys::leftButtonModifier);
                       },
                       [lane, i] (Rig& r)
                       {
                           auto& l = lane (*r.editor);
                           if (l.model.isShaker() || r.beforeTime < 0.0)
                               return;
                           // The time that one pixel covers: a 10 s view on a 500 px body gives
                           // 0.02 s, so the check below allows 0.04 s. Mouse positions cannot be
                           // more exact than the pixels they fall on.
                           const double pixel = (l.model.viewEnd - l.model.viewStart) / laneLayout (l).bodyWidth;
                           EXPECT_TRUE (contains (committedHits (r, i), r.beforeTime + 0.1, 2.0 * pixel));
                       },
                       [] (Rig& r) { r.click (r.editor->getDrumEditor().smartSnapButton); } });
        t.push_back (
            { Tab::drumEditor, name ("threshold line"), "drag down", Find{},
              [lane, i] (Rig& r)
              {
                  auto& l = lane (*r.editor);
                  if (l.model.isShaker())
                      return;
                  const auto layout = laneLayout (l);
                  const float x = (float) (layout.bodyLeft + layout.bodyWidth / 2);
                  // The line is grabbed at the height that belongs to the lane's current
                  // threshold, in the middle of the body. A fixed height would miss it as soon as
                  // the default threshold changed.
                  const float y = (float) layout.thresholdLineY (l.model.threshold);
                  r.beforeTime = r.processor.getDrumMixer().getGateThreshold (channelOf (r, i));
                  gesture (l, { x, y }, { x, (float) layout.onsetBottom }, juce::ModifierKeys::leftButtonModifier);
              },
              [lane, i] (Rig& r)
              {
                  if (lane (*r.editor).model.isShaker())
                      return;
                  // The bottom of the onset area stands for a threshold of about zero. The small
                  // allowance covers the last pixel of the drag.
                  EXPECT_LT (r.processor.getDrumMixer().getGateThreshold (channelOf (r, i)), 0.01f);
              } });
    }

    // SMART SNAP off: a dragged hit stays where it is dropped, beside the onset it came from.
    t.push_back ({ Tab::drumEditor, "SMART SNAP", "click, then drag a KICK hit by 15 ms",
                   [] (Editor& e) { return &e.getDrumEditor().smartSnapButton; },
                   [] (Rig& r)
                   {
                       // SMART SNAP is on as loaded, so this one click switches it off before the
                       // drag.
                       r.click (r.editor->getDrumEditor().smartSnapButton);
                       auto& l = r.editor->getDrumEditor().laneForChannel (InstrumentTable::channelAt (0));
                       keepShownHit (r, l);
                       // Unlike the rows for each lane, a missing hit is a failure here: the kick
                       // lane of the fixture must show one. The assertion ends the action before a
                       // drag at a meaningless position.
                       ASSERT_GE (r.beforeTime, 0.0);
                       gesture (l, { xOfTime (l, r.markerTime), stripY (l) },
                                { xOfTime (l, r.markerTime + 0.015), stripY (l) },
                                juce::ModifierKeys::leftButtonModifier);
                   },
                   [] (Rig& r)
                   {
                       auto& l = r.editor->getDrumEditor().laneForChannel (InstrumentTable::channelAt (0));
                       const double pixel = (l.model.viewEnd - l.model.viewStart) / laneLayout (l).bodyWidth;
                       const auto& kick = r.editor->getModel().analysis.channelPeaks[0];
                       // The hit has to be at the drop point and gone from its old time. The first
                       // check alone would also accept a copy.
                       EXPECT_TRUE (contains (kick, r.beforeTime + 0.015, 2.0 * pixel));
                       EXPECT_FALSE (contains (kick, r.beforeTime, 1.0e-6));
                   } });
    // The counterpart of the row above, with the same lane and the same 15 ms drag but SMART SNAP
    // left on. It has no control to look up, since the input goes to the lane.
    t.push_back ({ Tab::drumEditor, "SMART SNAP", "on (as loaded): drag a KICK hit by 15 ms", Find{},
                   [] (Rig& r)
                   {
                       auto& l = r.editor->getDrumEditor().laneForChannel (InstrumentTable::channelAt (0));
                       keepShownHit (r, l);
                       ASSERT_GE (r.beforeTime, 0.0);
                       gesture (l, { xOfTime (l, r.markerTime), stripY (l) },
                                { xOfTime (l, r.markerTime + 0.015), stripY (l) },
                                juce::ModifierKeys::leftButtonModifier);
                   },
                   [] (Rig& r)
                   {
                       // The hit is pulled back towards its onset.
                       auto& l = r.editor->getDrumEditor().laneForChannel (InstrumentTable::channelAt (0));
                       const double pixel = (l.model.viewEnd - l.model.viewStart) / laneLayout (l).bodyWidth;
                       // The check asks that no hit stays at the drop point and leaves open where
                       // exactly it ended up, within the same two-pixel tolerance.
                       EXPECT_FALSE (
                           contains (r.editor->getModel().analysis.channelPeaks[0], r.beforeTime + 0.015, 2.0 * pixel));
                   } });
    return t;
}

// A slider of the panel moved well away from where it stands.
void moveSlider (juce::Slider& s)
{
    const auto range = s.getRange();
    // Picks 90 % of the range for a slider in the lower half and 10 % otherwise, so it moves by at
    // least 40 % of the range. For a range of -24 to 24 standing at 0, the value is not below the
    // middle, so the target is -24 + 4.8 = -19.2.
    const double target = s.getValue() < range.getStart() + 0.5 * range.getLength()
        ? range.getStart() + 0.9 * range.getLength()
        : range.getStart() + 0.1 * range.getLength();
    s.setValue (target, juce::sendNotificationSync);
    pump();
}

// Keeps what the selected pad plays, so the row can tell that its control changed it.
void keepPadSound (Rig& r)
{
    // Used as a preparation or inside one. It insists on a valid pad that plays something, because
    // a comparison with an empty buffer would later call nearly any sound a change.
    ASSERT_TRUE (PadTable::isValidPad (r.panel().getSelectedPad())) << "no pad selected";
    r.before = r.selectedPadSound();
    ASSERT_GT (r.before.getNumSamples(), 0) << "the selected pad plays nothing";
}

void padSoundChanged (Rig& r)
{
    // Fetches the pattern row's sample again after the input. It must still hold audio, so a
    // control that silenced the pad by emptying its buffer does not pass as a change.
    const auto now = r.selectedPadSound();
    EXPECT_GT (now.getNumSamples(), 0);
    EXPECT_FALSE (sameSound (now, r.before)) << "the pad plays what it played before";
}

std::vector<Row> extractorRows()
{
    std::vector<Row> t;
    using Member = juce::Slider SampleExtractorComponent::*;
    // Pointers to members, not to sliders: each row has a panel of its own, and the lambdas apply
    // the member pointer to that panel when they run. A pointer to one panel's slider would be
    // dead by the next row.
    const std::pair<const char*, Member> sliders[] = {
        { "GAIN", &SampleExtractorComponent::gainSlider },   { "PAN", &SampleExtractorComponent::panSlider },
        { "PITCH", &SampleExtractorComponent::pitchSlider }, { "FINE", &SampleExtractorComponent::fineSlider },
        { "DRIVE", &SampleExtractorComponent::driveSlider }, { "PUNCH", &SampleExtractorComponent::punchSlider },
        { "TONE", &SampleExtractorComponent::toneSlider },   { "WIDTH", &SampleExtractorComponent::widthSlider },
    };
    for (const auto& [caption, member] : sliders)
    {
        const auto m = member;
        // WIDTH is set to its maximum, since moveSlider goes down to 10 % when a slider stands in
        // the middle or above, and that would narrow the image. The other knobs can be moved
        // either way to be heard.
        t.push_back ({ Tab::summary, juce::String ("pad knob ") + caption, "turn",
                       [m] (Editor& e) { return &((*e.getExtractorPanel()).*m); },
                       [m, caption] (Rig& r)
                       {
                           // A wider image than the source's delays the right channel.
                           if (juce::String (caption) == "WIDTH")
                               (r.panel().*m).setValue ((r.panel().*m).getMaximum(), juce::sendNotificationSync);
                           else
                               moveSlider (r.panel().*m);
                           pump();
                       },
                       padSoundChanged, keepPadSound });
    }
    // moveSlider takes a START at the low end to 90 % of its range and an END at the high end to
    // 10 %. Each cuts away a large part of the sample, so the pad's sound must differ.
    for (const auto& [caption, member] :
         { std::pair<const char*, Member>{ "START", &SampleExtractorComponent::startSlider },
           std::pair<const char*, Member>{ "END", &SampleExtractorComponent::endSlider } })
    {
        const auto m = member;
        t.push_back ({ Tab::extractor, juce::String ("sample ") + caption, "drag",
                       [m] (Editor& e) { return &((*e.getExtractorPanel()).*m); },
                       [m] (Rig& r) { moveSlider (r.panel().*m); }, padSoundChanged, keepPadSound });
    }
    t.push_back ({ Tab::summary, "REVERSE", "click", [] (Editor& e) { return &e.getExtractorPanel()->reverseButton; },
                   [] (Rig& r) { r.click (r.panel().reverseButton); },
                   [] (Rig& r)
                   {
                       // The pad plays its sample backwards: the loudest part moves to the end.
                       const auto now = r.selectedPadSound();
                       ASSERT_GT (now.getNumSamples(), 0);
                       // Gives the place of the loudest sample in the first channel as a fraction
                       // of the length, the earliest one if several are equal. A peak at index 2
                       // of 10 samples is 0.2, and played backwards it is at index 7, so 0.7.
                       // Using fractions keeps buffers of different length comparable.
                       const auto peakAt = [] (const juce::AudioBuffer<float>& b)
                       {
                           int at = 0;
                           for (int i = 0; i < b.getNumSamples(); ++i)
                               if (std::abs (b.getSample (0, i)) > std::abs (b.getSample (0, at)))
                                   at = i;
                           return at / (double) b.getNumSamples();
                       };
                       EXPECT_GT (peakAt (now), peakAt (r.before));
                   },
                   keepPadSound });
    t.push_back ({ Tab::summary, "NORMALIZE", "click",
                   [] (Editor& e) { return &e.getExtractorPanel()->normalizeButton; },
                   [] (Rig& r) { r.click (r.panel().normalizeButton); }, padSoundChanged, keepPadSound });

    // The pads: an available pad is selected and its sample shown; the others refuse with a box.
    for (int pad : { 0, 1, 4, 7, 8, 9, 11, 12, 14 })
        t.push_back ({ pad == 7 ? Tab::extractor : Tab::summary, "pad " + PadTable::label (pad), "click",
                       [pad] (Editor& e) { return &e.getExtractorPanel()->pads[(size_t) pad]; },
                       [pad] (Rig& r)
                       {
                           // beforeCount holds the selected pad here, for the check that a refused
                           // click leaves the selection alone.
                           r.beforeCount = r.panel().getSelectedPad();
                           r.click (r.panel().pads[(size_t) pad]);
                       },
                       [pad] (Rig& r)
                       {
                           auto& panel = r.panel();
                           // Pad 7 is expected to refuse whatever the track holds, with a text of
                           // its own. The other pads follow the panel's own answer about
                           // availability, so the row fits whatever samples the fixture provides.
                           if (pad != 7 && panel.isPadAvailable (pad))
                           {
                               EXPECT_EQ (panel.getSelectedPad(), pad);
                               EXPECT_TRUE (panel.pads[(size_t) pad].getToggleState());
                               EXPECT_GT (panel.sampleAudio.getNumSamples(), 0);
                               return;
                           }
                           EXPECT_EQ (r.lastBoxMessage(),
                                      pad == 7 ? juce::String ("Currently Unavailable")
                                               : juce::String ("No sample detected for this instrument in this song."));
                           // A refusal must leave no trace: the old pad stays selected and the
                           // clicked button does not stay lit.
                           EXPECT_EQ (panel.getSelectedPad(), r.beforeCount);
                           EXPECT_FALSE (panel.pads[(size_t) pad].getToggleState());
                       } });

    // The version cards: the chosen version is what the preview plays.
    for (int v = 0; v < 4; ++v)
        t.push_back ({ Tab::extractor, "VERSION " + juce::String (v + 1), "click",
                       [v] (Editor& e) { return &e.getExtractorPanel()->versionCards[(size_t) v]; },
                       [v] (Rig& r) { r.click (r.panel().versionCards[(size_t) v]); },
                       [v] (Rig& r)
                       {
                           auto& panel = r.panel();
                           // The slots say which versions the shown instrument has. The row takes
                           // the refusal branch or the playing branch from that, so it does not
                           // depend on the fixture offering all four.
                           if (! panel.slotsFor (panel.currentSampleName)[(size_t) v])
                           {
                               // A version the instrument lacks is refused; the shown one stays.
                               EXPECT_EQ (r.lastBoxTitle(), "Version Unavailable") << r.lastBoxMessage();
                               EXPECT_TRUE (sameSound (panel.sampleAudio, r.before));
                               return;
                           }
                           EXPECT_EQ (r.panel().getActiveVersion(), v);
                           EXPECT_TRUE (r.panel().versionCards[(size_t) v].getToggleState());
                           EXPECT_TRUE (r.processor.isPreviewBufferPlaying());
                           EXPECT_TRUE (sameSound (r.processor.getPreviewBuffer(), r.panel().sampleAudio)
                                        || r.processor.getPreviewBuffer().getNumSamples() > 0);
                           // Version 1 is left out because the preparation stored its sample as
                           // the reference, and it would be compared with itself.
                           if (v > 0)
                           {
                               EXPECT_FALSE (sameSound (r.panel().sampleAudio, r.before))
                                   << "version " << v + 1 << " shows version 1's sample";
                           }
                       },
                       [] (Rig& r)
                       {
                           // Starting from version 1 gives each card the same reference sound,
                           // which is read after the click so that it is the version just chosen.
                           r.click (r.panel().versionCards[0]);
                           r.before = r.panel().sampleAudio;
                       } });

    // The hit browser.
    t.push_back ({ Tab::extractor, "next hit", "click",
                   [] (Editor& e) { return &e.getExtractorPanel()->nextHitButton; },
                   [] (Rig& r)
                   {
                       // The position is read before the click, because the browser's current hit
                       // is what the click moves.
                       r.beforeCount = r.panel().hitBrowser().getCurrentHit();
                       r.click (r.panel().nextHitButton);
                   },
                   [] (Rig& r)
                   {
                       EXPECT_EQ (r.panel().hitBrowser().getCurrentHit(), r.beforeCount + 1);
                       EXPECT_TRUE (r.processor.isPreviewBufferPlaying());   // the hit is auditioned
                   } });
    // The preparation steps forward once, so there is a hit to go back to, and remembers the
    // position from before that step. Going back must land on exactly that hit.
    t.push_back ({ Tab::extractor, "previous hit", "click after next",
                   [] (Editor& e) { return &e.getExtractorPanel()->prevHitButton; },
                   [] (Rig& r) { r.click (r.panel().prevHitButton); },
                   [] (Rig& r) { EXPECT_EQ (r.panel().hitBrowser().getCurrentHit(), r.beforeCount); },
                   [] (Rig& r)
                   {
                       r.beforeCount = r.panel().hitBrowser().getCurrentHit();
                       r.click (r.panel().nextHitButton);
                   } });
    // The number shown is cut out of the label: the text after the last slash, up to the next
    // blank. From a label such as "2/16 hits" that gives 16, which must equal the number in the
    // total count label.
    t.push_back ({ Tab::extractor, "BROWSE", "choose All Hits",
                   [] (Editor& e) { return &e.getExtractorPanel()->hitFilterCombo; },
                   [] (Rig& r) { r.panel().hitFilterCombo.setSelectedId (1, juce::sendNotificationSync); },
                   [] (Rig& r)
                   {
                       // Every hit of the channel is browsed: the count shown is the total.
                       EXPECT_EQ (r.panel()
                                      .hitLabel.getText()
                                      .fromLastOccurrenceOf ("/", false, false)
                                      .upToFirstOccurrenceOf (" ", false, false)
                                      .getIntValue(),
                                  r.panel().totalCountLabel.getText().getIntValue());
                   } });
    t.push_back ({ Tab::extractor, "SET AS VERSION 1 (RAW) TO EDIT SAMPLE", "click after next hit",
                   [] (Editor& e) { return &e.getExtractorPanel()->setAsVersion1Button; },
                   [] (Rig& r) { r.click (r.panel().setAsVersion1Button); },
                   [] (Rig& r)
                   {
                       EXPECT_EQ (r.panel().getActiveVersion(), 0);
                       padSoundChanged (r);
                   },
                   [] (Rig& r)
                   {
                       // Two steps take the browser to a hit other than the one it started on. The
                       // pad's sound is stored after them, so the difference found later comes
                       // from the button and not from browsing.
                       r.click (r.panel().nextHitButton);
                       r.click (r.panel().nextHitButton);
                       keepPadSound (r);
                   } });
    // The EQ's mid band dragged up: the pad plays its sample with the boost.
    t.push_back ({ Tab::extractor, "EQ mid band", "drag up", Find{},
                   [] (Rig& r)
                   {
                       auto& eq = r.panel().eqView;
                       // The handle's position is computed from the view's size, so a hidden or
                       // empty view would send the drag to a meaningless place.
                       ASSERT_TRUE (eq.isVisible() && eq.getWidth() > 0);
                       const auto& band = eq.bands[1];
                       const juce::Point<float> handle (
                           EqViewMath::frequencyToX (band.frequency, (float) eq.getWidth()),
                           EqViewMath::gainToY (band.gainDb, (float) eq.getHeight()));
                       // Four steps of -8 px move the handle 32 px up, which must be worth more
                       // than 1 dB. The drag goes through the window, so the view's mouse
                       // listeners take part.
                       realDragFrom (r, eq, handle, { 0.0f, -8.0f });
                   },
                   [] (Rig& r)
                   {
                       EXPECT_GT (r.panel().eqView.bands[1].gainDb, 1.0f);
                       padSoundChanged (r);
                       // The edit has to be undoable, and it is enough when one of the two undo
                       // buttons, on the summary page or in the panel, says so.
                       EXPECT_TRUE (r.editor->getSummaryPage().sampleUndoButton().isEnabled()
                                    || r.panel().undoButton.isEnabled());
                   },
                   keepPadSound });
    // A sample of the tree clicked: it is shown and played.
    t.push_back ({ Tab::extractor, "sample tree item", "click another instrument's sample", Find{},
                   [] (Rig& r)
                   {
                       auto& panel = r.panel();
                       auto& tree = panel.sampleTree;
                       SampleExtractorComponent::ExtractorTreeItem* target = nullptr;
                       std::function<void (juce::TreeViewItem*)> look = [&] (juce::TreeViewItem* item)
                       {
                           // Looks just at the root's direct children and stops at the first
                           // match. The null test in the condition covers a tree without a root,
                           // in which case target stays null and the assertion below reports it.
                           for (int i = 0; item != nullptr && i < item->getNumSubItems() && target == nullptr; ++i)
                           {
                               auto* sub =
                                   dynamic_cast<SampleExtractorComponent::ExtractorTreeItem*> (item->getSubItem (i));
                               if (sub == nullptr)
                                   continue;
                               // The instruments are the tree's folders, their versions the leaves.
                               if (sub->isFolder && sub->name != panel.currentSampleName
                                   && panel.isSampleAvailableFor (sub->name))
                                   target = sub;
                           }
                       };
                       look (tree.getRootItem());
                       // The message gives the number of folders found, or -1 when the tree has no
                       // root, which tells an empty tree from one without a suitable instrument.
                       ASSERT_NE (target, nullptr)
                           << (tree.getRootItem() != nullptr ? tree.getRootItem()->getNumSubItems() : -1);
                       r.beforeCount = 0;
                       r.before = panel.sampleAudio;
                       // The position is asked for relative to the tree view itself, so scrolling
                       // is already accounted for. The point clicked lies 30 px to the right of
                       // the item's corner and 10 px below it, inside the row.
                       const auto row = target->getItemPosition (true);
                       const juce::Point<float> at ((float) row.getX() + 30.0f, (float) row.getY() + 10.0f);
                       realClick (r, r.editor->getLocalPoint (&tree, at));
                   },
                   [] (Rig& r)
                   {
                       EXPECT_FALSE (sameSound (r.panel().sampleAudio, r.before)) << r.panel().currentSampleName;
                       // The search takes the first available folder that is not the one shown.
                       // The name is fixed here, so this depends on the fixture's samples and on
                       // the order of the folders in the tree.
                       EXPECT_EQ (r.panel().currentSampleName, "Snare");
                       EXPECT_TRUE (r.processor.isPreviewBufferPlaying());
                   } });

    // Moves the browser to another hit first. It prepares the two rows that export the hit being
    // inspected.
    const auto inspectHit = [] (Rig& r) { r.click (r.panel().nextHitButton); };
    t.push_back ({ Tab::extractor, "DOWNLOAD SAMPLE", "click after next hit",
                   [] (Editor& e) { return &e.getExtractorPanel()->downloadSampleButton; },
                   [] (Rig& r)
                   {
                       r.click (r.panel().downloadSampleButton);
                       pump (50);
                   },
                   [] (Rig& r)
                   {
                       // The hit is written into the song's samples folder, and the box says where.
                       ASSERT_EQ (r.lastBoxTitle(), "Sample Exported") << r.lastBoxMessage();
                       // The box names the file after its first line break, so the path is
                       // whatever follows it, trimmed. A change of the message's layout breaks
                       // this step before any file is looked at.
                       const juce::File file (r.lastBoxMessage().fromFirstOccurrenceOf ("\n", false, false).trim());
                       juce::WavAudioFormat wav;
                       // The reader takes over the stream, and the second argument has the stream
                       // deleted if the file cannot be opened as WAV. A missing file therefore
                       // ends in a null reader, which the next line reports with its path.
                       std::unique_ptr<juce::AudioFormatReader> reader (
                           wav.createReaderFor (new juce::FileInputStream (file), true));
                       ASSERT_NE (reader, nullptr) << file.getFullPathName();
                       EXPECT_GT (reader->lengthInSamples, 0);
                   },
                   inspectHit });
    const auto dragOut = [] (Rig& r, juce::Component& b) { realDrag (r, b); };
    // Checks what a drag carried out of the window: exactly one drag, whose paths are files or
    // folders. Folders are searched at all depths, each WAV found must open, and at least one must
    // contain audio.
    const auto draggedWavs = [] (Rig& r)
    {
        ASSERT_EQ (r.fakes.drag.drags.size(), 1u);
        int wavs = 0;
        for (auto& path : r.fakes.drag.drags[0])
        {
            const juce::File f (path);
            for (auto& file : f.isDirectory() ? f.findChildFiles (juce::File::findFiles, true, "*.wav")
                                              : juce::Array<juce::File>{ f })
            {
                juce::WavAudioFormat wav;
                std::unique_ptr<juce::AudioFormatReader> reader (
                    wav.createReaderFor (new juce::FileInputStream (file), true));
                EXPECT_NE (reader, nullptr) << file.getFullPathName();
                wavs += reader != nullptr && reader->lengthInSamples > 0 ? 1 : 0;
            }
        }
        EXPECT_GT (wavs, 0);
    };
    t.push_back ({ Tab::extractor, "EXPORT (DRAG & DROP)", "drag",
                   [] (Editor& e) { return &e.getExtractorPanel()->exportHitButton; },
                   [dragOut] (Rig& r) { dragOut (r, r.panel().exportHitButton); }, draggedWavs, inspectHit });
    t.push_back ({ Tab::extractor, "panel export", "drag",
                   [] (Editor& e) { return &e.getExtractorPanel()->exportButton; },
                   [dragOut] (Rig& r) { dragOut (r, r.panel().exportButton); }, draggedWavs });
    // This goes no further than the file chooser. The fake notes the title of each chooser it is
    // asked for, so one noted title shows that the click led to a choice of place.
    t.push_back ({ Tab::extractor, "panel download", "click",
                   [] (Editor& e) { return &e.getExtractorPanel()->downloadButton; },
                   [] (Rig& r) { r.click (r.panel().downloadButton); },
                   [] (Rig& r) { EXPECT_FALSE (r.fakes.choosers.titles.isEmpty()); } });
    return t;
}

juce::AudioBuffer<float> storedKick (Rig& r)
{
    // Reads the sample store directly and not a pad, so the re-analysis row looks at the extracted
    // kick itself, without the pad's settings.
    return r.processor.getSampleStore().findSampleForChannel ({ "Kick" });
}

std::vector<Row> summaryRows()
{
    std::vector<Row> t;
    // The instrument rows, in the page's order: a row with a sample mutes and unmutes its row
    // of what the pattern player plays; a row without one does not toggle and says why.
    for (int k = 0; k < 9; ++k)
        t.push_back (
            { Tab::summary, "instrument row " + juce::String (k), "click while the pattern plays",
              [k] (Editor& e) { return &e.getSummaryPage().summaryInstrumentButtons()[(size_t) k]; },
              [k] (Rig& r) { r.click (r.editor->getSummaryPage().summaryInstrumentButtons()[(size_t) k]); },
              [k] (Rig& r)
              {
                  auto& e = *r.editor;
                  // The page's button order is not the pattern's row order, so position k is
                  // translated to its row before anything is looked up by row.
                  const int row = e.getPatternSummary().summaryButtonOrder()[(size_t) k];
                  auto& b = e.getSummaryPage().summaryInstrumentButtons()[(size_t) k];
                  // Looks at the grid the processor plays from, not the page's own. The row counts
                  // as silent when each of its steps is 0.
                  const auto& played = r.processor.getPatternGrid().cells[(size_t) row];
                  const bool silent = std::all_of (played.begin(), played.end(), [] (auto v) { return v == 0; });
                  EXPECT_TRUE (silent) << "the muted row still plays";
                  EXPECT_FALSE (b.getToggleState());
                  // Both kinds of row are silent and unlit by now, and this is where they part.
                  // Muting an available instrument is an edit of the track, while an unavailable
                  // one must explain itself by tooltip and box.
                  if (e.getPatternSummary().isSummaryInstrumentAvailable (row))
                  {
                      EXPECT_TRUE (e.getModel().hasUnsavedEdits);
                      return;
                  }
                  EXPECT_EQ (b.getTooltip(), row == 8 ? "Currently Unavailable" : "No sample detected in this song");
                  // A button that toggles on clicks would light up on an instrument without a
                  // sample, so this has to be off for such rows.
                  EXPECT_FALSE (b.getClickingTogglesState());
                  EXPECT_EQ (r.lastBoxMessage(),
                             row == 8 ? juce::String ("Currently Unavailable")
                                      : juce::String ("No sample detected for this instrument in this song."));
              },
              [k] (Rig& r)
              {
                  auto& e = *r.editor;
                  const int row = e.getPatternSummary().summaryButtonOrder()[(size_t) k];
                  // Puts a note on the first step and then starts the pattern, so the player
                  // receives a row with something in it. On a row that was empty anyway, the
                  // silence check would pass without the click doing anything.
                  e.getPatternSummary().summaryGrid.set (row, 0, 1);
                  r.click (e.getSummaryPage().patternPlayButton());
                  ASSERT_TRUE (r.processor.isPatternPlaying());
              } });

    // Best Samples' versions: the chosen version is what the pad's preview plays.
    for (int v = 0; v < 4; ++v)
        t.push_back ({ Tab::summary, "Best Samples version " + juce::String (v + 1), "click",
                       [v] (Editor& e) { return &e.getSummaryPage().versionButtons()[(size_t) v]; },
                       [v] (Rig& r) { r.click (r.editor->getSummaryPage().versionButtons()[(size_t) v]); },
                       [v] (Rig& r)
                       {
                           auto& panel = r.panel();
                           // As with the extractor's cards, a version missing for the shown
                           // instrument must be refused by a box. The remaining checks apply to
                           // versions that exist.
                           if (! panel.slotsFor (panel.currentSampleName)[(size_t) v])
                           {
                               EXPECT_EQ (r.lastBoxTitle(), "Version Unavailable") << r.lastBoxMessage();
                               return;
                           }
                           EXPECT_TRUE (r.editor->getSummaryPage().versionButtons()[(size_t) v].getToggleState());
                           EXPECT_EQ (panel.getActiveVersion(), v);
                           EXPECT_TRUE (r.processor.isPreviewBufferPlaying());
                           if (v > 0)
                           {
                               EXPECT_FALSE (sameSound (panel.sampleAudio, r.before));
                           }
                       },
                       [] (Rig& r)
                       {
                           // Chooses version 1 first, so that versions 2 to 4 are compared with
                           // its sample.
                           r.click (r.editor->getSummaryPage().versionButtons()[0]);
                           r.before = r.panel().sampleAudio;
                       } });

    // Edits of the pads, their undo and redo, and RESET ALL.
    const auto editGain = [] (Rig& r)
    {
        // The knob dragged down with the mouse: one undo step.
        keepPadSound (r);
        // The step of 15 px is applied four times, 60 px downwards. The drag goes through the
        // window because a plain setValue has no mouse press and release around it to mark where
        // the edit begins and ends.
        realDrag (r, r.panel().gainSlider, { 0.0f, 15.0f });
        // Without an audible edit, the undo and reset rows would find the old sound and pass
        // although nothing had been undone. The assertion makes that case visible.
        ASSERT_FALSE (sameSound (r.selectedPadSound(), r.before)) << "the gain edit changed nothing";
    };
    t.push_back ({ Tab::summary, "Best Samples undo", "click after a gain edit",
                   [] (Editor& e) { return &e.getSummaryPage().sampleUndoButton(); },
                   [] (Rig& r) { r.click (r.editor->getSummaryPage().sampleUndoButton()); },
                   [] (Rig& r)
                   {
                       // r.before was taken ahead of the edit, so undo must bring back exactly
                       // that sound. An edit that was taken back must then be on offer again,
                       // hence the enabled redo button.
                       EXPECT_TRUE (sameSound (r.selectedPadSound(), r.before)) << "the pad still plays the edit";
                       EXPECT_TRUE (r.editor->getSummaryPage().sampleRedoButton().isEnabled());
                   },
                   editGain });
    t.push_back ({ Tab::summary, "Best Samples redo", "click after a gain edit and undo",
                   [] (Editor& e) { return &e.getSummaryPage().sampleRedoButton(); },
                   [] (Rig& r) { r.click (r.editor->getSummaryPage().sampleRedoButton()); },
                   [] (Rig& r) { EXPECT_FALSE (sameSound (r.selectedPadSound(), r.before)) << "the edit is not back"; },
                   [editGain] (Rig& r)
                   {
                       // The order matters: editGain stores the unedited sound and makes the edit,
                       // and undo then gives redo something to do. After redo, the pad must differ
                       // from the stored sound again.
                       editGain (r);
                       r.click (r.editor->getSummaryPage().sampleUndoButton());
                   } });
    t.push_back ({ Tab::extractor, "RESET ALL", "click after a gain edit",
                   [] (Editor& e) { return &e.getSummaryPage().resetAllButton(); },
                   [] (Rig& r)
                   {
                       // The answer to the confirmation has to be queued before the click, because
                       // the fake dialog takes it when the box is shown.
                       r.fakes.dialogs.queueAnswer (0);
                       r.click (r.editor->getSummaryPage().resetAllButton());
                   },
                   [] (Rig& r)
                   {
                       // The pads play the analysed samples again, with their default settings.
                       EXPECT_TRUE (sameSound (r.selectedPadSound(), r.before)) << "the pad still plays the edit";
                       // The slider is compared with the first entry of the default grid, so the
                       // reset must reach the visible control as well as the sound.
                       const auto defaults = defaultPadSettingsGrid();
                       EXPECT_DOUBLE_EQ (r.panel().gainSlider.getValue(), defaults[0][0].gain);
                   },
                   editGain });
    t.push_back ({ Tab::extractor, "RE-ANALYZE SAMPLES", "click after a kick threshold change, confirmed",
                   [] (Editor& e) { return &e.getSummaryPage().reanalyzeButton(); },
                   [] (Rig& r)
                   {
                       // Queues the one answer that confirms the prompt. The longer pump after the
                       // click gives the new extraction time to arrive.
                       r.fakes.dialogs.queueAnswer (0);
                       r.click (r.editor->getSummaryPage().reanalyzeButton());
                       pump (100);
                   },
                   [] (Rig& r)
                   {
                       // The prompt named the change; confirmed, the kick is extracted again at the new
                       // threshold, so a second click finds nothing left to re-analyse.
                       ASSERT_EQ (r.fakes.dialogs.shown.size(), 1u);
                       EXPECT_TRUE (r.lastBoxMessage().contains ("Kick: threshold")) << r.lastBoxMessage();
                       EXPECT_GT (storedKick (r).getNumSamples(), 0);
                       // The second click must bring up one more box, and the kick's threshold
                       // must no longer be listed in it. That shows the first run took over the
                       // new threshold as the analysed one.
                       r.click (r.editor->getSummaryPage().reanalyzeButton());
                       ASSERT_EQ (r.fakes.dialogs.shown.size(), 2u);
                       EXPECT_FALSE (r.lastBoxMessage().contains ("Kick: threshold")) << r.lastBoxMessage();
                   },
                   [] (Rig& r)
                   {
                       r.before = storedKick (r);
                       ASSERT_GT (r.before.getNumSamples(), 0);
                       // Changes the kick's threshold in the panel's own values without touching a
                       // control. This difference from the analysed state is what the prompt must
                       // name.
                       r.panel().channelThresholds[0] = 0.9f;
                   } });
    t.push_back ({ Tab::summary, "Best Samples drag", "drag",
                   [] (Editor& e) { return &e.getSummaryPage().samplesDragButton(); },
                   [] (Rig& r) { realDrag (r, r.editor->getSummaryPage().samplesDragButton()); },
                   [] (Rig& r)
                   {
                       ASSERT_EQ (r.fakes.drag.drags.size(), 1u);
                       int wavs = 0;
                       for (auto& path : r.fakes.drag.drags[0])
                       {
                           const juce::File f (path);
                           // A dragged path may be a folder or a single file. Both become a list
                           // of files here, so the checks below treat them alike.
                           for (auto& file : f.isDirectory() ? f.findChildFiles (juce::File::findFiles, true, "*.wav")
                                                             : juce::Array<juce::File>{ f })
                           {
                               juce::WavAudioFormat wav;
                               std::unique_ptr<juce::AudioFormatReader> reader (
                                   wav.createReaderFor (new juce::FileInputStream (file), true));
                               EXPECT_NE (reader, nullptr) << file.getFullPathName();
                               wavs += reader != nullptr && reader->lengthInSamples > 0 ? 1 : 0;
                           }
                       }
                       EXPECT_GT (wavs, 0);
                   } });
    return t;
}

// A click through the window's peer at a point of the editor.
void realClick (Rig& r, juce::Point<float> at, int clicks)
{
    // Works like realDragFrom, with the point already in the editor's coordinates. Callers convert
    // from their component with getLocalPoint first.
    auto& e = *r.editor;
    if (! e.isOnDesktop())
        e.addToDesktop (0);
    e.setVisible (true);
    pump (50);
    auto* peer = e.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto touch = juce::MouseInputSource::InputSourceType::mouse;
    auto time = juce::Time::currentTimeMillis();
    // Moves the pointer there without a button, so that the component below is known before the
    // first press.
    peer->handleMouseEvent (touch, at, {}, 0.0f, 0.0f, time++);
    // Each press and release are 40 ms apart, so a second press comes 80 ms after the first one at
    // the same point. That is close enough for JUCE to count a double click.
    for (int i = 0; i < clicks; ++i)
    {
        peer->handleMouseEvent (touch, at, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, time += 40);
        peer->handleMouseEvent (touch, at, {}, 0.0f, 0.0f, time += 40);
    }
    pump (50);
}

std::vector<Row> libraryAndTimelineRows()
{
    std::vector<Row> t;
    // The library table: a double click on a row opens its track.
    t.push_back ({ Tab::library, "library row", "double click", Find{},
                   [] (Rig& r)
                   {
                       auto& table = r.fullMixesTable();
                       // A table has components just for rows in view, and asking for another row
                       // gives null. Row 1 is the second track, so opening the first by mistake is
                       // noticed.
                       auto* row = table.getComponentForRowNumber (1);
                       ASSERT_NE (row, nullptr);
                       r.beforeCount = 1;
                       const auto at = r.editor->getLocalPoint (row, row->getLocalBounds().getCentre()).toFloat();
                       realClick (r, at, 2);
                       // Opening a track takes longer than a plain click, so the screen change
                       // gets additional time.
                       pump (200);
                   },
                   [] (Rig& r)
                   {
                       EXPECT_EQ (r.editor->getModel().getScreen(), EditorScreen::results);
                       EXPECT_EQ (r.editor->getModel().track.projectFolder, r.fullMixes().rows[1].trackFolder);
                   } });
    // A sortable header orders the rows; a second click turns the order round.
    t.push_back ({ Tab::library, "library BPM header", "click", Find{},
                   [] (Rig& r)
                   {
                       auto& header = r.fullMixesTable().getHeader();
                       // getColumnPosition expects an index among the visible columns, not a
                       // column id, so the BPM id is translated first, counting visible columns
                       // only.
                       const auto cell =
                           header.getColumnPosition (header.getIndexOfColumnId (LibraryTableModel::bpm, true));
                       const auto at = r.editor->getLocalPoint (&header, cell.getCentre()).toFloat();
                       realClick (r, at);
                   },
                   [] (Rig& r)
                   {
                       ASSERT_EQ (r.fullMixes().rows.size(), 2u);
                       // Rising order puts 90 BPM before 140. Unsorted, Alpha Song stands first,
                       // so this order can only come from the click.
                       EXPECT_EQ (r.fullMixes().rows[0].name, "Beta Song") << r.fullMixes().rows[0].bpm;
                       EXPECT_EQ (r.fullMixes().rows[1].name, "Alpha Song");
                   } });
    // The trash icon over the Full_Mixes table: asked, the selected track goes.
    t.push_back ({ Tab::library, "Full_Mixes trash icon", "press with a row selected, confirmed", Find{},
                   [] (Rig& r)
                   {
                       // In the unsorted table row 0 is Alpha Song, the first entry of tracks. The
                       // effect relies on that for the title of the prompt and for the folder that
                       // must be gone.
                       r.fullMixesTable().selectRow (0);
                       pump();
                       r.beforeTime = 0.0;
                       r.fakes.dialogs.queueAnswer (0);   // "Yes, Delete"
                       auto& area = r.editor->getWelcomePage().trashArea (0);
                       // The click aims at the middle of this area, so it must be showing and have
                       // a size. An empty area would send the click to a neighbouring place.
                       ASSERT_TRUE (area.isVisible() && ! area.getBounds().isEmpty());
                       realClick (r, r.editor->getLocalPoint (&area, area.getLocalBounds().getCentre()).toFloat());
                       pump (300);
                   },
                   [] (Rig& r)
                   {
                       ASSERT_FALSE (r.fakes.dialogs.shown.empty());
                       EXPECT_EQ (r.fakes.dialogs.shown[0].title, "Delete Alpha Song?");
                       EXPECT_FALSE (r.tracks[0]->folder().exists()) << r.lastBoxTitle() << ": " << r.lastBoxMessage();
                       // Deleting must stop at the selected track, so the other one has to be on
                       // disk still.
                       EXPECT_TRUE (r.tracks[1]->folder().exists());
                   } });

    // BPM DEBUG (kept off screen in the grid row): switched on, the measures window shows.
    t.push_back ({ Tab::summary, "BPM DEBUG", "toggle on", Find{},
                   [] (Rig& r)
                   { r.editor->getTransportBar().bpmDebugButton().setToggleState (true, juce::sendNotificationSync); },
                   [] (Rig& r)
                   {
                       auto& e = *r.editor;
                       EXPECT_TRUE (e.getBpmDebugWindow().isVisible());
                       ASSERT_NE (e.getBpmDebugWindow().getContent(), nullptr);
                       // The window's list must have one entry for each measure of the model's
                       // grid. Two empty lists would agree as well, so the next check asks for at
                       // least one measure. The preparation clicks the dynamic grid button
                       // beforehand.
                       EXPECT_EQ (e.getBpmDebugWindow().getContent()->getMeasures().size(),
                                  e.getModel().beatGrid.measureTempos.size());
                       EXPECT_FALSE (e.getModel().beatGrid.measureTempos.empty())
                           << "the track's measures are not listed";
                       // Switches the button off again and so covers the other direction: the
                       // window must hide as well as show.
                       e.getTransportBar().bpmDebugButton().setToggleState (false, juce::sendNotificationSync);
                       EXPECT_FALSE (e.getBpmDebugWindow().isVisible());
                   },
                   [] (Rig& r) { r.click (r.editor->getTransportBar().dynamicGridButton()); } });

    // The overview bar over a zoomed view: a press moves the view there, a drag carries it.
    const auto zoomIn = [] (Rig& r)
    {
        // Shows the first second of the track. Both overview rows start from this range, and they
        // expect its length of 1 s to stay while its position changes.
        r.editor->setVisibleRange (0.0, 1.0);
        pump();
        ASSERT_NEAR (r.editor->getModel().timeline.visibleEnd - r.editor->getModel().timeline.visibleStart, 1.0,
                     1.0e-6);
    };
    const auto barPoint = [] (Rig& r, double fraction)
    {
        // Turns a fraction of the bar's width into a point of the editor at half the bar's height.
        // 0 is the start of the track and 1 its end.
        auto& bar = r.editor->getOverviewBar();
        return r.editor->getLocalPoint (
            &bar, juce::Point<float> ((float) (bar.getWidth() * fraction), bar.getHeight() * 0.5f));
    };
    t.push_back ({ Tab::summary, "overview bar", "press at three quarters", Find{},
                   [barPoint] (Rig& r) { realClick (r, barPoint (r, 0.75)); },
                   [] (Rig& r)
                   {
                       const auto& v = r.editor->getModel().timeline;
                       // The view began at 0 to 1 s, so a start beyond 1 s means it has left that
                       // range completely. Its length must be kept, since a press moves the view
                       // and does not zoom.
                       EXPECT_GT (v.visibleStart, 1.0) << v.visibleStart << " .. " << v.visibleEnd;
                       EXPECT_NEAR (v.visibleEnd - v.visibleStart, 1.0, 1.0e-3);
                   },
                   zoomIn });
    t.push_back ({ Tab::summary, "overview bar", "drag the view to the right", Find{},
                   [barPoint] (Rig& r)
                   {
                       auto& e = *r.editor;
                       const double length = FixtureTrackFolder::defaultSeconds;
                       // The comma expression puts the editor on the desktop, shows it and lets
                       // the window settle before asking for the peer, which does not exist
                       // earlier.
                       auto* peer = (e.addToDesktop (0), e.setVisible (true), pump (50), e.getPeer());
                       ASSERT_NE (peer, nullptr);
                       // The press is at 0.5 s, the middle of the visible first second, and the
                       // release at 1.5 s. The view should follow by that one second and start at
                       // 1.0 s. The fractions are these times divided by the fixture's length.
                       const auto from = barPoint (r, 0.5 / length);
                       const auto to = barPoint (r, 1.5 / length);
                       const auto touch = juce::MouseInputSource::InputSourceType::mouse;
                       auto time = juce::Time::currentTimeMillis();
                       const auto left = juce::ModifierKeys::leftButtonModifier;
                       peer->handleMouseEvent (touch, from, {}, 0.0f, 0.0f, time++);
                       peer->handleMouseEvent (touch, from, left, 1.0f, 0.0f, time += 40);
                       // Goes to the target in four equal parts, each worth a quarter of a second
                       // on the bar, so the drag is seen as a movement and not as a jump.
                       for (int i = 1; i <= 4; ++i)
                           peer->handleMouseEvent (touch, from + (to - from) * (float) i / 4.0f, left, 1.0f, 0.0f,
                                                   time += 40);
                       peer->handleMouseEvent (touch, to, {}, 0.0f, 0.0f, time += 40);
                       pump (50);
                   },
                   [] (Rig& r)
                   {
                       const auto& v = r.editor->getModel().timeline;
                       // The wide tolerance allows for the bar's resolution, where one pixel
                       // stands for a piece of the whole track.
                       EXPECT_NEAR (v.visibleStart, 1.0, 0.15) << v.visibleStart << " .. " << v.visibleEnd;
                       EXPECT_NEAR (v.visibleEnd - v.visibleStart, 1.0, 1.0e-3);
                   },
                   zoomIn });
    return t;
}

// Builds the whole table anew on each call. The rows hold functions and texts but no components,
// so the same table serves the test and the list of covered controls.
std::vector<Row> rows()
{
    auto t = laneRows();
    for (auto* part : { extractorRows, summaryRows, libraryAndTimelineRows })
        for (auto& row : part())
            t.push_back (std::move (row));
    return t;
}
}

// Adds the controls that the rows look up in the given editor to the set, so a caller can tell
// which ones have a row. Rows without a find, or whose control is not there, add nothing, and a
// control used by several rows is entered once. The pointers are valid as long as the editor
// lives. The extractor panel must exist, since many lookups dereference it.
void addPanelRowControls (TessikAudioProcessorEditor& editor, std::set<juce::Component*>& named)
{
    // Nothing is prepared or clicked here: just the lookups run, on the editor as it is handed in.
    for (const auto& row : rows())
        if (row.find != nullptr)
            if (auto* c = row.find (editor))
                named.insert (c);
}

class EditorPanelEffectsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sandbox is made the home before the library location is touched, and the Music
        // folder exists before it is set. The folder returned by the setter is kept, because the
        // test compares with it before each row.
        sandbox.useAsHome();
        sandbox.file ("Music").createDirectory();
        library = LibraryLocation::setLibraryFolder (sandbox.file ("Music"));
    }

    TestSandbox sandbox;
    juce::File library;
};

// Runs the rows one after another, each on a Rig that lives for one turn of the loop, so no edit
// carries over to the next row. An ASSERT inside a row's function leaves that function alone, and
// the later steps of the row still run.
TEST_F (EditorPanelEffectsWindow, EveryPanelRowHasItsEffect)
{
    for (const auto& row : rows())
    {
        // Each failure inside this turn is reported with the tab, the control and the input, which
        // is the way to find the row in a loop over so many.
        SCOPED_TRACE (juce::String (tabName (row.tab)) + ": " + row.control + " (" + row.input + ")");
        // A rig for the library tab points the library at a folder of its own. Setting it back for
        // each row keeps the next rig's tracks in the shared folder, whatever row ran before.
        EXPECT_EQ (LibraryLocation::setLibraryFolder (sandbox.file ("Music")), library);
        Rig r (library, sandbox.root(), row.tab);
        if (row.prepare != nullptr)
            row.prepare (r);
        // The control is looked up after the preparation, because some controls can be used only
        // then: redo, for instance, needs an edit that was undone.
        if (row.find != nullptr)
        {
            auto* c = row.find (*r.editor);
            // Unlike an assertion inside a row's function, this one stands in the test body and
            // ends the test, so the rows after it are not run.
            ASSERT_NE (c, nullptr);
            EXPECT_TRUE (c->isVisible() && c->isEnabled()) << "the control is not there to be used";
        }
        row.act (r);
        // Delivers what the action left in the message queue, so the effect is read from a settled
        // editor even when the action did not pump itself.
        pump (30);
        row.effect (r);
    }
}
