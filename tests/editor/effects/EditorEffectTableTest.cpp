// One table of what every control, menu item, key and gesture of the assembled editor does,
// read where the user would notice it: the engine, the disk, the model, a box or an overlay.
// Each row builds a fresh editor on the real processor in its screen (a fixture track in the
// library, the local analysis service on a free port), applies its input and checks its
// effect. The walk then visits every screen and fails on a visible, enabled control that no
// row names, and on an enabled menu item without a row, so a dead control cannot land again.
#include "editor/TessikAudioProcessorEditor.h"
#include "editor/effects/PanelEffectRows.h"
#include "editor/pages/PageControls.h"
#include "core/AnalysisDataFile.h"
#include "editor/commands/EditorMenus.h"
#include "extractor/ui/SampleExtractorComponent.h"
#include "core/LibraryLocation.h"
#include "drumeditor/PatternGridTicks.h"
#include "support/FakeEditorServices.h"
#include "support/FixtureTrackFolder.h"
#include "support/LocalServiceSuite.h"
#include "support/TestSandbox.h"
#include "editor/timeline/TestMouse.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
using Editor = TessikAudioProcessorEditor;

// Runs the message loop for ms milliseconds, so that posted messages, timers and asynchronous
// updates are handled. A test body blocks the message thread, so nothing of the kind happens
// between two statements unless this is called.
void pump (int ms = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// The states a row can start from. Rig::enter builds them: drop is the fresh editor, loaded and
// modeChosen begin with a dropped wave file, and the last three open a track folder written by a
// fixture.
enum class Screen
{
    drop,
    loaded,
    modeChosen,
    summary,
    drumEditor,
    extractor
};

const char* screenName (Screen s)
{
    switch (s)
    {
        case Screen::drop: return "drop";
        case Screen::loaded: return "loaded";
        case Screen::modeChosen: return "mode chosen";
        case Screen::summary: return "AI SUMMARY";
        case Screen::drumEditor: return "EDITOR & EXPORT";
        case Screen::extractor: return "SAMPLE EXTRACTOR";
    }
    // Reached just for a value outside the enum. The switch has no default, which lets a compiler
    // warn when a new screen gets no name.
    return "?";
}

// The editor on the real processor, in one screen.
struct Rig
{
    // The temp folder is set and created before fakes.services() hands the fakes to the editor,
    // and the processor is prepared at 44.1 kHz with blocks of 512 samples before the editor is
    // built on it. The size is set ahead of the pump, so the first messages meet an editor that is
    // already laid out.
    Rig (LocalService& s, const juce::File& libraryRoot, const juce::File& sandboxRoot)
        : service (s)
        , library (libraryRoot)
        , scratch (sandboxRoot)
    {
        fakes.tempRoot = scratch.getChildFile ("tmp");
        fakes.tempRoot.createDirectory();
        processor.setRateAndBufferSizeDetails (44100.0, 512);
        processor.prepareToPlay (44100.0, 512);
        editor = std::make_unique<Editor> (processor, fakes.services());
        editor->setServiceConfig (service.config());
        editor->setSize (1200, 760);
        pump();
    }

    // The editor refers to the processor and the fakes, so it goes first, after any open menu that
    // could still call back into it. The pump then handles messages that were already posted while
    // the processor still exists. The members left over are destroyed in reverse order of
    // declaration.
    ~Rig()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        editor.reset();
        pump (20);
        processor.releaseResources();
    }

    // Takes a fresh editor to the given screen by dropping a file or opening a track folder, as a
    // user would. It assumes that the editor is still on the drop screen, which is why that case
    // returns at once.
    void enter (Screen screen)
    {
        if (screen == Screen::drop)
            return;
        if (screen == Screen::loaded || screen == Screen::modeChosen)
        {
            // The counter gives each file a new name, because the scratch folder is shared by the
            // rigs of a test and still holds the files of earlier ones.
            source = scratch.getChildFile ("Take " + juce::String (++sources) + ".wav");
            EXPECT_TRUE (LocalServiceSuite_writeHits (source));
            editor->filesDropped ({ source.getFullPathName() }, 10, 10);
            if (screen == Screen::modeChosen)
                editor->chooseAudioType ("FULL_MIX");
            pump();
            return;
        }
        fixture = std::make_unique<FixtureTrackFolder> (library, "Table Song " + juce::String (++sources), "track_01");
        // The tempo is changed in memory first; writeAll then puts it on disk, where
        // loadTrackFolder reads it. The fixture is kept as a member so that rows can find the
        // folder again, for instance through analysisOf.
        fixture->analysis().setProperty ("bpm", 96.0);
        fixture->writeAll();
        EXPECT_TRUE (editor->loadTrackFolder (fixture->folder()));
        pump (50);
        // A summary rig needs no tab change, since its rows use the tab that loading a track
        // leaves open.
        if (screen == Screen::drumEditor)
            editor->selectTab (EditorTab::editorExport);
        if (screen == Screen::extractor)
            editor->selectTab (EditorTab::sampleExtractor);
        pump();
    }

    static bool LocalServiceSuite_writeHits (const juce::File& f);

    // Points into the list of boxes shown so far, so use it before another box can be added. Null
    // means that none was shown, which some rows take as their failure.
    const MessageBoxRequest* lastBox() const
    {
        return fakes.dialogs.shown.empty() ? nullptr : &fakes.dialogs.shown.back();
    }
    juce::String lastBoxTitle() const { return lastBox() != nullptr ? lastBox()->title : juce::String(); }
    // Gives an empty string when no chooser was opened, so that comparing it with a title fails
    // cleanly instead of reading from an empty list.
    juce::String lastChooser() const
    {
        return fakes.choosers.titles.isEmpty() ? juce::String() : fakes.choosers.titles.strings.getLast();
    }

    // triggerClick posts the click as a message and returns before the button's handler has run.
    // Without the pump a check on the next line would still see the old state.
    void click (juce::Button& b)
    {
        b.triggerClick();
        pump();
    }

    // Calls the editor's handler directly, so no window or keyboard focus is needed. The text
    // character is 0, so a shortcut has to be recognised by its key code and modifiers.
    bool key (int code, juce::ModifierKeys mods = {}) { return editor->keyPressed (juce::KeyPress (code, mods, 0)); }

    // Held by reference: the service belongs to the test suite and is shared by the rigs, so a row
    // that needs other settings must change a copy of its config.
    LocalService& service;
    // source is the file or folder a row works on. act stores it here so that effect, a separate
    // lambda, can check what became of it.
    juce::File library, scratch, source;
    FakeEditorServices fakes;
    // Declared after the fakes and before the editor. Members are destroyed in reverse order, so
    // both outlive the editor that uses them.
    TessikAudioProcessor processor;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<FixtureTrackFolder> fixture;
    // Counts on across the rigs of the whole run, so two rigs on one library do not write the same
    // song folder.
    static inline int sources = 0;
};

// A control names the component it stands for, found in the editor of the row.
using Find = std::function<juce::Component*(Editor&)>;
using Act = std::function<void (Rig&)>;
using Check = std::function<void (Rig&)>;

// One line of the table. EveryRowHasItsEffect runs prepare, find, act and effect in this order on
// a new rig, so the control is looked up and checked in the state that prepare made. The walk over
// the screens calls find alone, to learn which controls have a row.
struct Row
{
    Screen screen;
    const char* control;   // what the user sees
    const char* input;     // click, key, drag, typed text, menu id, drop
    Find find;             // the component (null for keys, menu items and gestures)
    Act act;
    Check effect;
    Act prepare = {};   // what puts the screen in the state the control needs
};

// Menu items are rows too: the menu, the id and the effect.
struct MenuRow
{
    // Also picks the handler: ids of File and Help go to the editor's handlers for these menus,
    // and any other name goes to the library menu.
    const char* menu;   // "File", "Help", "Library"
    int id;
    Screen screen;
    Check effect;   // after the id was chosen
};

// Gives each test a sandboxed home, a library folder and the local service, and builds rigs on
// them. The tables come from static functions, since their lambdas take what they need from the
// rig they are handed.
class EditorEffectTableWindow : public LocalServiceSuite
{
protected:
    void SetUp() override
    {
        LocalServiceSuite::SetUp();
        // A fatal failure in the base class leaves that function alone and returns here, so
        // without this check the set-up would carry on with no service to talk to.
        if (HasFatalFailure())
            return;
        // The home is redirected before the library folder is set, so that what is looked up under
        // the home folder falls inside the sandbox.
        sandbox.useAsHome();
        sandbox.file ("Music").createDirectory();
        // Keeps the folder that setLibraryFolder returns, since rows compare revealed paths with
        // it. rig() repeats the call and expects the same answer.
        library = LibraryLocation::setLibraryFolder (sandbox.file ("Music"));
        makeLibrarySkeleton (library);
    }

    std::unique_ptr<Rig> rig (Screen screen)
    {
        // Every row starts from the same library root (a row may have changed or reset it).
        EXPECT_EQ (LibraryLocation::setLibraryFolder (sandbox.file ("Music")), library);
        // The caller owns the rig. The test loops hold it in a variable of the loop body, so one
        // editor is gone before the next is made.
        auto r = std::make_unique<Rig> (service(), library, sandbox.root());
        r->enter (screen);
        return r;
    }

    static std::vector<Row> rows();
    static std::vector<MenuRow> menuRows();

    TestSandbox sandbox;
    juce::File library;
};

