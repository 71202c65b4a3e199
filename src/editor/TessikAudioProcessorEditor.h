#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "editor/EditorControlStates.h"
#include "editor/actions/DeviceActions.h"
#include "editor/actions/EditorLibraryActions.h"
#include "editor/actions/EditorNavigationActions.h"
#include "editor/actions/EditorOverlayActions.h"
#include "editor/actions/EditorPatternSummaryHost.h"
#include "editor/actions/ExportActions.h"
#include "editor/actions/SessionActions.h"
#include "editor/actions/SummaryActions.h"
#include "editor/actions/TempoActions.h"
#include "editor/actions/TransportActions.h"
#include "editor/pages/StemStrip.h"
#include "editor/pages/TransportBar.h"
#include "editor/EditorLayout.h"
#include "editor/pages/SummaryPage.h"
#include "editor/EditorModel.h"
#include "editor/EditorTimerMath.h"
#include "editor/WelcomeFrames.h"
#include "editor/pages/HeaderBar.h"
#include "editor/pages/WelcomePage.h"
#include "editor/paint/EditorSurface.h"
#include "editor/timeline/OverviewBar.h"
#include "editor/services/EditorServices.h"
#include "editor/services/JuceEditorServices.h"
#include "drumeditor/ui/DrumEditorComponent.h"   // drum workspace
#include "drumeditor/PatternSummaryModel.h"      // drum workspace
#include "core/TrackAnalysis.h"                  // drum workspace
#include "engine/UserEdits.h"                    // drum workspace
#include "library/ui/DrumMidiExporter.h"         // drum workspace
#include "editor/timeline/SecondsRuler.h"        // drum workspace
#include "editor/timeline/TimelineRuler.h"       // drum workspace
#include "engine/SessionKeys.h"
#include "engine/SessionStateClient.h"
#include "engine/TessikAudioProcessor.h"
#include "engine/TrackFolder.h"
#include "editor/TrackOpeningIndicator.h"
#include "cloud/UpdateCheck.h"
#include "editor/commands/DiagnosticsText.h"
#include "editor/commands/EditorMenus.h"
#include "editor/commands/SampleRateNoticeFlow.h"
#include "editor/commands/SessionCommands.h"
#include "editor/overlays/DynamicBpmDebugWindow.h"
#include "editor/overlays/OverlayHost.h"
#include "editor/overlays/TempoTapperLauncher.h"
#include "engine/TempoControls.h"
#include "core/TrackAnalysis.h"
#include "library/ui/LibraryBrowser.h"
#include "library/ui/LibraryMenuActions.h"
#include "lookandfeel/CustomMenuLF.h"
#include "lookandfeel/DiamondLabelLF.h"
#include "lookandfeel/widgets/LedDisplayBox.h"
#include "drumeditor/ui/HorizontalMeter.h"
#include "drumeditor/ui/VolumeMeter.h"
#include "lookandfeel/MediaButtonStyleLF.h"
#include "lookandfeel/TimeSigComboLF.h"
#include "lookandfeel/widgets/FlStyleBpmBox.h"
#include "lookandfeel/widgets/MediaButton.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>
// The track, road and session block.
#include "core/TrackAnalysis.h"
#include "engine/UserEdits.h"
#include "cloud/AnalysisSession.h"
#include "drumeditor/ui/DrumEditorComponent.h"
#include "extractor/ui/SampleExtractorComponent.h"
#include "extractor/ui/SampleExtractorController.h"
#include "library/ui/SampleExporter.h"

struct PreparedTrack;

