/*
 * Works out, from a handful of plain values, how every editor control should look on a given
 * screen. compute() touches no component: it reduces the screen and tab to a few flags, fills a
 * table with one entry per control and returns it for the editor to apply. name() gives the text
 * for an entry and relies on its list standing in the order of the EditorControl enum.
 */
#include "editor/EditorControlStates.h"

EditorControlStates EditorControlStates::compute (const ControlStateInput& in)
{
    EditorControlStates t;
    using C = EditorControl;
    // As used below, screen 0 is the drop screen, 1 offers the mode cards, 2 the start button, 3
    // is a running analysis and 4 the results. Tabs 0, 1 and 2 are summary, drum editor and
    // extractor, and count only on screen 4.
    const int S = in.viewState, T = in.activeTab;
    const bool results = S == 4;
    const bool summary = results && T == 0;
    const bool editorTab = results && T == 1;
    const bool extractorTab = results && T == 2;
    const bool notWelcome = S != 0;

    // Overwrites the whole entry with full opacity, and leaves the toggle alone unless one is
    // given. The stem strips need another alpha, so they write their entries directly.
    auto set = [&t] (C c, bool visible, bool enabled = true, int toggle = -1) {
        t[c] = { visible, enabled, toggle, 1.0f };
    };

    // Menu bar: always visible; the settings and the library wait while an analysis runs.
    set (C::menuFile, true);
    set (C::menuSettings, true, S != 3);
    set (C::menuLibrary, true, S != 3);
    set (C::menuHelp, true);
    set (C::menuAbout, true);

    // Header.
    set (C::headerTitleLabel, false);
    set (C::titleLabel, notWelcome);
    set (C::infoLabel, S == 1 || S == 2);
    set (C::modePromptLabel, false);

    // Drop, mode and start screens.
    set (C::browseFiles, S == 0);
    set (C::fullMixCard, S == 1);
    set (C::drumsOnlyCard, S == 1);
    set (C::startAnalysis, S == 2, true);
    set (C::libraryTables, ! results);

    // Transport and tempo.
    const bool playEnabled = S == 1 || S == 2 || (results && T != 2);
    const bool transportEnabled = results && T != 2;
    set (C::play, notWelcome, playEnabled);
    set (C::stop, notWelcome, playEnabled);
    set (C::loop, notWelcome, transportEnabled);
    set (C::metronome, notWelcome, transportEnabled);
    // Follows results rather than transportEnabled, so the volume stays adjustable on the
    // extractor tab where the metronome button is disabled.
    set (C::metronomeSlider, notWelcome, results);
    set (C::tempoBox, notWelcome, transportEnabled);
    set (C::bpmCaption, notWelcome, transportEnabled);
    set (C::timeDisplay, notWelcome, transportEnabled);
    set (C::timeCaption, notWelcome, transportEnabled);
    set (C::outCaption, notWelcome);
    set (C::outputMeter, notWelcome);
    set (C::cpuCaption, notWelcome);
    set (C::cpuDisplay, notWelcome);

    // Grid and workspace buttons of the transport row.
    set (C::dynamicGrid, summary, results);
    set (C::resetGrid, summary, results);
    set (C::bpmDebug, false, results);
    set (C::match, false);
    set (C::dynamicAverage, false);
    set (C::resetAll, extractorTab);
    set (C::reanalyze, extractorTab);

    // Tabs.
    set (C::tab0, notWelcome, results, results && T == 0 ? 1 : 0);
    set (C::tab1, notWelcome, results, results && T == 1 ? 1 : 0);
    set (C::tab2, notWelcome, results, results && T == 2 ? 1 : 0);
    set (C::subTab0, editorTab, true, in.activeSubTab == 0 ? 1 : 0);
    set (C::subTab1, editorTab, true, in.activeSubTab == 1 ? 1 : 0);

    // Summary page.
    for (auto c :
         { C::patternsTitle,     C::samplesTitle,  C::patternPlay,   C::midiMode,        C::audioMode,
           C::prevPattern,       C::nextPattern,   C::patternInfo,   C::jumpToEditor,    C::patternDownload,
           C::patternDrag,       C::summaryUndo,   C::summaryRedo,   C::jumpToExtractor, C::samplesDownload,
           C::samplesDrag,       C::sampleUndo,    C::sampleRedo,    C::timeSignature,   C::instrumentCaption,
           C::instrumentDisplay, C::lengthCaption, C::lengthDisplay, C::versionsCaption, C::summaryInstruments })
        set (c, summary);
    // A second bar page exists only in 8/4, so both page buttons stay hidden in 4/4.
    set (C::barPage1, summary, in.timeSignatureId == 2);
    set (C::barPage2, summary, in.timeSignatureId == 2);

    const C versions[] = { C::version1, C::version2, C::version3, C::version4 };
    for (int i = 0; i < 4; ++i)
    {
        const bool available = i < in.availableVersions;
        // Unavailable versions stay enabled (they explain themselves in a tooltip) but never light.
        set (versions[i], summary, true, available ? (i == in.activeVersion ? 1 : 0) : 0);
    }

    const C strips[] = { C::stemStrip0, C::stemStrip1, C::stemStrip2, C::stemStrip3 };
    for (int i = 0; i < 4; ++i)
    {
        // Strip 0 is present in both modes. For a drums-only track strips 1 to 3 stay in place,
        // disabled and at 0.2 opacity, so the row keeps its shape.
        const bool exists = i == 0 || ! in.drumsOnly;
        t[strips[i]] = { summary, exists, -1, exists ? 1.0f : 0.2f };
    }

    // Workspaces.
    set (C::overviewBar, S == 1 || S == 2 || summary || extractorTab);
    set (C::drumEditor, editorTab && in.activeSubTab == 0);
    set (C::drumToolbar, editorTab && in.activeSubTab == 0);
    set (C::drumResetEditor, editorTab && in.activeSubTab == 0);
    set (C::drumSmartSnap, editorTab && in.activeSubTab == 0);
    // One panel serves two tabs; extractorCompact below tells which form it takes.
    set (C::sampleExtractor, summary || extractorTab);
    set (C::extractorModeButtons, extractorTab);
    t.extractorCompact = summary;

    return t;
}