// Writes a mono 16-bit wave file of 12.5 s at 22050 Hz with a click every half second. The first
// is at 0.25 s and the last at 11.75 s, 24 in all, which makes a steady beat of 120 per minute.
// Returns false if no writer could be made or the writing failed.
bool Rig::LocalServiceSuite_writeHits (const juce::File& f)
{
    std::vector<double> times;
    for (double t = 0.25; t < 12.0; t += 0.5)
        times.push_back (t);
    // 12.5 s leave room behind the last click: it starts near sample 259087 and lasts 400 samples,
    // well inside the 275625 of the buffer. The buffer comes uninitialised, hence the clear() that
    // follows.
    juce::AudioBuffer<float> audio (1, (int) (12.5 * 22050.0));
    audio.clear();
    // Each click is about 18 ms of a signal that changes sign with each sample and fades by a
    // factor of e every 80 samples, from 0.8 down to about 0.005 at the end, so it has a sharp
    // start and stops without a jump.
    for (auto t : times)
        for (int i = 0; i < 400; ++i)
            audio.setSample (0, (int) (t * 22050.0) + i, 0.8f * std::exp (-i / 80.0f) * ((i % 2) ? 1.0f : -1.0f));
    // A FileOutputStream opened on an existing file goes to its end, so an old file has to be
    // deleted or the new audio would be written behind it.
    f.deleteFile();
    juce::WavAudioFormat wav;
    // Once made, the writer owns the stream. Its destructor runs on return and completes the
    // header with the final length, so callers can open the file straight away.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (f), 22050.0, 1, 16, {}, 0));
    return writer != nullptr && writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

// Reads the analysis back from disk, so that a row proves the save reached the file and not just
// the model. It needs a rig with a fixture, which enter() makes for the summary, drum editor and
// extractor screens; on the others fixture is null.
juce::var analysisOf (Rig& r)
{
    juce::var root;
    AnalysisDataFile::read (AnalysisDataFile::inFolder (r.fixture->folder()), root);
    return root;
}

// Pumps in steps of 20 ms until done() holds or ms have passed. A timeout is not reported here:
// the effect checked afterwards fails instead. done() may do work of its own, as in the analysis
// rows, which move the fake clock on each time they are asked.
void waitFor (std::function<bool()> done, int ms = 60000)
{
    const auto giveUp = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (! done() && juce::Time::getMillisecondCounter() < giveUp)
        pump (20);
}

// Builds the table anew on each call. Helpers defined here are captured by copy in the rows that
// use them, because the rows outlive this function and a reference to one of its locals would
// dangle.
std::vector<Row> EditorEffectTableWindow::rows()
{
    std::vector<Row> t;
    // A popup menu is a window of its own over the editor's, which must be the focused one
    // (a menu of an inactive application closes on its next timer tick).
    const auto onDesktop = [] (Rig& r, int index)
    {
        auto& e = *r.editor;
        e.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        e.setVisible (true);
        e.toFront (true);
        // Focus comes from the window system some time after toFront, so wait for it, for at most
        // 100 rounds of 20 ms or about two seconds, and go on either way.
        for (int i = 0; i < 100 && ! (e.getPeer() != nullptr && e.getPeer()->isFocused()); ++i)
            pump (20);
        // Calls the handler directly instead of posting a click, so that no messages are pumped
        // between the opening of the menu and the look at it in menuShown.
        e.getHeaderBar().menuButton (index).onClick();
    };
    const auto menuShown = [] (Rig& r)
    {
        // An open popup is a desktop component of its own. The editor and its tooltip window can
        // be on that list too, so they are ruled out, and another visible one is taken to be the
        // menu.
        bool open = false;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i))
                open = open || (c != r.editor.get() && c != &r.editor->getTooltipWindow() && c->isVisible());
        EXPECT_TRUE (open);
        // The menu is told to close, and the pump gives it time to do so before the editor it
        // belongs to is destroyed.
        juce::PopupMenu::dismissAllActiveMenus();
        pump (50);
    };

    // The menu bar, on every screen.
    t.push_back ({ Screen::drop, "File", "click to open", [] (Editor& e) { return &e.getHeaderBar().menuButton (0); },
                   [onDesktop] (Rig& r) { onDesktop (r, 0); }, menuShown });
    // Settings and About show an overlay inside the editor, not a popup window, so they need
    // neither the desktop nor the focus that the other three menu buttons wait for.
    t.push_back ({ Screen::drop, "Settings", "click", [] (Editor& e) { return &e.getHeaderBar().menuButton (1); },
                   [] (Rig& r) { r.click (r.editor->getHeaderBar().menuButton (1)); },
                   [] (Rig& r) { EXPECT_TRUE (r.editor->getOverlays().isVisible (OverlayId::settings)); } });
    t.push_back ({ Screen::drop, "Library", "click to open",
                   [] (Editor& e) { return &e.getHeaderBar().menuButton (2); },
                   [onDesktop] (Rig& r) { onDesktop (r, 2); }, menuShown });
    t.push_back ({ Screen::drop, "Help", "click to open", [] (Editor& e) { return &e.getHeaderBar().menuButton (3); },
                   [onDesktop] (Rig& r) { onDesktop (r, 3); }, menuShown });
    t.push_back ({ Screen::drop, "About", "click", [] (Editor& e) { return &e.getHeaderBar().menuButton (4); },
                   [] (Rig& r) { r.click (r.editor->getHeaderBar().menuButton (4)); },
                   [] (Rig& r) { EXPECT_TRUE (r.editor->getOverlays().isVisible (OverlayId::about)); } });

    // Drop screen.
    t.push_back ({ Screen::drop, "BROWSE FILES", "click",
                   [] (Editor& e) { return &e.getWelcomePage().browseFilesButton(); },
                   [] (Rig& r) { r.click (r.editor->getWelcomePage().browseFilesButton()); },
                   [] (Rig& r) { EXPECT_EQ (r.lastChooser(), "Select an Audio File..."); } });
    // A drop on the window has no component of its own, so find is empty: the row is run for its
    // effect and passed over when the walk collects named controls.
    t.push_back ({ Screen::drop, "window", "drop an audio file", Find{},
                   [] (Rig& r)
                   {
                       r.source = r.scratch.getChildFile ("Dropped.wav");
                       // A failed ASSERT inside a lambda leaves that lambda alone. The test itself
                       // goes on to the row's effect.
                       ASSERT_TRUE (Rig::LocalServiceSuite_writeHits (r.source));
                       r.editor->filesDropped ({ r.source.getFullPathName() }, 10, 10);
                   },
                   [] (Rig& r)
                   {
                       EXPECT_EQ (r.editor->getModel().getScreen(), EditorScreen::fileLoaded);
                       EXPECT_EQ (r.editor->getModel().track.loadedFile, r.source);
                       // The audio must have reached the processor as well, or the screen would
                       // show a loaded file that cannot be heard.
                       EXPECT_GT (r.processor.getReferenceAudio().getNumSamples(), 0);
                   } });
    t.push_back ({ Screen::drop, "window", "drop a file the decoders refuse", Find{},
                   [] (Rig& r)
                   {
                       r.source = r.scratch.getChildFile ("Not Audio.wav");
                       // The name ends in .wav but the content is plain text, so the refusal has
                       // to come from the content. The user must get a box, and the model must
                       // stay as if nothing had been dropped.
                       r.source.replaceWithText ("this is not a wave file");
                       r.editor->filesDropped ({ r.source.getFullPathName() }, 10, 10);
                   },
                   [] (Rig& r)
                   {
                       EXPECT_NE (r.lastBox(), nullptr);
                       EXPECT_EQ (r.editor->getModel().getScreen(), EditorScreen::drop);
                       EXPECT_EQ (r.editor->getModel().track.loadedFile, juce::File());
                   } });
    t.push_back ({ Screen::drop, "library table", "open a track folder gone since it was listed", Find{},
                   [] (Rig& r)
                   {
                       FixtureTrackFolder gone (r.library, "Gone Song", "track_01");
                       gone.writeAll();
                       // The folder is on disk while the library is read and is deleted after
                       // that, so the editor is asked to open a track that it has listed but can
                       // no longer find.
                       r.editor->refreshLibrary (true);
                       pump (100);
                       gone.folder().deleteRecursively();
                       r.editor->openLibraryTrack (gone.folder());
                       pump();
                   },
                   [] (Rig& r)
                   {
                       EXPECT_NE (r.lastBox(), nullptr);
                       EXPECT_EQ (r.editor->getModel().getScreen(), EditorScreen::drop);
                   } });
    // A table's trash icon: with a row selected and the box answered "Delete", the track
    // folder goes to the trash and its row leaves the table.
    for (int table : { 0, 1 })
        t.push_back ({ Screen::drop, table == 0 ? "Full_Mixes trash icon" : "Isolated_Drums trash icon",
                       "press with a row selected, then Delete",
                       [table] (Editor& e) { return &e.getWelcomePage().trashArea (table); },
                       [table] (Rig& r)
                       {
                           // The loop value picks the label, the icon, the category folder, the
                           // model and the table. They have to agree: 0 is Full_Mixes and 1 is
                           // Isolated_Drums throughout.
                           FixtureTrackFolder doomed (r.library, "Doomed Song", "track_01",
                                                      table == 0 ? "Full_Mixes" : "Isolated_Drums");
                           doomed.writeAll();
                           // Keeps the path, since doomed is gone by the time the effect checks
                           // that the folder no longer exists.
                           r.source = doomed.folder();
                           r.editor->refreshLibrary (true);
                           auto& page = r.editor->getWelcomePage();
                           // A reference to the live model, so that the waiting loops below see
                           // its rows appear and disappear.
                           auto& model =
                               table == 0 ? page.library().view.fullMixesModel : page.library().view.isolatedDrumsModel;
                           // The rows arrive while messages are pumped, so allow up to 200 rounds
                           // of 20 ms, about 4 s. The loop after the press waits in the same way
                           // for the row to go.
                           for (int i = 0; i < 200 && model.rows.empty(); ++i)
                               pump (20);
                           // The song must be the one track in the table, because the next lines
                           // select row 0 and delete whatever stands there.
                           ASSERT_EQ (model.rows.size(), 1u);
                           (table == 0 ? page.fullMixesTable() : page.isolatedDrumsTable()).selectRow (0);
                           // Queued before the press, so that the box finds its answer waiting.
                           // Button 0 is the one that deletes.
                           r.fakes.dialogs.queueAnswer (0);
                           auto& trash = page.trashArea (table);
                           trash.mouseDown (TestMouse::at (trash, 8.0f, 8.0f));
                           auto& rows = model.rows;
                           for (int i = 0; i < 200 && ! rows.empty(); ++i)
                               pump (20);
                       },
                       [table] (Rig& r)
                       {
                           EXPECT_FALSE (r.source.isDirectory());
                           auto& view = r.editor->getWelcomePage().library().view;
                           EXPECT_TRUE ((table == 0 ? view.fullMixesModel : view.isolatedDrumsModel).rows.empty());
                       } });
    // The fake revealer notes the path instead of opening a file manager, so a shortcut's effect
    // can be read from its list. The F1 row does the same with the list of opened addresses.
    t.push_back ({ Screen::drop, "keyboard", "Ctrl+L", Find{},
                   [] (Rig& r) { r.key ('l', juce::ModifierKeys::ctrlModifier); },
                   [] (Rig& r) { EXPECT_FALSE (r.fakes.revealer.revealed.isEmpty()); } });
    t.push_back ({ Screen::drop, "keyboard", "F1", Find{}, [] (Rig& r) { r.key (juce::KeyPress::F1Key); },
                   [] (Rig& r) { EXPECT_FALSE (r.fakes.urls.opened.isEmpty()); } });
    t.push_back ({ Screen::drop, "bell", "click, then Escape", [] (Editor& e) { return &e.getHeaderBar().bellArea(); },
                   [] (Rig& r)
                   {
                       auto& bell = r.editor->getHeaderBar().bellArea();
                       bell.mouseDown (TestMouse::at (bell, 8.0f, 8.0f));
                       // Checked here in the middle of the act: if the bell had opened nothing,
                       // the final check for a hidden flyout would pass without Escape having done
                       // anything.
                       EXPECT_TRUE (r.editor->getOverlays().flyout.isVisible());
                       r.key (juce::KeyPress::escapeKey);
                   },
                   [] (Rig& r) { EXPECT_FALSE (r.editor->getOverlays().flyout.isVisible()); } });

    // A file loaded: the two mode cards.
    t.push_back ({ Screen::loaded, "FULL MIX card", "click",
                   [] (Editor& e) { return &e.getWelcomePage().fullMixCardButton(); },
                   [] (Rig& r) { r.click (r.editor->getWelcomePage().fullMixCardButton()); },
                   [] (Rig& r)
                   {
                       EXPECT_EQ (r.editor->getModel().getScreen(), EditorScreen::modeChosen);
                       EXPECT_EQ (r.editor->getModel().track.selectedAudioType, "FULL_MIX");
                   } });
    t.push_back ({ Screen::loaded, "DRUMS ONLY card", "click",
                   [] (Editor& e) { return &e.getWelcomePage().drumsOnlyCardButton(); },
                   [] (Rig& r) { r.click (r.editor->getWelcomePage().drumsOnlyCardButton()); },
                   [] (Rig& r) { EXPECT_EQ (r.editor->getModel().track.selectedAudioType, "DRUMS_ONLY"); } });

    // Mode chosen: the analysis, with the service reachable and not.
    t.push_back ({ Screen::modeChosen, "START ANALYSIS", "click",
                   [] (Editor& e) { return &e.getWelcomePage().startAnalysisButton(); },
                   [] (Rig& r)
                   {
                       r.click (r.editor->getWelcomePage().startAnalysisButton());
                       // Leaving the analysing screen ends the wait for a good and a bad outcome
                       // alike, and the effect tells them apart. waitFor pumps between the
                       // questions, so the replies of the service get through, and gives up after
                       // a minute.
                       waitFor (
                           [&]
                           {
                               r.fakes.clock.now += 20.0;   // the editor's clock moves on: polls come due
                               return r.editor->getModel().getScreen() != EditorScreen::analysing;
                           });
                   },
                   [] (Rig& r)
                   {
                       // A failed analysis explains itself in a box. Its text is added to the
                       // report, because the screen check below would just say that two values
                       // differ.
                       for (auto& b : r.fakes.dialogs.shown)
                           ADD_FAILURE() << b.title << ": " << b.message;
                       EXPECT_EQ (r.editor->getModel().getScreen(), EditorScreen::results);
                       EXPECT_TRUE (
                           r.editor->getModel().track.projectFolder.getChildFile ("analysis_data.json").existsAsFile());
                       EXPECT_GT (r.processor.getReferenceAudio().getNumSamples(), 0);
                   } });
    // This row has no find, since the one above already names the button. It exists for its
    // effect.
    t.push_back (
        { Screen::modeChosen, "START ANALYSIS", "click with the service unreachable", Find{},
          [] (Rig& r)
          {
              // A copy, so the suite's service keeps its address for the rigs that follow. The
              // editor is given the changed config after it was built with the good one.
              auto cfg = r.service.config();
              // A loopback address with a port on which nothing is expected to listen: the
              // connection is refused by the machine itself, so the row needs no network.
              cfg.baseUrl = "http://127.0.0.1:1";
              r.editor->setServiceConfig (cfg);
              r.click (r.editor->getWelcomePage().startAnalysisButton());
              waitFor (
                  [&]
                  {
                      r.fakes.clock.now += 20.0;   // the editor's clock moves on: polls come due
                      return r.editor->getModel().getScreen() != EditorScreen::analysing;
                  });
          },
          [] (Rig& r)
          {
              EXPECT_EQ (r.lastBoxTitle(), "ZORVEL - Analysis Error") << (r.lastBox() ? r.lastBox()->message : "");
              EXPECT_TRUE (r.lastBox() != nullptr && r.lastBox()->message.contains ("Error Code: ZORVEL-000-NET"));
              // After the error the user must be back where START ANALYSIS can be pressed again,
              // with the same file loaded and still on disk.
              EXPECT_EQ (r.editor->getModel().getScreen(), EditorScreen::modeChosen);
              EXPECT_EQ (r.editor->getModel().track.loadedFile, r.source);
              EXPECT_TRUE (r.source.existsAsFile());
          } });

    // Results: tabs and transport.
    t.push_back ({ Screen::summary, "EDITOR & EXPORT tab", "click",
                   [] (Editor& e) { return &e.getHeaderBar().tabButton (1); },
                   [] (Rig& r) { r.click (r.editor->getHeaderBar().tabButton (1)); },
                   [] (Rig& r) { EXPECT_EQ (r.editor->getModel().getTab(), EditorTab::editorExport); } });
    t.push_back ({ Screen::summary, "SAMPLE EXTRACTOR tab", "click",
                   [] (Editor& e) { return &e.getHeaderBar().tabButton (2); },
                   [] (Rig& r) { r.click (r.editor->getHeaderBar().tabButton (2)); },
                   [] (Rig& r) { EXPECT_EQ (r.editor->getModel().getTab(), EditorTab::sampleExtractor); } });
    t.push_back ({ Screen::drumEditor, "AI SUMMARY tab", "click",
                   [] (Editor& e) { return &e.getHeaderBar().tabButton (0); },
                   [] (Rig& r) { r.click (r.editor->getHeaderBar().tabButton (0)); },
                   [] (Rig& r) { EXPECT_EQ (r.editor->getModel().getTab(), EditorTab::aiSummary); } });
    t.push_back ({ Screen::drumEditor, "INSTRUMENTAL MIDI sub-tab", "click",
                   [] (Editor& e) { return &e.getHeaderBar().subTabButton (1); },
                   [] (Rig& r) { r.click (r.editor->getHeaderBar().subTabButton (1)); },
                   [] (Rig& r)
                   {
                       // The drum lanes and their toolbar give way to the instrumental page.
                       EXPECT_EQ (r.editor->getModel().getSubTab(), DrumSubTab::instrumentalMidi);
                       EXPECT_FALSE (r.editor->getDrumEditor().isVisible());
                       EXPECT_FALSE (r.editor->getDrumEditor().undoButton.isShowing());
                   } });
    t.push_back ({ Screen::drumEditor, "DRUMS & MIDI sub-tab", "click after INSTRUMENTAL MIDI",
                   [] (Editor& e) { return &e.getHeaderBar().subTabButton (0); },
                   [] (Rig& r)
                   {
                       // Leaves the drums page first, so that the second click has to bring it
                       // back and does not pass on a page that was there from the start.
                       r.click (r.editor->getHeaderBar().subTabButton (1));
                       r.click (r.editor->getHeaderBar().subTabButton (0));
                   },
                   [] (Rig& r)
                   {
                       EXPECT_EQ (r.editor->getModel().getSubTab(), DrumSubTab::drumsMidi);
                       EXPECT_TRUE (r.editor->getDrumEditor().isVisible());
                       // A visible component with empty bounds would still show nothing, so the
                       // layout is checked too.
                       EXPECT_FALSE (r.editor->getDrumEditor().getBounds().isEmpty());
                   } });
    t.push_back ({ Screen::summary, "PLAY", "click", [] (Editor& e) { return &e.getTransportBar().playButton(); },
                   [] (Rig& r) { r.click (r.editor->getTransportBar().playButton()); },
                   [] (Rig& r)
                   {
                       EXPECT_TRUE (r.processor.isTransportPlaying());
                       EXPECT_TRUE (r.editor->getTransportBar().playButton().getToggleState());
                   } });
    t.push_back (
        { Screen::summary, "STOP", "click while playing", [] (Editor& e) { return &e.getTransportBar().stopButton(); },
          [] (Rig& r)
          {
              // The playhead is moved away from the start first; otherwise a STOP that did nothing
              // could not be told from one that went back.
              r.editor->getModel().timeline.playheadPos = 2.0;
              r.click (r.editor->getTransportBar().playButton());
              r.click (r.editor->getTransportBar().stopButton());
          },
          [] (Rig& r)
          {
              // Back to the selection's start, still playing.
              EXPECT_DOUBLE_EQ (r.editor->getModel().timeline.playheadPos, r.editor->getModel().timeline.trimStart);
              EXPECT_TRUE (r.processor.isTransportPlaying());
          } });
    t.push_back ({ Screen::summary, "space", "key", Find{},
                   [] (Rig& r)
                   {
                       r.key (juce::KeyPress::spaceKey);
                       pump();
                   },
                   [] (Rig& r) { EXPECT_TRUE (r.processor.isTransportPlaying()); } });
    t.push_back ({ Screen::summary, "REPEAT", "click", [] (Editor& e) { return &e.getTransportBar().loopButton(); },
                   [] (Rig& r) { r.click (r.editor->getTransportBar().loopButton()); },
                   [] (Rig& r) { EXPECT_TRUE (r.editor->getTransportBar().loopButton().getToggleState()); } });
    // A single click has to leave the metronome off, so this row relies on a new rig having it on.
    t.push_back ({ Screen::summary, "metronome", "click",
                   [] (Editor& e) { return &e.getTransportBar().metronomeButton(); },
                   [] (Rig& r) { r.click (r.editor->getTransportBar().metronomeButton()); },
                   [] (Rig& r) { EXPECT_FALSE (r.processor.isMetronomeOn()); } });
    // With sendNotificationSync the listeners run before setValue returns, so the new level has
    // reached the processor when the effect reads it. Drags of sliders and knobs are stood in for
    // in this way.
    t.push_back (
        { Screen::summary, "metronome level", "drag", [] (Editor& e) { return &e.getTransportBar().metronomeSlider(); },
          [] (Rig& r) { r.editor->getTransportBar().metronomeSlider().setValue (0.5, juce::sendNotificationSync); },
          [] (Rig& r) { EXPECT_FLOAT_EQ (r.processor.getMetronomeVolume(), 0.5f); } });
    t.push_back ({ Screen::summary, "tempo box", "typed 104",
                   [] (Editor& e) { return &e.getTransportBar().tempoBox(); },
                   [] (Rig& r) { PageControls::typeTempo (r.editor->getTransportBar().tempoBox(), "104"); },
                   [] (Rig& r)
                   {
                       EXPECT_DOUBLE_EQ (r.processor.getBpm(), 104.0);
                       // The drum editor keeps a tempo of its own, which must follow the engine's,
                       // or its grid would no longer match what is heard.
                       EXPECT_DOUBLE_EQ (r.editor->getDrumEditor().bpm, 104.0);
                   } });
    t.push_back ({ Screen::summary, "DYNAMIC GRID", "click",
                   [] (Editor& e) { return &e.getTransportBar().dynamicGridButton(); },
                   [] (Rig& r) { r.click (r.editor->getTransportBar().dynamicGridButton()); },
                   [] (Rig& r)
                   {
                       // The model has to agree with the button after the click, whichever state
                       // the track started in.
                       EXPECT_EQ (r.editor->getModel().beatGrid.dynamicMode,
                                  r.editor->getTransportBar().dynamicGridButton().getToggleState());
                   } });
    t.push_back ({ Screen::summary, "RESET GRID", "click after a typed tempo",
                   [] (Editor& e) { return &e.getTransportBar().resetGridButton(); },
                   [] (Rig& r)
                   {
                       // 150 is well away from the fixture's 96, so a tempo other than 150
                       // afterwards shows that the reset replaced the typed one.
                       PageControls::typeTempo (r.editor->getTransportBar().tempoBox(), "150");
                       r.click (r.editor->getTransportBar().resetGridButton());
                   },
                   [] (Rig& r) { EXPECT_NE (r.processor.getBpm(), 150.0); } });
    // Id 2 in the box is 8/4, which the pattern summary holds as two bars.
    t.push_back ({ Screen::summary, "time signature", "choose 8/4",
                   [] (Editor& e) { return &e.getTransportBar().timeSignatureBox(); },
                   [] (Rig& r)
                   { r.editor->getTransportBar().timeSignatureBox().setSelectedId (2, juce::sendNotificationSync); },
                   [] (Rig& r) { EXPECT_EQ (r.editor->getPatternSummary().timeSigBars, 2); } });
    t.push_back ({ Screen::summary, "pattern PLAY", "click",
                   [] (Editor& e) { return &e.getSummaryPage().patternPlayButton(); },
                   [] (Rig& r) { r.click (r.editor->getSummaryPage().patternPlayButton()); },
                   [] (Rig& r) { EXPECT_TRUE (r.editor->getSummaryPage().patternPlayButton().getToggleState()); } });
    t.push_back (
        { Screen::summary, "pattern download", "click, a folder chosen",
          [] (Editor& e) { return &e.getSummaryPage().patternDownloadButton(); },
          [] (Rig& r)
          {
              // The fake chooser hands out this folder, so it has to be set and created before the
              // click that asks for it.
              r.fakes.choosers.nextResult = r.scratch.getChildFile ("Patterns");
              r.fakes.choosers.nextResult.createDirectory();
              r.click (r.editor->getSummaryPage().patternDownloadButton());
          },
          [] (Rig& r)
          { EXPECT_TRUE (r.scratch.getChildFile ("Patterns/AI_Frequent_Patterns/4_4/Rank_1.mid").existsAsFile()); } });
    t.push_back ({ Screen::summary, "keyboard", "Ctrl+S after a typed tempo", Find{},
                   [] (Rig& r)
                   {
                       // The typed tempo is the change to be saved. 101 differs from the fixture's
                       // 96, so finding it in the file means that Ctrl+S wrote the user's value
                       // and not the analysed one.
                       PageControls::typeTempo (r.editor->getTransportBar().tempoBox(), "101");
                       r.key ('s', juce::ModifierKeys::ctrlModifier);
                   },
                   [] (Rig& r) { EXPECT_DOUBLE_EQ ((double) analysisOf (r)["user_bpm"], 101.0); } });
    t.push_back ({ Screen::summary, "keyboard", "Ctrl+N", Find{},
                   [] (Rig& r)
                   {
                       // Answers the question about leaving before it is asked. The effect checks
                       // both that the question came and that the session was left.
                       r.fakes.dialogs.queueAnswer (0);
                       r.key ('n', juce::ModifierKeys::ctrlModifier);
                       pump (50);
                   },
                   [] (Rig& r)
                   {
                       EXPECT_EQ (r.lastBoxTitle(), "Leave Current Session?");
                       EXPECT_EQ (r.editor->getModel().getScreen(), EditorScreen::drop);
                   } });
    t.push_back ({ Screen::summary, "JUMP TO EDITOR", "click",
                   [] (Editor& e) { return &e.getSummaryPage().jumpToEditorButton(); },
                   [] (Rig& r)
                   {
                       r.click (r.editor->getSummaryPage().jumpToEditorButton());
                       pump();
                   },
                   [] (Rig& r)
                   {
                       EXPECT_EQ (r.editor->getModel().getTab(), EditorTab::editorExport);
                       EXPECT_EQ (r.editor->getModel().getSubTab(), DrumSubTab::drumsMidi);
                   } });
    t.push_back ({ Screen::summary, "JUMP TO EXTRACTOR", "click",
                   [] (Editor& e) { return &e.getSummaryPage().jumpToExtractorButton(); },
                   [] (Rig& r)
                   {
                       r.click (r.editor->getSummaryPage().jumpToExtractorButton());
                       pump();
                   },
                   [] (Rig& r) { EXPECT_EQ (r.editor->getModel().getTab(), EditorTab::sampleExtractor); } });
    t.push_back ({ Screen::summary, "AUDIO", "click", [] (Editor& e) { return &e.getSummaryPage().audioModeButton(); },
                   [] (Rig& r) { r.click (r.editor->getSummaryPage().audioModeButton()); },
                   [] (Rig& r) { EXPECT_FALSE (r.editor->getPatternSummary().midiMode); } });
    t.push_back ({ Screen::summary, "MIDI", "click after AUDIO",
                   [] (Editor& e) { return &e.getSummaryPage().midiModeButton(); },
                   [] (Rig& r)
                   {
                       // AUDIO comes first so that the MIDI click has to change the mode back.
                       r.click (r.editor->getSummaryPage().audioModeButton());
                       r.click (r.editor->getSummaryPage().midiModeButton());
                   },
                   [] (Rig& r) { EXPECT_TRUE (r.editor->getPatternSummary().midiMode); } });
    t.push_back ({ Screen::summary, "Best Samples download", "click",
                   [] (Editor& e) { return &e.getSummaryPage().samplesDownloadButton(); },
                   [] (Rig& r) { r.click (r.editor->getSummaryPage().samplesDownloadButton()); },
                   [] (Rig& r) { EXPECT_FALSE (r.lastChooser().isEmpty()); } });
    // i is captured by value, so each of the four rows keeps the stem it was made for after the
    // loop has moved on.
    for (int i = 0; i < 4; ++i)
        t.push_back (
            { Screen::summary, "stem gain", "drag", [i] (Editor& e) { return &e.getStemStrip().gainKnob (i); },
              [i] (Rig& r) { r.editor->getStemStrip().gainKnob (i).setValue (-12.0, juce::sendNotificationSync); },
              [i] (Rig& r)
              {
                  // The knob is in decibels and the engine's gain is a factor: -12 dB is
                  // 10^(-12/20), about 0.251. A stem that is switched off has gain 0 whatever its
                  // knob says, so the expected value depends on its state.
                  const float expected = r.processor.isStemEnabled (i) ? std::pow (10.0f, -12.0f / 20.0f) : 0.0f;
                  EXPECT_NEAR (r.processor.getStemGain (i), expected, 1e-3f);
              } });
    for (int i = 0; i < 4; ++i)
        t.push_back (
            { Screen::summary, "stem button", "click", [i] (Editor& e) { return &e.getStemStrip().stemButton (i); },
              [i] (Rig& r)
              {
                  // Flips the button from its present state, so the row holds for stems that start
                  // switched on and for those that start off.
                  r.editor->getStemStrip().stemButton (i).setToggleState (
                      ! r.editor->getStemStrip().stemButton (i).getToggleState(), juce::sendNotificationSync);
              },
              [i] (Rig& r) {
                  EXPECT_EQ (r.processor.isStemEnabled (i), r.editor->getStemStrip().stemButton (i).getToggleState());
              } });
    // The drum editor's toolbar. An edit of the lanes (the KICK lane emptied) goes through the
    // same undo step and commit as a drawn hit; the lanes' hits reach the analysis (what is saved
    // and played) on every change.
    const auto editKickLane = [] (Rig& r)
    {
        auto& d = r.editor->getDrumEditor();
        // An empty lane could not be emptied, and the undo and redo checks would then compare
        // nothing with nothing.
        ASSERT_GT (d.lane (0).model.originalHits.size(), 0);
        // The snapshot is what undo goes back to, so it must be taken before the hits are
        // replaced. onChange comes last, since it passes the lane's new content on to the
        // analysis.
        d.pushUndoSnapshot();
        d.lane (0).replaceHits ({});
        d.onChange();
        pump();
    };
    // Index 0 is the kick here as it is in lane (0), so the two counts can be compared to see that
    // an edit reached the analysis.
    const auto kickHitsInAnalysis = [] (Rig& r) { return (int) r.editor->getModel().analysis.channelPeaks[0].size(); };
    t.push_back ({ Screen::drumEditor, "drum editor undo", "click after an edit",
                   [] (Editor& e) { return &e.getDrumEditor().undoButton; },
                   [] (Rig& r) { r.click (r.editor->getDrumEditor().undoButton); },
                   [kickHitsInAnalysis] (Rig& r)
                   {
                       auto& d = r.editor->getDrumEditor();
                       // The hits must be back in the lane and in the analysis, and the undone
                       // edit has to be waiting for redo.
                       EXPECT_EQ (d.lane (0).model.hits.size(), d.lane (0).model.originalHits.size());
                       EXPECT_EQ (kickHitsInAnalysis (r), d.lane (0).model.originalHits.size());
                       EXPECT_TRUE (d.redoButton.isEnabled());
                   },
                   editKickLane });
    t.push_back ({ Screen::drumEditor, "drum editor redo", "click after an edit and undo",
                   [] (Editor& e) { return &e.getDrumEditor().redoButton; },
                   [] (Rig& r) { r.click (r.editor->getDrumEditor().redoButton); },
                   [kickHitsInAnalysis] (Rig& r)
                   {
                       EXPECT_EQ (r.editor->getDrumEditor().lane (0).model.hits.size(), 0);
                       EXPECT_EQ (kickHitsInAnalysis (r), 0);
                   },
                   [editKickLane] (Rig& r)
                   {
                       // An edit and its undo leave one step to redo. Without them the button
                       // would have nothing to repeat, and the check that it is enabled, made
                       // after prepare, would be at stake too.
                       editKickLane (r);
                       r.click (r.editor->getDrumEditor().undoButton);
                   } });
    t.push_back ({ Screen::drumEditor, "RESET EDITOR", "click after an edit",
                   [] (Editor& e) { return &e.getDrumEditor().resetButton; },
                   [] (Rig& r) { r.click (r.editor->getDrumEditor().resetButton); },
                   [kickHitsInAnalysis] (Rig& r)
                   {
                       auto& d = r.editor->getDrumEditor();
                       EXPECT_EQ (d.lane (0).model.hits.size(), d.lane (0).model.originalHits.size());
                       EXPECT_EQ (kickHitsInAnalysis (r), d.lane (0).model.originalHits.size());
                       EXPECT_TRUE (d.undoButton.isEnabled());   // the reset itself can be undone
                   },
                   editKickLane });
    // The range follows the track's beat grid (the fixture's beats are 0.5 s apart): one measure
    // is 2 s; moving the range seeks the engine to its start.
    const auto oneMeasure = [] (Rig& r)
    { r.editor->getDrumEditor().rangeCombo.setSelectedId (1, juce::sendNotificationSync); };
    t.push_back ({ Screen::drumEditor, "range box", "choose 4/4 (1 Measure)",
                   [] (Editor& e) { return &e.getDrumEditor().rangeCombo; }, oneMeasure,
                   [] (Rig& r)
                   {
                       auto& d = r.editor->getDrumEditor();
                       // Four beats of 0.5 s make 2 s. The visible part must shrink along with the
                       // range, and 0.05 s is allowed for beats that do not lie exactly on the
                       // half second.
                       EXPECT_NEAR (d.rangeEnd - d.rangeStart, 2.0, 0.05);
                       EXPECT_NEAR (d.viewEnd - d.viewStart, 2.0, 0.05);
                   } });
    // Makes a check that the range starts the given number of beats after time 0 and that the
    // engine stands there too. With 0.5 s per beat, 1 beat is 0.5 s and 4 beats are 2 s. Returning
    // a lambda lets the rows differ by that number alone.
    const auto rangeStartsAt = [] (double beats)
    {
        return [beats] (Rig& r)
        {
            auto& d = r.editor->getDrumEditor();
            EXPECT_NEAR (d.rangeStart, beats * 0.5, 0.05);
            EXPECT_NEAR (r.processor.getPosition(), d.rangeStart, 0.05);
        };
    };
    // A shift moves the range by one beat, so its start goes from 0 to 0.5 s. oneMeasure runs
    // first, as prepare, to fix the width of the range.
    t.push_back ({ Screen::drumEditor, "range shift right", "click",
                   [] (Editor& e) { return &e.getDrumEditor().shiftRightButton; },
                   [] (Rig& r) { r.click (r.editor->getDrumEditor().shiftRightButton); }, rangeStartsAt (1.0),
                   oneMeasure });
    t.push_back ({ Screen::drumEditor, "range shift left", "click after shift right",
                   [] (Editor& e) { return &e.getDrumEditor().shiftLeftButton; },
                   [] (Rig& r) { r.click (r.editor->getDrumEditor().shiftLeftButton); }, rangeStartsAt (0.0),
                   [oneMeasure] (Rig& r)
                   {
                       oneMeasure (r);
                       r.click (r.editor->getDrumEditor().shiftRightButton);
                       r.processor.seek (3.0);   // the engine elsewhere: the shift brings it back
                   } });
    // Unlike a shift, this goes on by the whole range: with one measure chosen the start moves 4
    // beats, from 0 to 2 s.
    t.push_back ({ Screen::drumEditor, "next range", "click", [] (Editor& e) { return &e.getDrumEditor().nextButton; },
                   [] (Rig& r) { r.click (r.editor->getDrumEditor().nextButton); }, rangeStartsAt (4.0), oneMeasure });
    t.push_back ({ Screen::drumEditor, "previous range", "click after next",
                   [] (Editor& e) { return &e.getDrumEditor().prevButton; },
                   [] (Rig& r) { r.click (r.editor->getDrumEditor().prevButton); }, rangeStartsAt (0.0),
                   [oneMeasure] (Rig& r)
                   {
                       // The range is moved on by a measure first, so that going back to 0 is a
                       // real move.
                       oneMeasure (r);
                       r.click (r.editor->getDrumEditor().nextButton);
                   } });
    t.push_back ({ Screen::drumEditor, "drum editor download", "click, a folder chosen",
                   [] (Editor& e) { return &e.getDrumEditor().downloadButton; },
                   [] (Rig& r)
                   {
                       // As with the pattern download, the folder is made and queued before the
                       // click, and the effect looks for the files in it.
                       r.fakes.choosers.nextResult = r.scratch.getChildFile ("Drum MIDI");
                       r.fakes.choosers.nextResult.createDirectory();
                       r.click (r.editor->getDrumEditor().downloadButton);
                       pump (50);
                   },
                   [] (Rig& r)
                   {
                       const auto files =
                           r.scratch.getChildFile ("Drum MIDI").findChildFiles (juce::File::findFiles, true, "*.mid");
                       ASSERT_FALSE (files.isEmpty());
                       // Note-ons are counted across the files because a MIDI file can be well
                       // formed and still be empty. isNoteOn leaves out those with velocity 0,
                       // which by the MIDI standard mean note-off.
                       int notes = 0;
                       for (auto& f : files)
                       {
                           juce::FileInputStream in (f);
                           juce::MidiFile midi;
                           ASSERT_TRUE (midi.readFrom (in)) << f.getFullPathName();
                           for (int i = 0; i < midi.getNumTracks(); ++i)
                               for (auto* ev : *midi.getTrack (i))
                                   notes += ev->message.isNoteOn() ? 1 : 0;
                       }
                       EXPECT_GT (notes, 0);
                   } });
    t.push_back ({ Screen::drumEditor, "drum editor export", "drag",
                   [] (Editor& e) { return &e.getDrumEditor().exportButton; },
                   [] (Rig& r)
                   {
                       auto& b = r.editor->getDrumEditor().exportButton;
                       auto source = juce::Desktop::getInstance().getMainMouseSource();
                       // A drag event made by hand: the pointer is at (20, 0), the press was at
                       // (0, 0), and the final true says that the mouse moved since. The distance
                       // of 20 pixels makes it a drag and not a click with a shaky hand.
                       const juce::MouseEvent drag (source, { 20.0f, 0.0f }, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &b, &b,
                                                    juce::Time::getCurrentTime(), { 0.0f, 0.0f },
                                                    juce::Time::getCurrentTime(), 1, true);
                       b.mouseDrag (drag);
                   },
                   [] (Rig& r)
                   {
                       // The fake records the drag instead of starting one in the system. There
                       // must be one drag with at least one path, and each path must be readable
                       // as MIDI at that moment.
                       ASSERT_EQ (r.fakes.drag.drags.size(), 1u);
                       ASSERT_FALSE (r.fakes.drag.drags[0].isEmpty());
                       for (auto& path : r.fakes.drag.drags[0])
                       {
                           // The doubled parentheses keep this from being read as the declaration
                           // of a function.
                           juce::FileInputStream in ((juce::File (path)));
                           juce::MidiFile midi;
                           EXPECT_TRUE (midi.readFrom (in)) << path;
                       }
                   } });

    // The summary's pattern grid: a click on a KICK step, then its undo and redo.
    const auto clickKickStep = [] (Rig& r)
    {
        // Lane 0 is the kick and steps count from 0, so (0, 1) is the second step of the bar. The
        // value before the click is kept because the step may start either way; what matters to
        // the undo and redo rows is that it changed.
        auto& m = r.editor->getPatternSummary();
        const int before = m.summaryGrid.get (0, 1);
        m.gridClicked (0, 1, false);
        pump();
        ASSERT_NE (m.summaryGrid.get (0, 1), before) << "the step click changed nothing";
    };
    t.push_back ({ Screen::summary, "summary undo", "click after a step click",
                   [] (Editor& e) { return &e.getSummaryPage().summaryUndoButton(); },
                   [] (Rig& r) { r.click (r.editor->getSummaryPage().summaryUndoButton()); },
                   [] (Rig& r)
                   {
                       auto& m = r.editor->getPatternSummary();
                       // The first entry of the history is the grid as it was before the click, so
                       // being equal to it means that the step was undone.
                       EXPECT_EQ (m.summaryGrid.get (0, 1), m.gridHistory.front().get (0, 1));
                       EXPECT_TRUE (m.canRedo());
                   },
                   clickKickStep });
    t.push_back ({ Screen::summary, "summary redo", "click after a step click and undo",
                   [] (Editor& e) { return &e.getSummaryPage().summaryRedoButton(); },
                   [] (Rig& r) { r.click (r.editor->getSummaryPage().summaryRedoButton()); },
                   [] (Rig& r)
                   {
                       auto& m = r.editor->getPatternSummary();
                       // After redo the step must again differ from the grid the history began
                       // with.
                       EXPECT_NE (m.summaryGrid.get (0, 1), m.gridHistory.front().get (0, 1));
                   },
                   [clickKickStep] (Rig& r)
                   {
                       clickKickStep (r);
                       r.click (r.editor->getSummaryPage().summaryUndoButton());
                   } });

    // The bar pages of an 8/4 pattern: a click on the painted grid edits the page shown.
    const auto clickPaintedKickCell = [] (Rig& r)
    {
        auto& e = *r.editor;
        // The painter notes where each cell lies while it draws, so the editor is painted into an
        // off-screen image before the cells are asked for. That also makes the cells those of the
        // bar page chosen just before.
        juce::Image image (juce::Image::ARGB, e.getWidth(), e.getHeight(), true);
        juce::Graphics g (image);
        e.paint (g);
        const auto cell = e.getSurface().painter.getHits().gridCells[0][1];
        ASSERT_FALSE (cell.isEmpty());
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto at = cell.getCentre();
        // A left press in the centre of the cell, in the editor's coordinates, with the same point
        // as the press position and no movement. It goes to the editor itself, since the grid is
        // painted on it and has no component to click.
        const juce::MouseEvent press (source, at, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                      &e, &e, juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, false);
        e.mouseDown (press);
        pump();
    };
    const auto eightFour = [] (Rig& r)
    { r.editor->getTransportBar().timeSignatureBox().setSelectedId (2, juce::sendNotificationSync); };
    // Tells whether a kick step differs from the first grid in the history, the one from before
    // the click. This works whether the step was set or empty to begin with.
    const auto edited = [] (Rig& r, int step)
    {
        auto& m = r.editor->getPatternSummary();
        return m.summaryGrid.get (0, step) != m.gridHistory.front().get (0, step);
    };
    t.push_back ({ Screen::summary, "bar 2 page", "click, then a click on the grid",
                   [] (Editor& e) { return &e.getSummaryPage().barPageButtons()[1]; },
                   [clickPaintedKickCell] (Rig& r)
                   {
                       r.click (r.editor->getSummaryPage().barPageButtons()[1]);
                       clickPaintedKickCell (r);
                   },
                   [edited] (Rig& r)
                   {
                       // The painted cell is the same on both pages, but on page 2 it stands for
                       // step 16 + 1 = 17. Step 1, which belongs to page 1, must stay as it was.
                       EXPECT_TRUE (edited (r, 17));
                       EXPECT_FALSE (edited (r, 1));
                   },
                   eightFour });
    t.push_back ({ Screen::summary, "bar 1 page", "click after bar 2, then a click on the grid",
                   [] (Editor& e) { return &e.getSummaryPage().barPageButtons()[0]; },
                   [clickPaintedKickCell] (Rig& r)
                   {
                       r.click (r.editor->getSummaryPage().barPageButtons()[0]);
                       clickPaintedKickCell (r);
                   },
                   [edited] (Rig& r)
                   {
                       EXPECT_TRUE (edited (r, 1));
                       EXPECT_FALSE (edited (r, 17));
                   },
                   [eightFour] (Rig& r)
                   {
                       // Choosing 8/4 gives the pattern its second bar, and turning to that page
                       // first makes the click on page 1 a real change.
                       eightFour (r);
                       r.click (r.editor->getSummaryPage().barPageButtons()[1]);
                   } });

    // The pattern steps: the grid and its caption show the next or the previous mined pattern.
    const auto showsPattern = [] (int index)
    {
        // Makes a check that the pattern with this index is on show. The caption and the cells are
        // worked out again from the mined pattern and compared with what the model holds, so a
        // caption that moved on without its grid, or the other way round, fails.
        return [index] (Rig& r)
        {
            auto& m = r.editor->getPatternSummary();
            // With fewer than two patterns there would be nothing to step to, and index 1 would be
            // past the end.
            ASSERT_GE (m.currentPatterns.size(), 2u);
            const auto& p = m.currentPatterns[(size_t) index];
            EXPECT_EQ (m.label, PatternGridTicks::patternLabel (p, index, (int) m.currentPatterns.size()));
            EXPECT_TRUE (m.summaryGrid.cells == PatternGridTicks::gridOfPattern (p).cells);
        };
    };
    t.push_back ({ Screen::summary, "next pattern", "click",
                   [] (Editor& e) { return &e.getSummaryPage().nextPatternButton(); },
                   [] (Rig& r) { r.click (r.editor->getSummaryPage().nextPatternButton()); }, showsPattern (1) });
    t.push_back ({ Screen::summary, "previous pattern", "click after next",
                   [] (Editor& e) { return &e.getSummaryPage().prevPatternButton(); },
                   [] (Rig& r)
                   {
                       // Goes to pattern 1 and back, so that ending on pattern 0 is the work of
                       // the second button.
                       r.click (r.editor->getSummaryPage().nextPatternButton());
                       r.click (r.editor->getSummaryPage().prevPatternButton());
                   },
                   showsPattern (0) });

    t.push_back (
        { Screen::summary, "pattern drag", "drag", [] (Editor& e) { return &e.getSummaryPage().patternDragButton(); },
          [] (Rig& r)
          {
              auto& e = *r.editor;
              // Puts kicks on steps 0, 4, 8 and 12, one for each beat of a 4/4 bar, so that the
              // dragged MIDI has a known least number of notes.
              for (int step = 0; step < 16; step += 4)
                  e.getPatternSummary().summaryGrid.set (0, step, 1);
              auto source = juce::Desktop::getInstance().getMainMouseSource();
              const juce::MouseEvent drag (source, { 20.0f, 0.0f }, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                           &e.getSummaryPage().patternDragButton(),
                                           &e.getSummaryPage().patternDragButton(), juce::Time::getCurrentTime(),
                                           { 0.0f, 0.0f }, juce::Time::getCurrentTime(), 1, true);
              // The mouse methods are public in Component but protected in Button, so they are
              // called through the base type.
              juce::Component& button = e.getSummaryPage().patternDragButton();
              button.mouseDown (drag);
              button.mouseDrag (drag);
          },
          [] (Rig& r)
          {
              // The dragged files are MIDI with the grid's four kicks.
              ASSERT_EQ (r.fakes.drag.drags.size(), 1u);
              int notes = 0;
              // A dragged path may be a file or a folder. A folder is searched for .mid files and
              // a single file is put in an array of one, so both go through the same loop.
              for (auto& path : r.fakes.drag.drags[0])
                  for (auto& f : juce::File (path).isDirectory()
                           ? juce::File (path).findChildFiles (juce::File::findFiles, true, "*.mid")
                           : juce::Array<juce::File>{ juce::File (path) })
                  {
                      juce::FileInputStream in (f);
                      juce::MidiFile midi;
                      ASSERT_TRUE (midi.readFrom (in)) << f.getFullPathName();
                      for (int i = 0; i < midi.getNumTracks(); ++i)
                          for (auto* ev : *midi.getTrack (i))
                              notes += ev->message.isNoteOn() ? 1 : 0;
                  }
              // At least 4 and not exactly 4, since the mined pattern may have other hits on the
              // grid beside the kicks set above.
              EXPECT_GE (notes, 4);
          } });

    // The extractor's two modes: in EDITOR & EXPORT a chosen sample auditions its hit in the track,
    // in AI BUILDER it plays the extracted sample.
    t.push_back ({ Screen::extractor, "EDITOR & EXPORT mode", "click",
                   [] (Editor& e) { return &e.getExtractorEditorExportButton(); },
                   [] (Rig& r)
                   {
                       r.click (r.editor->getExtractorEditorExportButton());
                       pump (50);
                   },
                   [] (Rig& r)
                   {
                       // Mode 1 is EDITOR & EXPORT and mode 0 is AI BUILDER. The two buttons act
                       // as a pair, so one must go off when the other comes on.
                       EXPECT_EQ (r.editor->getExtractorPanel()->mode, 1);
                       EXPECT_TRUE (r.editor->getExtractorEditorExportButton().getToggleState());
                       EXPECT_FALSE (r.editor->getExtractorAiBuilderButton().getToggleState());
                   } });
    t.push_back ({ Screen::extractor, "AI BUILDER mode", "click after EDITOR & EXPORT",
                   [] (Editor& e) { return &e.getExtractorAiBuilderButton(); },
                   [] (Rig& r)
                   {
                       // Switches away first, so that the click on AI BUILDER has to change the
                       // mode and does not pass on the one already chosen.
                       r.click (r.editor->getExtractorEditorExportButton());
                       r.click (r.editor->getExtractorAiBuilderButton());
                       pump (50);
                   },
                   [] (Rig& r)
                   {
                       EXPECT_EQ (r.editor->getExtractorPanel()->mode, 0);
                       EXPECT_TRUE (r.editor->getExtractorAiBuilderButton().getToggleState());
                   } });
    for (int i = 0; i < 4; ++i)
        t.push_back ({ Screen::summary, "stem pan", "drag", [i] (Editor& e) { return &e.getStemStrip().panKnob (i); },
                       [i] (Rig& r)
                       { r.editor->getStemStrip().panKnob (i).setValue (-0.5, juce::sendNotificationSync); },
                       [i] (Rig& r)
                       {
                           EXPECT_FLOAT_EQ (r.processor.getStemPan (i), -0.5f);
                           // The other three stems must still be in the centre, which catches a
                           // knob that is wired to more than its own stem.
                           for (int other = 0; other < 4; ++other)
                           {
                               if (other != i)
                               {
                                   EXPECT_FLOAT_EQ (r.processor.getStemPan (other), 0.0f);
                               }
                           }
                       } });
    return t;
}