// The main window of the program: the processor's editor in the plug-in, the content of
// the standalone window in the application. Its implementation is split by concern:
//   TessikAudioProcessorEditor.cpp  construction
//   EditorTeardown.cpp              destruction
//   EditorResized.cpp               applying the layout
//   EditorViewStates.cpp            updateControlsForState and the control-state table
//   EditorTimer.cpp                 the 60 Hz tick and the thumbnails' change messages
//   EditorTransport.cpp             transport, tabs, stem mixer and the region audition
//   EditorEngineState.cpp           what the processor plays, as the editor reads and shows it
//   EditorSession.cpp               the session text and the quit prompt
//   EditorPaint.cpp                 paint (the painter over a plain paint state)
//   EditorInput.cpp                 mouse, keyboard, file drop and the audio-file chooser
//   EditorNavigation.cpp            the visible time window, the overview bar and tab views
// The editor is the shell: it owns the model, the pages and panels, and the typed actions
// (actions/) the pages call; every data member is private, and tests reach the editor
// through the model, the pages and the accessors below.
class TessikAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::FileDragAndDropTarget,
                                   public juce::DragAndDropContainer,
                                   public juce::Timer,
                                   public juce::ChangeListener,
                                   public SessionStateClient
{
private:
    // The session as the editor shows it (screen, tab, track, analysis, edits, timeline view);
    // first of the data members, so everything else may hold on to it.
    EditorModel model;

public:
    EditorModel& getModel() noexcept { return model; }
    const EditorModel& getModel() const noexcept { return model; }
    // The services the editor runs on (clock, dialogs, files, urls, ticker ...).
    EditorServices& getServices() noexcept { return services; }
    SessionCommands& getSessionCommands() noexcept { return *sessionCommands; }

    // The editor the processor creates: the program's real services.
    explicit TessikAudioProcessorEditor (TessikAudioProcessor& processor);
    // The same with services supplied by the caller (tests hand fakes).
    TessikAudioProcessorEditor (TessikAudioProcessor& processor, EditorServices services);
    ~TessikAudioProcessorEditor() override;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override {}
    void resized() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;

    // Paint, input and navigation (EditorPaint.cpp, EditorInput.cpp, EditorNavigation.cpp).
    EditorPaintState paintState();
    // The part of the paint state that the moving parts depend on (cheap, for every frame).
    EditorPaintState animationState() const;
    // Asks for a repaint of each moving part that changed since the previous frame.
    void repaintMovingParts();
    void repaintTitleSparkles();
    // The children keep images of their drawing (from the constructor).
    void cacheStillChildren();
    // The panels that follow the frame ticker (from the constructor; undone by the destructor).
    void subscribeToFrames();
    void unsubscribeFromFrames();

private:
    std::vector<int> frameListeners;

public:
    EditorInputRules::WaveformPressInput waveformPressAt (juce::Point<float> position) const;
    void openAudioFileChooser();
    void importChosenAudioFile (const juce::File& file);
    void setVisibleRange (double start, double end);
    void updateOverviewBar();
    void centreViewOnTime (double t);
    void seekAndFollow (double t);
    void wireSurface();

    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // SessionStateClient: the session text of the processor.
    void saveAppState() override;
    void restoreAppState() override;

    //==============================================================================
    // View states.
    void updateControlsForState();
    static void applyButtonColour (juce::Button& button, juce::Colour colour);
    ControlStateInput controlStateInput() const;
    EditorLayoutInput layoutInput() const;
    const EditorLayout& currentLayout() const noexcept { return layout; }
    TransportBar& getTransportBar() noexcept { return *transportBar; }
    const TransportBar& getTransportBar() const noexcept { return *transportBar; }
    StemStrip& getStemStrip() noexcept { return *stemStrip; }
    const StemStrip& getStemStrip() const noexcept { return *stemStrip; }
    void markUnsavedEdits();

    // What the processor plays, read from it (whoever started or stopped it).
    bool isTransportPlaying() const;
    bool isPatternPlayerRunning() const;   // the summary's MIDI pattern preview
    int patternPlayerStep() const;         // its step, -1 while it is stopped
    double patternPlayerPhase() const;     // how far into that step, 0..1
    // The metronome as the user set it (an audition silences it and keeps the setting).
    bool isMetronomeOn() const;
    void setMetronomeOn (bool on);

    // Transport, tabs and the stem mixer (the handlers of the controls).
    void chooseAudioType (const juce::String& type);
    void playPressed();
    void stopPressed();
    void loopPressed();
    void metronomePressed();
    void selectTab (EditorTab tab);
    void selectSubTab (DrumSubTab subTab);
    void stemMixerChanged();
    void pushStemMixerToProcessor();

    // The sample extractor's audition of one drum channel over a time range: drum mode on,
    // metronome off, stems silent, the channel's gate open and soloed.
    void startRegionAudition (double start, double end, int channel);
    // Ends a running audition and restores the whole mix. Every path that ends an audition
    // (its own end, a tab change, stop, teardown) comes through here.
    void endRegionAudition();
    bool isRegionAuditionActive() const noexcept { return regionPreview.active; }

    // The first stem's length in seconds (thumbnail, else the processor's source), 0 when none.
    double trackLength() const;

    // The unsaved-changes prompt before quitting: exactly one of the two callbacks runs, on
    // the message thread, now or after the answer.
    void confirmQuit (std::function<void()> onConfirmed, std::function<void()> onCancelled);

    // Takes the look-and-feel away from every component below root, deepest first, so no
    // child is left pointing at a look-and-feel that dies before it.

    // Number of editors alive in the process (lifecycle checks).
    static int liveInstanceCount() noexcept { return liveInstances.load(); }

    // The panels of the drum workspace and the sample extractor (the extractor's exist while
    // it is wired: from the constructor to the destructor).
    DrumEditorComponent& getDrumEditor() noexcept { return drumEditor; }
    const DrumEditorComponent& getDrumEditor() const noexcept { return drumEditor; }
    PatternSummaryModel& getPatternSummary() noexcept { return patternSummary; }
    DrumMidiExporter* getDrumMidiExporter() noexcept { return drumMidiExporter.get(); }
    OverviewBar& getDrumOverviewBar() noexcept { return drumOverviewBar; }
    SecondsRuler& getDrumSecondsRuler() noexcept { return drumSecondsRuler; }
    TimelineRuler& getDrumTimelineRuler() noexcept { return drumTimelineRuler; }
    SampleExtractorComponent* getExtractorPanel() noexcept { return extractorPanel.get(); }
    SampleExtractorController* getExtractorController() noexcept { return extractorController.get(); }
    SampleExporter* getSampleExporter() noexcept { return sampleExporter.get(); }

    //==============================================================================
    // Saves the song's edits into its track folder (Ctrl+S, File > Save, the prompts); returns
    // whether they were saved.
    bool saveSong();
    // An analysis error: the native alert with its code, then the error overlay.
    void showAnalysisError (const juce::String& code, const juce::String& title, const juce::String& message);
    // A sample-rate change seen by the tick: the standalone's device window closes and the
    // overlay shows the change.
    void showSampleRateChange (double previousRate, double newRate);
    // Each tab keeps its own view (the window and the extractor's hit): saved when it is
    // left, restored when it is shown again (restoreTabView returns false when the tab has no
    // saved view yet).
    void saveTabView (EditorTab tab);
    bool restoreTabView (EditorTab tab);

    //==============================================================================
    // Track loading, the analysis road, the sample extractor's wiring and the session's
    // edits: EditorTrackLoading.cpp, EditorAnalysis.cpp, EditorExtractorWiring.cpp and
    // EditorAppState.cpp.
    // Opens a track folder of the library as the current session (false: a box said why and
    // nothing changed). withUserEdits: also apply the edits stored in its analysis file.
    // reuseEngineAudio: the processor already holds this folder's audio (a warm restore), so
    // the views are rebuilt from the file without decoding the audio again.
    bool loadTrackFolder (const juce::File& trackFolder, bool withUserEdits = true, bool reuseEngineAudio = false);
    // The same with the decoding and the thumbnails on a worker: the window answers and shows
    // that a track is opening until the result is applied here. A later open, or a load above,
    // replaces one still running, whose result is then dropped; a failed open changes nothing
    // and shows the same box.
    void openTrackFolder (const juce::File& trackFolder, bool withUserEdits = true);
    bool isOpeningTrack() const noexcept;
    TrackOpeningIndicator* getTrackOpeningIndicator() noexcept { return trackOpeningIndicator.get(); }
    // The drum editor's lanes from the analysis: thumbnails, hits, envelopes and the gates
    // of a fresh track.
    void fillDrumEditorLanes();

    void startAnalysis();
    void launchAnalysisJob();
    // Ends the analysis with this error, back on the mode-chosen screen, and shows it.
    void reportAnalysisError (const AnalysisError& error);
    // Ends a running analysis without a report; the session stays as it was before it.
    void cancelAnalysis();
    // The timer's share of the road: polling and its time limit.
    void tickAnalysis();
    bool isAnalysisRunning() const noexcept;
    // The progress the running analysis reported (-1 when none runs or it failed).
    float reportedAnalysisProgress() const noexcept;
    void applyAnalysisResult (const juce::File& trackFolder, const juce::String& songName);

    juce::File libraryRoot() const;
    // The user's edits of the loaded track, as the analysis file and the session keep them.
    UserEdits gatherUserEdits() const;
    void applyUserEditsObject (const juce::var& editsObject, bool applyCustomSamples);
    // Writes the edits into the track's analysis file; a failure shows "Save Failed".
    bool saveUserEdits();

    // The analysis service every road talks to: upload ticket, status, download, the update
    // and news check and the settings' connection test. The build's address or
    // ZORVEL_SERVICE_URL, with the token of the environment; tests point it at their own.
    const ServiceConfig& getServiceConfig() const noexcept { return service; }
    void setServiceConfig (const ServiceConfig& config) { service = config; }

    // The running (or last) analysis, null before the first; a caller may hand in one of its
    // own, which the window then shows and polls as if it had started it.
    AnalysisSession* getAnalysisSession() noexcept { return analysisSession.get(); }
    void adoptAnalysisSession (std::unique_ptr<AnalysisSession> session) { analysisSession = std::move (session); }
    // The progress bar's value, easing towards what the session reports.
    float getDisplayedProgress() const noexcept { return displayedProgress; }
    void setDisplayedProgress (float progress) noexcept { displayedProgress = progress; }
    // The copy of the chosen file that the upload reads (empty when none is kept); it is
    // deleted when the analysis ends, unless it is the user's own file.
    const juce::File& getTempUploadFile() const noexcept { return tempUploadFile; }
    void setTempUploadFile (const juce::File& file) { tempUploadFile = file; }

private:
    ServiceConfig service;
    std::unique_ptr<AnalysisSession> analysisSession;
    // Analysis job: what the session reports is read from it; the bar eases towards it.
    float displayedProgress = 0.0f;
    double analysisStartMs = 0.0;
    juce::File tempUploadFile;

    GenerationTokenPtr editorToken = std::make_shared<GenerationToken>();   // weak reference of posted work

    std::unique_ptr<SampleExtractorComponent> extractorPanel;
    std::unique_ptr<SampleExtractorController> extractorController;
    std::unique_ptr<SampleExporter> sampleExporter;   // the extractor's hit exports

    // The extractor's timeline gestures on the editor's view: the ruler drag in progress,
    // and where the panel last asked for the overview bar (over its timeline; empty until
    // it has asked), in the editor's coordinates.
    ViewNavigation::RulerDrag extractorRulerDrag;
    juce::Rectangle<int> extractorOverviewArea;

public:
    bool isExtractorTimelineShown() const;   // the "SAMPLE EXTRACTOR" tab in its full form
    // The instrument of the extractor's selected pad (the one whose waveform and length the
    // Best Samples box shows); summaryInstrument while no pad with a sample is selected.
    juce::String bestSamplesInstrument() const;
    void placeOverviewOnExtractor (juce::Rectangle<int> area);
    void zoomExtractorTimeline (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel,
                                juce::Rectangle<int> area);
    void dragExtractorTimeline (int phase, float deltaX, const juce::MouseEvent& e, juce::Rectangle<int> area);

    void wireTrackRoad();     // constructor
    void unwireTrackRoad();   // destructor, before anything else goes
    void layoutTrackRoad();   // resized
    void wireExtractor();
    void unwireExtractor();
    void wireDrumEditor();
    void unwireDrumEditor();
    // End of the track, road and session block.

    //==============================================================================
private:
    // The program's default look-and-feel and fonts, installed while any editor is open;
    // first of all members, so it outlives every child that draws with it.
    LookAndFeelHolder lookAndFeelHolder;

    // State (message thread).
    TessikAudioProcessor& audioProcessor;
    std::unique_ptr<JuceEditorServices> ownServices;   // only when the editor made its own
    EditorServices services;

    juce::Button* activePlayButton = nullptr;

    struct RegionPreview
    {
        bool active = false;
        int channel = -1;
        double regionEnd = 0.0, returnPosition = 0.0;
        bool metronomeOn = false;   // the user's metronome, silent while the audition plays
    };
    RegionPreview regionPreview;

    // Animation and meters.
    float ambientTime = 0.0f, analysisEnergy = 0.0f;

public:
    // Moves the background's clock on, as that much time at the window's frame rate would.
    void advanceAmbientTime (float seconds) noexcept { ambientTime += seconds; }

private:
    EditorTimerMath::OutputMeterState outputMeterState;
    std::array<float, 4> stemMeterLevel{}, stemMeterPhase{};
    double previousBrowseTick = 0.0, previousCardTick = 0.0;

    int appliedRestoreCount = 0;   // sessions applied by this editor

    //==============================================================================
    // Children.
    DrumEditorComponent drumEditor;   // the drum editor (EditorDrumWorkspace.cpp)
    juce::TextButton extractorAiBuilderButton{ "AI BUILDER" }, extractorEditorExportButton{ "EDITOR & EXPORT" };
    OverviewBar overviewBar;
    juce::TooltipWindow tooltipWindow{ this, 700 };

public:
    // Sessions this editor has applied (restoreAppState, once per new session text).
    int restoredSessionCount() const noexcept { return appliedRestoreCount; }
    // The compact extractor's two tab buttons, the waveform's overview bar and the tooltips.
    juce::TextButton& getExtractorAiBuilderButton() noexcept { return extractorAiBuilderButton; }
    juce::TextButton& getExtractorEditorExportButton() noexcept { return extractorEditorExportButton; }
    OverviewBar& getOverviewBar() noexcept { return overviewBar; }
    juce::TooltipWindow& getTooltipWindow() noexcept { return tooltipWindow; }

    //==============================================================================
    // Drum workspace: the drum editor, its nine lanes and the AI SUMMARY pattern page bound
    // to the engine and to the session (EditorDrumWorkspace.cpp).
    void wireDrumWorkspace();     // once, from the constructor
    void layoutDrumWorkspace();   // every layout pass
    void drumWorkspaceTick();     // every frame
    // Fills the lanes, tempo, waveforms and patterns from `analysis` after a track load.
    void loadDrumEditorFromAnalysis();
    // Puts saved lane controls and hits back into the lanes (hits through replaceHits).
    void restoreDrumEditorLanes (const UserEdits& edits);
    void commitLaneHitsToAnalysis();
    void pushLaneMuteSoloToProcessor();
    void receiveArchetypePatterns (const std::vector<ArchetypePattern>& patterns);
    bool exportAllChannelsMidi (bool drag, bool oneFile);
    bool exportChannelMidi (int laneIndex, bool drag);
    void refreshSummaryPage();

private:
    EditorPatternSummaryHost patternSummaryHost{ *this };   // before the model, which holds it
    PatternSummaryModel patternSummary{ patternSummaryHost };
    std::unique_ptr<DrumMidiExporter> drumMidiExporter;
    // The three strips in the drum editor's timeline band: its overview, clock time and bars.
    OverviewBar drumOverviewBar;
    SecondsRuler drumSecondsRuler;
    TimelineRuler drumTimelineRuler;

    // The drum editor's loop (its range) and playhead, which the transport follows on the
    // EDITOR & EXPORT tab.
    juce::Range<double> drumEditorLoop() const;
    void setDrumEditorPlayhead (double seconds);

public:
    // End of the drum workspace block.
    //==============================================================================

    //==============================================================================
    // Audio views.
private:
    juce::AudioFormatManager formatManager;
    juce::AudioThumbnailCache thumbnailCache{ 20 };

    std::vector<std::unique_ptr<juce::AudioThumbnail>> stemThumbnails, drumThumbnails;

    // Artwork.
    std::unique_ptr<juce::Drawable> bellIcon, trashIcon, logoDrawable;
    WelcomeFrames welcomeFrames;
    EditorSurface surface;

public:
    // The overviews of the four stems and of the nine drum channels (empty before a track).
    const std::vector<std::unique_ptr<juce::AudioThumbnail>>& getStemThumbnails() const noexcept
    {
        return stemThumbnails;
    }
    const std::vector<std::unique_ptr<juce::AudioThumbnail>>& getDrumThumbnails() const noexcept
    {
        return drumThumbnails;
    }
    const WelcomeFrames& getWelcomeFrames() const noexcept { return welcomeFrames; }
    // What the editor paints itself: the painter, the waveform overview and the pointer's state.
    EditorSurface& getSurface() noexcept { return surface; }

    //==============================================================================
    // Wiring: the callbacks of the header, tabs, transport, summary page, library and
    // overlays, the menus and prompts, and the tempo handlers (EditorWiring.cpp,
    // EditorMenusWiring.cpp, EditorTempo.cpp). Built by wireEditorCallbacks.
    void wireEditorCallbacks();
    void layoutWiredChildren();   // every layout pass
    void wiredTimerTick();        // every frame

    // Menu bar: each menu drops below the button that opened it.
    void showFileMenu (juce::Component& anchor);
    void showHelpMenu (juce::Component& anchor);
    void showLibraryMenu (juce::Component& anchor);
    void handleFileMenuResult (int id);   // against shownRecentTracks
    void handleHelpMenuResult (int id);
    void openSettingsPage();
    void openAboutPage();
    FileMenuState fileMenuState() const;
    // The File menu's state as it is shown now: its recent entries are the ones a later
    // handleFileMenuResult opens, whatever the recent file says by then.
    FileMenuState takeFileMenuState();

private:
    juce::Array<juce::File> shownRecentTracks;                            // what the File menu last listed
    CustomMenuLF& menuLook = LookAndFeelHolder::shared<CustomMenuLF>();   // the look of the three popup menus

public:
    // Session commands.
    void runAfterUnsavedCheck (std::function<void()> action);
    void resetSession();
    void resetAllChanges();
    void openLibraryTrack (const juce::File& trackFolder);
    void refreshLibrary (bool fullRescan);
    // After the library root changed: the tables re-read, the clicks reload, a box says where.
    void libraryRootChanged (const juce::String& title, const juce::String& message);
    void copyDiagnosticsToClipboard();
    HostEnvironment hostEnvironment() const;
    void updateSettingsAudioInfo();

private:
    int settingsAudioTicks = 0;   // frames since the settings' audio line was refreshed

public:
    void updateAboutInfo();
    void applyWindowSize (int width, int height);

    // Tempo controls.
    TempoControls tempoControlsFromEditor() const;
    void takeTempoControls (const TempoControls& t);
    double tempoBoxValue() const;
    void setTempoBoxValue (double bpm, bool notify);
    void applyEditedBpm();
    void matchPressed();
    void dynamicGridToggled (bool on);
    void setDynamicGridMode (bool on, bool rebuild);
    void resetGridPressed();
    void tappedTempo (double bpm);
    void showTempoTapper (juce::Component& anchor);
    void bpmDebugToggled (bool open);
    void chooseCustomClickFile (bool isHigh);
    void importCustomClick (bool isHigh, const juce::File& chosen);

    // The song's beat grid from the tempo, the anchor, the corrections and the mode: the
    // beat lists, the measures, the tempo read-out, the metronome and the debug window.
    void rebuildBeatGrid();
    // While a bar line is dragged the grid moves by the shift without a rebuild: the metronome
    // clicks on the moved beats and an open tempo window lists the moved measures.
    void showGridShift (double shift);

private:
    bool bpmSyncing = false;   // while the "Match" handler writes the box

    UpdateInfo storedUpdateInfo;

public:
    // What the last update check found.
    const UpdateInfo& getUpdateInfo() const noexcept { return storedUpdateInfo; }

private:
    // The actions of the panels, one interface per concern, each implemented once in actions/.
    std::unique_ptr<SessionActions> sessionActions;
    std::unique_ptr<TempoActions> tempoActions;
    std::unique_ptr<ExportActions> exportActions;
    std::unique_ptr<DeviceActions> deviceActions;
    std::unique_ptr<TransportActions> transportActions;

    std::unique_ptr<OverlayHost> overlays;
    std::unique_ptr<SessionCommands> sessionCommands;
    std::unique_ptr<SampleRateNoticeFlow> sampleRateFlow;
    std::unique_ptr<TempoTapperLauncher> tempoTapper;
    std::unique_ptr<LibraryMenuActions> libraryMenuActions;
    std::unique_ptr<DynamicBpmDebugWindow> bpmDebugWindow;

public:
    // The overlays (settings, about, errors, the news flyout ...), the tempo tapper, the
    // Library menu's commands and the tempo debug window; each lives as long as the editor.
    OverlayHost& getOverlays() noexcept { return *overlays; }
    TempoTapperLauncher& getTempoTapper() noexcept { return *tempoTapper; }
    LibraryMenuActions& getLibraryMenuActions() noexcept { return *libraryMenuActions; }
    DynamicBpmDebugWindow& getBpmDebugWindow() noexcept { return *bpmDebugWindow; }

    // Fetches the update document on a worker; a silent check only fills the news flyout, a
    // requested one also offers the update or says that none is newer.
    void requestUpdateCheck (bool silent);
    void applyUpdateInfo (const UpdateInfo& info, bool silent);

    // The header and the welcome screens (menus, title, tabs; mode cards, library tables).
    HeaderBar& getHeaderBar() noexcept { return headerBar; }
    WelcomePage& getWelcomePage() noexcept { return welcomePage; }

    // What the settings page holds (its defaults until it exists), and the facts read from it.
    SettingsValues currentSettings() const;
    bool isStarfieldShown() const;
    int exportBitsPerSample() const;
    bool isDynamicGridTheDefault() const;

    // End of the wiring block.
    //==============================================================================

    // The AI SUMMARY tab's controls.
    SummaryPage& getSummaryPage() noexcept { return *summaryView; }

private:
    friend class EditorDeviceActions;
    friend class EditorExportActions;
    friend class EditorLibraryActions;
    friend class EditorNavigationActions;
    friend class EditorOverlayActions;
    friend class EditorPatternSummaryHost;
    friend class EditorSessionActions;
    friend class EditorSummaryActions;
    friend class EditorTempoActions;
    friend class EditorTransportActions;
    std::unique_ptr<SummaryActions> summaryActions;
    std::unique_ptr<SummaryPage> summaryView;
    // The sample extractor's versions of an instrument, its active version and the length
    // of its selected sample in milliseconds (EditorExtractorWiring.cpp).
    int sampleVersionCount (const juce::String& instrument) const;
    int activeSampleVersion() const;
    double selectedSampleLengthMs() const;

    class FlyoutDismissListener : public juce::MouseListener
    {
    public:
        explicit FlyoutDismissListener (TessikAudioProcessorEditor& e)
            : editor (e)
        {
        }
        void mouseDown (const juce::MouseEvent& event) override;

    private:
        TessikAudioProcessorEditor& editor;
    };

    void construct();
    void buildChildren();
    void applyControlStates (const EditorControlStates& states);
    void applyExtractorForm (bool compact, bool onExtractorTab);
    void applyStandaloneDefaultColours();
    SessionKeys currentSessionKeys() const;
    void applySessionKeys (const SessionKeys& keys);
    void restoreFullMix();
    // The overview bar's range (track length) and window (EditorNavigation.cpp).
    void setOverviewRange (double length, double start, double end);
    void showEngineState();   // every frame: Play and the metronome as the processor has them
    void followPlayback();
    void updateMeters();

    TessikAudioProcessorEditor (TessikAudioProcessor&, std::unique_ptr<JuceEditorServices>, const EditorServices*);

    // Opening a track on a worker (EditorTrackLoading.cpp).
    void cancelTrackOpen();
    void applyOpenedTrack (PreparedTrack& track, bool withUserEdits);
    void stopForTrackChange();
    void finishTrackLoad (const juce::File& trackFolder, const TrackFolder::Contents& contents, TrackEngine& engine,
                          bool withUserEdits, const PreparedTrack* prepared);
    GenerationTokenPtr trackOpenToken = std::make_shared<GenerationToken>();
    std::unique_ptr<TrackOpeningIndicator> trackOpeningIndicator;
    // The transport row and the stem strips (made once the actions they call exist).
    std::unique_ptr<TransportBar> transportBar;
    std::unique_ptr<StemStrip> stemStrip;

    EditorLayout layout;
    ControlStateInput lastControlInput;
    FlyoutDismissListener flyoutDismissListener{ *this };
    // A press anywhere in the window: closes the news flyout when it lies outside it, and
    // ends a library preview when it lies outside the tables.
    void handleWindowPress (const juce::MouseEvent& event);

    EditorNavigationActions navigationActions{ *this };
    EditorOverlayActions overlayActions{ *this };
    EditorLibraryActions libraryActions{ *this };
    HeaderBar headerBar{ navigationActions, overlayActions, services.clock };
    LibraryPreviewController::Player libraryPreviewPlayer();   // the tables' preview on the processor
    WelcomePage welcomePage{ services, navigationActions, libraryActions, libraryPreviewPlayer() };
    int timerCpuCounter = 0;
    static std::atomic<int> liveInstances;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessikAudioProcessorEditor)
};
