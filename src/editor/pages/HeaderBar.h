#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "editor/EditorLayout.h"
#include "editor/pages/PressArea.h"
#include "editor/services/EditorClock.h"
#include "lookandfeel/DiamondLabelLF.h"
#include <array>

class NavigationActions;
class OverlayActions;

// The top of the window: the menu bar (File, Settings, Library, Help, About), the title
// labels, the three tabs with the drum editor's two sub-tabs, and the bell's press area.
// The editor paints the wordmark, the bell and the tab backdrop below it; the page itself
// draws nothing and lets presses between its children through to the editor.
class HeaderBar : public juce::Component
{
public:
    HeaderBar (NavigationActions& navigation, OverlayActions& overlays, EditorClock& clock);
    ~HeaderBar() override;

    // Takes the header's rectangles of the editor's layout (editor coordinates).
    void place (const EditorLayout& layout);

    static constexpr int numMenus = 5;   // File, Settings, Library, Help, About
    juce::TextButton& menuButton (int index);
    juce::TextButton& tabButton (int tab);
    juce::TextButton& subTabButton (int subTab);
    juce::Label& headerTitleLabel() { return headerTitle; }
    juce::Label& titleLabel() { return title; }
    juce::Label& infoLabel() { return info; }
    // The file name's jewelled lettering and its sparkle state.
    DiamondLabelLF& titleLook() { return titleLetters; }
    juce::Component& bellArea() { return bell; }

private:
    NavigationActions& navigation;
    OverlayActions& overlayActions;

    std::array<juce::TextButton, numMenus> menuButtons;
    DiamondLabelLF titleLetters;   // outlives the label that draws with it
    juce::Label headerTitle, title, info;
    std::array<juce::TextButton, 3> tabButtons;
    std::array<juce::TextButton, 2> subTabButtons;
    PressArea bell{ "Notifications" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderBar)
};