// Lists what each menu id brings about. The rows have no act of their own: the test hands the id
// to the handler of the menu, so no popup has to be opened and no click placed on it. The last
// test reads the same list to find enabled items that nobody checks.
std::vector<MenuRow> EditorEffectTableWindow::menuRows()
{
    using M = EditorMenus::FileIds;
    using H = EditorMenus::HelpIds;
    using L = LibraryMenuCommand;
    // chooser and box turn a title into a check, for items whose effect is a file chooser or a
    // message box. The pointer they capture stays valid because the titles are string literals,
    // which live as long as the program.
    const auto chooser = [] (const char* title) { return [title] (Rig& r) { EXPECT_EQ (r.lastChooser(), title); }; };
    const auto box = [] (const char* title) { return [title] (Rig& r) { EXPECT_EQ (r.lastBoxTitle(), title); }; };
    return {
        { "File", M::newSession, Screen::loaded,
          [] (Rig& r) { EXPECT_EQ (r.editor->getModel().getScreen(), EditorScreen::drop); } },
        { "File", M::importAudio, Screen::drop, chooser ("Select an Audio File...") },
        { "File", M::save, Screen::summary, [] (Rig& r) { EXPECT_TRUE (analysisOf (r).hasProperty ("user_bpm")); } },
        { "File", M::revealFolder, Screen::summary,
          [] (Rig& r) { EXPECT_EQ (r.fakes.revealer.revealed.getLast(), r.fixture->folder()); } },
        { "File", M::resetAll, Screen::summary, box ("Reset All Changes?") },
        { "File", M::exportStemMix, Screen::summary, [] (Rig& r) { EXPECT_FALSE (r.lastChooser().isEmpty()); } },
        { "File", M::exportDrumStems, Screen::summary, [] (Rig& r) { EXPECT_FALSE (r.lastChooser().isEmpty()); } },
        { "File", M::exportDrumKit, Screen::summary, [] (Rig& r) { EXPECT_FALSE (r.lastChooser().isEmpty()); } },
        { "File", M::exportDrumMidi, Screen::summary, [] (Rig& r) { EXPECT_FALSE (r.lastChooser().isEmpty()); } },
        { "File", M::exportPatternMidi, Screen::summary, chooser ("Select Folder to Save MIDI Patterns...") },
        { "Help", H::quickStart, Screen::drop,
          [] (Rig& r) { EXPECT_TRUE (r.editor->getOverlays().isVisible (OverlayId::quickStart)); } },
        { "Help", H::userManual, Screen::drop, [] (Rig& r) { EXPECT_EQ (r.fakes.urls.opened.size(), 1); } },
        { "Help", H::videoTutorials, Screen::drop, [] (Rig& r) { EXPECT_EQ (r.fakes.urls.opened.size(), 1); } },
        { "Help", H::whatsNew, Screen::drop,
          [] (Rig& r) { EXPECT_TRUE (r.editor->getOverlays().isVisible (OverlayId::whatsNew)); } },
        { "Help", H::checkUpdates, Screen::drop,
          [] (Rig& r)
          {
              // The result may come well after the short pump of the test, so wait up to 10 s for
              // a box. If none comes, the title is empty and the comparison fails.
              waitFor ([&] { return ! r.fakes.dialogs.shown.empty(); }, 10000);
              EXPECT_EQ (r.lastBoxTitle(), "ZORVEL Updates");
          } },
        { "Help", H::support, Screen::drop, [] (Rig& r) { EXPECT_EQ (r.fakes.urls.opened.size(), 1); } },
        { "Help", H::copyDiagnostics, Screen::drop,
          [] (Rig& r) { EXPECT_TRUE (r.fakes.clipboard.content.contains ("ZORVEL")); } },
        { "Help", H::openAppData, Screen::drop, [] (Rig& r) { EXPECT_FALSE (r.fakes.revealer.revealed.isEmpty()); } },
        { "Library", (int) L::rescan, Screen::drop,
          [] (Rig& r) { EXPECT_TRUE (r.editor->getWelcomePage().fullMixesTable().isVisible()); } },
        { "Library", (int) L::openLibrary, Screen::drop,
          [] (Rig& r) { EXPECT_EQ (r.fakes.revealer.revealed.getLast(), r.library); } },
        { "Library", (int) L::changeFolder, Screen::drop, chooser ("Choose Custom ZORVEL Library Folder...") },
        { "Library", (int) L::resetFolder, Screen::drop, box ("Default Folder Restored") },
        { "Library", (int) L::storageSize, Screen::drop,
          [] (Rig& r)
          {
              // Waits like the update check. The text depends on what the library holds, so just
              // the box itself is expected.
              waitFor ([&] { return ! r.fakes.dialogs.shown.empty(); }, 10000);
              EXPECT_NE (r.lastBox(), nullptr);
          } },
        { "Library", (int) L::openFullMixes, Screen::drop,
          [] (Rig& r) { EXPECT_EQ (r.fakes.revealer.revealed.getLast(), r.library.getChildFile ("Full_Mixes")); } },
        { "Library", (int) L::openIsolatedDrums, Screen::drop,
          [] (Rig& r) { EXPECT_EQ (r.fakes.revealer.revealed.getLast(), r.library.getChildFile ("Isolated_Drums")); } },
        { "Library", (int) L::openMetronome, Screen::drop,
          [] (Rig& r) { EXPECT_EQ (r.fakes.revealer.revealed.getLast(), r.library.getChildFile ("Metronome")); } },
        { "Library", (int) L::highClick, Screen::drop,
          [] (Rig& r) { EXPECT_TRUE (r.lastChooser().contains ("High Click")); } },
        { "Library", (int) L::lowClick, Screen::drop,
          [] (Rig& r) { EXPECT_TRUE (r.lastChooser().contains ("Low Click")); } },
    };
}

