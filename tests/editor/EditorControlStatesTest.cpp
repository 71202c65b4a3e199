/*
 * Checks EditorControlStates::compute, which turns a ControlStateInput into visibility,
 * enablement, toggle and alpha values for the editor's controls. A table of 0 and 1 strings covers
 * visibility and enablement on eight screens, with the remaining inputs at their defaults. The
 * tests after it vary those inputs or read the toggles and alpha that the table leaves out. No
 * component is built; the values alone are compared.
 */
#include "editor/EditorControlStates.h"
#include <gtest/gtest.h>

namespace
{
using C = EditorControl;

// Inputs that are not passed keep the defaults of ControlStateInput, so a changed default there
// can break rows of the table.
EditorControlStates states (int viewState, int tab = 0, int subTab = 0)
{
    ControlStateInput in;
    in.viewState = viewState;
    in.activeTab = tab;
    in.activeSubTab = subTab;
    return EditorControlStates::compute (in);
}

// One row of the table: a control's visibility and enablement on the eight screens
// (drop, mode, start, analysing, summary, drum editor, instrumental MIDI, extractor).
struct Row
{
    C control;
    // Visibility and enablement are independent: browseFiles is shown on screen 0 alone, yet
    // enabled on all eight.
    const char* visible;
    const char* enabled;
};

// Digit n of a string belongs to entry n of screenStates, so the two must keep the same order. A
// control is covered here once it has a row.
const Row table[] = {
    //                        0123 4567         0123 4567
    { C::menuFile, "1111 1111", "1111 1111" },
    { C::menuSettings, "1111 1111", "1110 1111" },
    { C::menuLibrary, "1111 1111", "1110 1111" },
    { C::browseFiles, "1000 0000", "1111 1111" },
    { C::fullMixCard, "0100 0000", "1111 1111" },
    { C::startAnalysis, "0010 0000", "1111 1111" },
    { C::titleLabel, "0111 1111", "1111 1111" },
    { C::infoLabel, "0110 0000", "1111 1111" },
    { C::modePromptLabel, "0000 0000", "1111 1111" },
    { C::headerTitleLabel, "0000 0000", "1111 1111" },
    { C::libraryTables, "1111 0000", "1111 1111" },
    { C::play, "0111 1111", "0110 1110" },
    { C::stop, "0111 1111", "0110 1110" },
    { C::loop, "0111 1111", "0000 1110" },
    { C::metronome, "0111 1111", "0000 1110" },
    { C::metronomeSlider, "0111 1111", "0000 1111" },
    { C::tempoBox, "0111 1111", "0000 1110" },
    { C::timeDisplay, "0111 1111", "0000 1110" },
    { C::outputMeter, "0111 1111", "1111 1111" },
    { C::cpuDisplay, "0111 1111", "1111 1111" },
    { C::dynamicGrid, "0000 1000", "0000 1111" },
    { C::resetGrid, "0000 1000", "0000 1111" },
    { C::bpmDebug, "0000 0000", "0000 1111" },
    { C::match, "0000 0000", "1111 1111" },
    { C::resetAll, "0000 0001", "1111 1111" },
    { C::reanalyze, "0000 0001", "1111 1111" },
    { C::tab0, "0111 1111", "0000 1111" },
    { C::tab2, "0111 1111", "0000 1111" },
    { C::subTab0, "0000 0110", "1111 1111" },
    { C::patternPlay, "0000 1000", "1111 1111" },
    { C::summaryInstruments, "0000 1000", "1111 1111" },
    { C::version4, "0000 1000", "1111 1111" },
    { C::stemStrip0, "0000 1000", "1111 1111" },
    { C::barPage1, "0000 1000", "0000 0000" },
    { C::overviewBar, "0110 1001", "1111 1111" },
    { C::drumEditor, "0000 0100", "1111 1111" },
    { C::drumToolbar, "0000 0100", "1111 1111" },
    { C::sampleExtractor, "0000 1001", "1111 1111" },
    { C::extractorModeButtons, "0000 0001", "1111 1111" },
};

// View state 4 stands for the last four screens, which differ by tab and sub-tab.
const int screenStates[][3] = { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 }, { 3, 0, 0 },
                                { 4, 0, 0 }, { 4, 1, 0 }, { 4, 1, 1 }, { 4, 2, 0 } };

bool flag (const char* pattern, int screen)
{
    // Screen 5 reads index 6, which is the second digit of the second group.
    const int index = screen < 4 ? screen : screen + 1;   // skip the space
    return pattern[index] == '1';
}
}

