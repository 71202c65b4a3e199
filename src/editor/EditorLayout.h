#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>

// What the layout depends on: the editor's size and the screen it shows.
struct EditorLayoutInput
{
    int width = 1000;
    int height = 650;
    int viewState = 0;      // EditorViewState 0..4
    int activeTab = 0;      // EditorTab 0..2
    int activeSubTab = 0;   // EditorSubTab 0..1
};

// Every rectangle of the editor for one size and screen, in the editor's coordinates.
// Rectangles of controls that the screen does not show are empty.
struct EditorLayout
{
    using Rect = juce::Rectangle<int>;

    // Overlays cover the editor; the notifications flyout hangs below the menu bar's right end.
    Rect overlay, notificationsFlyout;
    Rect bell;                         // the notifications bell at the menu bar's right end
    std::array<Rect, 5> menuButtons;   // File, Settings, Library, Help, About

    Rect content;
    Rect libraryPanel;
    int contentHeightAboveLibrary = 0;
    Rect fullMixesTable, isolatedDrumsTable;
    bool libraryTablesVisible = true;

    Rect headerRow, headerTitleLabel, titleLabel;
    juce::Rectangle<float> logoBox;
    std::array<Rect, 3> tabButtons;

    // Transport row.
    Rect transportRow, transportPanel;
    Rect playButton, stopButton, loopButton, bpmCaption, tempoBox, metronomeButton, timeCaption, timeDisplay,
        outCaption, outputMeter, cpuCaption, cpuDisplay;
    Rect dynamicAverageLabel, matchButton, metronomeSlider, bpmDebugButton;   // always empty
    Rect resetGridButton, dynamicGridButton;                                  // summary
    Rect drumResetEditorButton, drumSmartSnapButton;                          // drum editor tab
    Rect resetAllButton, reanalyzeButton;                                     // extractor tab
    int transportFreeLeft = 0, transportFreeRight = 0;   // the gap between the CPU read-out and the right group

    Rect workArea;

    // Drop, mode and start screens.
    Rect browseFilesButton, fullMixCardButton, drumsOnlyCardButton, startAnalysisButton;

    // Overview section (states 1, 2 and the summary).
    Rect overviewSection, overviewTopStrip, overviewBar, waveformHeader, waveformBody;

    // Summary page.
    Rect stemMixerPanel;
    std::array<Rect, 4> stemStrips;
    std::array<Rect, 4> stemButtons, stemGainFaders, stemPanFaders, stemMeters;
    Rect leftSummaryPanel, rightSummaryPanel;
    Rect patternDragButton, patternDownloadButton, jumpToEditorButton, summaryUndoButton, summaryRedoButton,
        patternsTitleLabel;
    Rect patternPlayButton, midiModeButton, audioModeButton, timeSignatureBox, prevPatternButton, patternInfoLabel,
        nextPatternButton;
    std::array<Rect, 2> barPageButtons;             // "1", "2"
    std::array<Rect, 9> summaryInstrumentButtons;   // in on-screen order
    Rect samplesDragButton, samplesDownloadButton, jumpToExtractorButton, sampleUndoButton, sampleRedoButton,
        samplesTitleLabel;
    std::array<Rect, 4> versionButtons;   // "1".."4"
    Rect versionsCaption, instrumentCaption, instrumentDisplay, lengthCaption, lengthDisplay;

    // Drum editor tab.
    Rect toolbarRow, toolbarPanel, drumEditorPanel, drumEditor;
    std::array<Rect, 2> subTabButtons;
    Rect drumUndoButton, drumRedoButton, drumRangeBox, drumPrevButton, drumPositionLabel, drumNextButton,
        drumShiftLeftButton, drumOffsetLabel, drumShiftRightButton, drumDownloadButton, drumExportButton;

    // Sample extractor (compact on the summary, full on its tab) and its header buttons.
    Rect sampleExtractor, extractorAiBuilderButton, extractorEditorExportButton;
};

// The editor's layout, cut top-down from the window. Every cut takes at most what remains,
// so no rectangle ever has a negative size; a control wider than its slot keeps its size
// and stays centred on the slot.
EditorLayout computeLayout (const EditorLayoutInput& input);