// A control the user can operate: a button, slider, combo box or editable text.
bool isControl (juce::Component& c)
{
    // Goes by base class, so derived buttons and sliders count as well. Areas that handle the
    // mouse without one of these bases are outside the walk and rest on their own rows.
    return dynamic_cast<juce::Button*> (&c) != nullptr || dynamic_cast<juce::Slider*> (&c) != nullptr
        || dynamic_cast<juce::ComboBox*> (&c) != nullptr || dynamic_cast<juce::TextEditor*> (&c) != nullptr;
}

// Goes up from c to just below root, since a hidden or disabled parent puts its children out of
// reach too. root itself is not asked, so the editor need not be shown in a window for its
// controls to count.
bool shownAndEnabled (juce::Component& c, juce::Component& root)
{
    for (auto* p = &c; p != nullptr && p != &root; p = p->getParentComponent())
        if (! p->isVisible() || ! p->isEnabled())
            return false;
    // A control that the layout has given no area cannot be clicked, even if its flags say that it
    // is visible.
    return c.getWidth() > 0 && c.getHeight() > 0;
}

// Appends the usable controls below c to out, each parent ahead of its children. root stays the
// same through the recursion, so that shownAndEnabled can check the whole chain up to the editor.
void collectControls (juce::Component& root, juce::Component& c, std::vector<juce::Component*>& out)
{
    for (auto* child : c.getChildren())
    {
        // A child that draws a control in a slot of the editor stands for its slot.
        if (isControl (*child) && shownAndEnabled (*child, root))
            out.push_back (child);
        // Goes into controls as well, so a button or text box inside a larger control is collected
        // too. The caller counts it as covered when a parent of it is named.
        collectControls (root, *child, out);
    }
}