TEST (EditorControlStates, TableOfEveryScreen)
{
    for (int screen = 0; screen < 8; ++screen)
    {
        const auto t = states (screenStates[screen][0], screenStates[screen][1], screenStates[screen][2]);
        for (auto& row : table)
        {
            // One pair of checks serves all rows and screens, so the trace has to say which of
            // them failed.
            SCOPED_TRACE (juce::String (EditorControlStates::name (row.control)) + " on screen "
                          + juce::String (screen));
            EXPECT_EQ (t[row.control].visible, flag (row.visible, screen));
            EXPECT_EQ (t[row.control].enabled, flag (row.enabled, screen));
        }
        // The extractor panel takes its compact form on the summary page only.
        EXPECT_EQ (t.extractorCompact, flag ("0000 1000", screen)) << screen;
    }
}

TEST (EditorControlStates, TabTogglesFollowTheActiveTabOnlyInTheResults)
{
    for (int tab = 0; tab < 3; ++tab)
    {
        const auto t = states (4, tab);
        EXPECT_EQ (t[C::tab0].toggle, tab == 0 ? 1 : 0);
        EXPECT_EQ (t[C::tab1].toggle, tab == 1 ? 1 : 0);
        EXPECT_EQ (t[C::tab2].toggle, tab == 2 ? 1 : 0);
    }
    // activeTab is 0 here just as on the summary page, yet no tab lights before the results.
    const auto analysing = states (3);
    EXPECT_EQ (analysing[C::tab0].toggle, 0);
    EXPECT_EQ (analysing[C::tab1].toggle, 0);
    EXPECT_EQ (analysing[C::tab2].toggle, 0);

    EXPECT_EQ (states (4, 1, 1)[C::subTab1].toggle, 1);
    EXPECT_EQ (states (4, 1, 1)[C::subTab0].toggle, 0);
}

TEST (EditorControlStates, DrumsOnlyDimsTheOtherStems)
{
    // Filled by hand, because states() does not take the drums-only flag.
    ControlStateInput in;
    in.viewState = 4;
    in.drumsOnly = true;
    const auto t = EditorControlStates::compute (in);
    EXPECT_TRUE (t[C::stemStrip0].enabled);
    EXPECT_EQ (t[C::stemStrip0].alpha, 1.0f);
    for (auto c : { C::stemStrip1, C::stemStrip2, C::stemStrip3 })
    {
        EXPECT_TRUE (t[c].visible);
        EXPECT_FALSE (t[c].enabled);
        // The other stems are dimmed and disabled but stay visible; hiding them would fail the
        // check above.
        EXPECT_EQ (t[c].alpha, 0.2f);
    }
}

TEST (EditorControlStates, UnavailableVersionsStayEnabledButNeverLight)
{
    ControlStateInput in;
    in.viewState = 4;
    in.availableVersions = 2;
    // Counts from zero while the control names count from one: 3 means version4, and the 1 set
    // further down lights version2.
    in.activeVersion = 3;   // an earlier choice that is no longer available
    const auto t = EditorControlStates::compute (in);
    EXPECT_EQ (t[C::version1].toggle, 0);
    EXPECT_EQ (t[C::version2].toggle, 0);
    for (auto c : { C::version3, C::version4 })
    {
        EXPECT_TRUE (t[c].enabled);
        EXPECT_EQ (t[c].toggle, 0);
    }
    in.activeVersion = 1;
    EXPECT_EQ (EditorControlStates::compute (in)[C::version2].toggle, 1);
}

TEST (EditorControlStates, BarPagesOnlyInEightFour)
{
    ControlStateInput in;
    in.viewState = 4;
    // The table shows barPage1 disabled on every screen with the default id; id 2 is what enables
    // both pages.
    in.timeSignatureId = 2;
    EXPECT_TRUE (EditorControlStates::compute (in)[C::barPage1].enabled);
    EXPECT_TRUE (EditorControlStates::compute (in)[C::barPage2].enabled);
}

TEST (EditorControlStates, SameInputSameTable)
{
    // Runs 15 pairs of view state and tab and compares all controls, so anything the first call
    // left behind that alters the second shows up.
    for (int s = 0; s <= 4; ++s)
        for (int tab = 0; tab < 3; ++tab)
        {
            const auto a = states (s, tab), b = states (s, tab);
            for (int i = 0; i < numEditorControls; ++i)
                EXPECT_TRUE (a.states[(size_t) i] == b.states[(size_t) i]);
        }
}