// Returns a pointer to static text that the caller must not free. The argument has to be a real
// control: count would read past the end of the list.
const char* EditorControlStates::name (EditorControl c)
{
    static const char* const names[] = {
        "menuFile",
        "menuSettings",
        "menuLibrary",
        "menuHelp",
        "menuAbout",
        "headerTitleLabel",
        "titleLabel",
        "infoLabel",
        "modePromptLabel",
        "browseFiles",
        "fullMixCard",
        "drumsOnlyCard",
        "startAnalysis",
        "libraryTables",
        "play",
        "stop",
        "loop",
        "metronome",
        "metronomeSlider",
        "tempoBox",
        "bpmCaption",
        "timeDisplay",
        "timeCaption",
        "outCaption",
        "outputMeter",
        "cpuCaption",
        "cpuDisplay",
        "dynamicGrid",
        "resetGrid",
        "bpmDebug",
        "match",
        "dynamicAverage",
        "resetAll",
        "reanalyze",
        "tab0",
        "tab1",
        "tab2",
        "subTab0",
        "subTab1",
        "patternsTitle",
        "samplesTitle",
        "patternPlay",
        "midiMode",
        "audioMode",
        "prevPattern",
        "nextPattern",
        "patternInfo",
        "jumpToEditor",
        "patternDownload",
        "patternDrag",
        "summaryUndo",
        "summaryRedo",
        "jumpToExtractor",
        "samplesDownload",
        "samplesDrag",
        "sampleUndo",
        "sampleRedo",
        "timeSignature",
        "barPage1",
        "barPage2",
        "instrumentCaption",
        "instrumentDisplay",
        "lengthCaption",
        "lengthDisplay",
        "versionsCaption",
        "version1",
        "version2",
        "version3",
        "version4",
        "summaryInstruments",
        "stemStrip0",
        "stemStrip1",
        "stemStrip2",
        "stemStrip3",
        "overviewBar",
        "drumEditor",
        "drumToolbar",
        "drumResetEditor",
        "drumSmartSnap",
        "sampleExtractor",
        "extractorModeButtons",
    };
    // Catches a missing or extra name but not two that are swapped, so a new control must go to
    // the same place here as in the enum.
    static_assert (sizeof (names) / sizeof (names[0]) == (size_t) numEditorControls, "one name per control");
    return names[(size_t) c];
}