// Builds the text for a failure message. Many components have no name, so the type, the text on a
// button and the parent are given as well. typeid looks at the object behind the reference and so
// yields the derived type, in the spelling of the compiler.
juce::String describe (juce::Component& c)
{
    juce::String text = typeid (c).name();
    if (auto* b = dynamic_cast<juce::Button*> (&c))
        text << " \"" << b->getButtonText() << "\"";
    text << " named \"" << c.getName() << "\"";
    if (auto* p = c.getParentComponent())
        text << " in " << typeid (*p).name() << " \"" << p->getName() << "\"";
    return text;
}
}

//==============================================================================
TEST_F (EditorEffectTableWindow, EveryRowHasItsEffect)
{
    // The table returned here is a temporary, which a range-for keeps alive until the loop ends.
    for (const auto& row : rows())
    {
        // Adds the row's screen, control and input to each failure raised below, including those
        // from inside its lambdas, whose own position does not say which pass of a loop made the
        // row.
        SCOPED_TRACE (juce::String (screenName (row.screen)) + ": " + row.control + " (" + row.input + ")");
        // A new editor and processor for each row, so that nothing left on a screen by one row can
        // help or hinder the next.
        auto r = rig (row.screen);
        if (row.prepare != nullptr)
            row.prepare (*r);
        if (row.find != nullptr)
        {
            auto* c = row.find (*r->editor);
            // This ASSERT stands in the test body, so a control that is not found ends the test,
            // and the rows behind it are not run.
            ASSERT_NE (c, nullptr);
            EXPECT_TRUE (c->isVisible() && c->isEnabled()) << "the control is not there to be used";
        }
        row.act (*r);
        // A popup menu has to be looked at straight away, since it may close while messages are
        // pumped. The input text therefore steers the test: a menu row whose text no longer begins
        // with these words would get the pump back.
        if (! juce::String (row.input).startsWith ("click to open"))
            pump (30);
        row.effect (*r);
    }
}

