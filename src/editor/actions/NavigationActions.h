#pragma once

#include "editor/EditorScreen.h"

namespace juce
{
class Component;
}

// What the header and the drop, mode and start screens ask for to move through the program:
// the three menus of the menu bar, the tabs, and the steps from a dropped file to an analysis.
class NavigationActions
{
public:
    virtual ~NavigationActions() = default;

    // The menu bar's popup menus, shown below the button that was pressed.
    virtual void showFileMenu (juce::Component& anchor) = 0;
    virtual void showLibraryMenu (juce::Component& anchor) = 0;
    virtual void showHelpMenu (juce::Component& anchor) = 0;

    // AI SUMMARY, EDITOR & EXPORT, SAMPLE EXTRACTOR; the drum editor's DRUMS & MIDI and
    // INSTRUMENTAL MIDI.
    virtual void selectTab (EditorTab tab) = 0;
    virtual void selectSubTab (DrumSubTab subTab) = 0;

    // The mode cards, START ANALYSIS and BROWSE FILES.
    virtual void chooseAnalysisMode (bool drumsOnly) = 0;
    virtual void startAnalysis() = 0;
    virtual void browseForAudioFile() = 0;
};
