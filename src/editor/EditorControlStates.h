#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>

// Every control of the editor whose visibility, enablement or toggle state depends on the
// screen. Groups that always behave alike share one entry.
enum class EditorControl : int
{
    menuFile,
    menuSettings,
    menuLibrary,
    menuHelp,
    menuAbout,
    headerTitleLabel,
    titleLabel,
    infoLabel,
    modePromptLabel,
    browseFiles,
    fullMixCard,
    drumsOnlyCard,
    startAnalysis,
    libraryTables,
    play,
    stop,
    loop,
    metronome,
    metronomeSlider,
    tempoBox,
    bpmCaption,
    timeDisplay,
    timeCaption,
    outCaption,
    outputMeter,
    cpuCaption,
    cpuDisplay,
    dynamicGrid,
    resetGrid,
    bpmDebug,
    match,
    dynamicAverage,
    resetAll,
    reanalyze,
    tab0,
    tab1,
    tab2,
    subTab0,
    subTab1,
    // Summary page.
    patternsTitle,
    samplesTitle,
    patternPlay,
    midiMode,
    audioMode,
    prevPattern,
    nextPattern,
    patternInfo,
    jumpToEditor,
    patternDownload,
    patternDrag,
    summaryUndo,
    summaryRedo,
    jumpToExtractor,
    samplesDownload,
    samplesDrag,
    sampleUndo,
    sampleRedo,
    timeSignature,
    barPage1,
    barPage2,
    instrumentCaption,
    instrumentDisplay,
    lengthCaption,
    lengthDisplay,
    versionsCaption,
    version1,
    version2,
    version3,
    version4,
    summaryInstruments,
    stemStrip0,
    stemStrip1,
    stemStrip2,
    stemStrip3,
    // Workspaces.
    overviewBar,
    drumEditor,
    drumToolbar,
    drumResetEditor,
    drumSmartSnap,
    sampleExtractor,
    extractorModeButtons,
    count
};

constexpr int numEditorControls = static_cast<int> (EditorControl::count);

struct ControlState
{
    bool visible = false;
    bool enabled = true;
    int toggle = -1;      // -1 leave as it is, 0 off, 1 on
    float alpha = 1.0f;   // stem meters are dimmed where their stem does not exist

    bool operator== (const ControlState& o) const
    {
        return visible == o.visible && enabled == o.enabled && toggle == o.toggle && alpha == o.alpha;
    }
};

// The inputs of the table: the screen and the few values that some controls follow.
struct ControlStateInput
{
    int viewState = 0;
    int activeTab = 0;
    int activeSubTab = 0;
    bool drumsOnly = false;      // selectedAudioType is "DRUMS_ONLY"
    int timeSignatureId = 1;     // 1 "4/4", 2 "8/4"
    int activeVersion = 0;       // the extractor's active version 0..3
    int availableVersions = 4;   // versions of the summary instrument
};

// Visibility, enablement and toggles of every control for one screen. The editor applies
// it in one place; nothing else shows or hides these controls.
struct EditorControlStates
{
    std::array<ControlState, (size_t) numEditorControls> states{};
    // The sample extractor panel shows its compact form (on the summary page), else its full form.
    bool extractorCompact = false;

    const ControlState& operator[] (EditorControl c) const { return states[(size_t) c]; }
    ControlState& operator[] (EditorControl c) { return states[(size_t) c]; }

    static EditorControlStates compute (const ControlStateInput& input);
    static const char* name (EditorControl c);
};