TEST_F (EditorEffectTableWindow, EveryMenuItemHasItsEffect)
{
    for (const auto& row : menuRows())
    {
        SCOPED_TRACE (juce::String (row.menu) + " menu id " + juce::String (row.id));
        auto r = rig (row.screen);
        const juce::String menu (row.menu);
        if (menu == "File")
        {
            const auto state = r->editor->fileMenuState();
            const auto entries = EditorMenus::fileMenu (state);   // the entry below points into it
            // The handler is called directly and goes past the menu, so a missing or greyed-out
            // item has to be caught here.
            const auto* entry = MenuEntry::findId (entries, row.id);
            ASSERT_NE (entry, nullptr);
            EXPECT_TRUE (entry->enabled);
            // Ready for items that ask first. One that shows no box leaves the answer in the
            // queue, which goes away with the rig.
            r->fakes.dialogs.queueAnswer (0);
            r->editor->handleFileMenuResult (row.id);
        }
        else if (menu == "Help")
        {
            r->editor->handleHelpMenuResult (row.id);
        }
        else
        {
            r->editor->getLibraryMenuActions().handleLibraryMenuResult (row.id);
        }
        // Longer than the pump of a control row. Items that take more time than this wait in their
        // own effect.
        pump (80);
        row.effect (*r);
    }
}

