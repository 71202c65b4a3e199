#pragma once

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

    // 0 AI SUMMARY, 1 EDITOR & EXPORT, 2 SAMPLE EXTRACTOR; sub-tabs 0 DRUMS & MIDI,
    // 1 INSTRUMENTAL MIDI.
    virtual void selectTab (int tab) = 0;
    virtual void selectSubTab (int subTab) = 0;

    // The mode cards, START ANALYSIS and BROWSE FILES.
    virtual void chooseAnalysisMode (bool drumsOnly) = 0;
    virtual void startAnalysis() = 0;
    virtual void browseForAudioFile() = 0;
};