TEST_F (EditorEffectTableWindow, NoVisibleControlOrMenuItemIsWithoutARow)
{
    // One table serves the six screens: find takes the editor as an argument, so its rows are tied
    // to no rig.
    const auto table = rows();
    for (auto screen :
         { Screen::drop, Screen::loaded, Screen::modeChosen, Screen::summary, Screen::drumEditor, Screen::extractor })
    {
        SCOPED_TRACE (screenName (screen));
        auto r = rig (screen);
        auto& e = *r->editor;
        // Holds pointers into the editor of this rig, so it must be filled again for each screen
        // and not outlive the rig.
        std::set<juce::Component*> named;
        // Rows of other screens are asked too, because a control such as a header button shows on
        // several screens and needs just one row. So find has to work on an editor in whichever of
        // these screens, also where its control is hidden.
        for (const auto& row : table)
        {
            if (row.find == nullptr)
                continue;
            // Null is passed over here, although the same answer fails the test that runs the
            // rows: a screen may lack the control, but a row run on its own screen may not.
            if (auto* c = row.find (e))
                named.insert (c);
        }
        // Adds the controls whose rows are kept with the panels, so that they count as named like
        // those of the table above.
        addPanelRowControls (e, named);

        std::vector<juce::Component*> shown;
        collectControls (e, e, shown);
        for (auto* c : shown)
        {
            // A widget drawing inside a named slot stands for the slot.
            bool covered = false;
            // Starts with the control itself and climbs to its parents, stopping below the editor.
            // The editor holds them all, so letting it count would cover any control.
            for (auto* p = c; p != nullptr && p != &e && ! covered; p = p->getParentComponent())
                covered = named.count (p) > 0;
            EXPECT_TRUE (covered) << "no row names " << describe (*c);
        }
    }

    // Every enabled item of the File, Help and Library menus has a row.
    const auto ids = menuRows();
    // Compares the menu along with the id, because the ids of the three menus come from separate
    // enums and the same number may turn up in more than one.
    const auto hasRow = [&] (const char* menu, int id)
    {
        for (const auto& m : ids)
            if (juce::String (m.menu) == menu && m.id == id)
                return true;
        return false;
    };
    // A std::function, because the lambda has to call itself for submenus and could not name a
    // variable whose type is still being deduced.
    std::function<void (const std::vector<MenuEntry>&, const char*)> walk =
        [&] (const std::vector<MenuEntry>& entries, const char* menu)
    {
        // Ids from firstRecent upward are passed over, as are disabled items and entries that are
        // neither an item nor a submenu. Items of a submenu are looked up under the name of the
        // menu they hang from.
        for (const auto& entry : entries)
        {
            if (entry.kind == MenuEntry::Kind::submenu)
            {
                walk (entry.children, menu);
            }
            else if (entry.kind == MenuEntry::Kind::item && entry.enabled && entry.id < EditorMenus::firstRecent)
            {
                EXPECT_TRUE (hasRow (menu, entry.id)) << menu << " menu item \"" << entry.text << "\" has no row";
            }
        }
    };
    // A track is open on this screen, so items that need one are enabled and therefore have to
    // have a row. On the drop screen they could be skipped as disabled.
    auto r = rig (Screen::summary);
    auto state = r->editor->fileMenuState();
    walk (EditorMenus::fileMenu (state), "File");
    walk (EditorMenus::helpMenu(), "Help");
    // Library entries have a type of their own, which walk does not take, so the same test for an
    // enabled item is made in a loop here.
    for (const auto& entry : r->editor->getLibraryMenuActions().entries())
    {
        if (entry.kind == LibraryMenuEntry::Kind::item && entry.enabled)
        {
            EXPECT_TRUE (hasRow ("Library", entry.id)) << "Library menu item \"" << entry.text << "\" has no row";
        }
    }
}
