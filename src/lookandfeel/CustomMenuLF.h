#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's popup menus and their submenus: flat dark menus without shadow or border,
// items at least 24 px high, dimmed inactive items, shortcut keys on the right.
class CustomMenuLF : public juce::LookAndFeel_V4
{
public:
    CustomMenuLF();

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    int getMenuWindowFlags() override { return 0; }
    int getPopupMenuBorderSize() override { return 0; }
    int getPopupMenuBorderSizeWithOptions (const juce::PopupMenu::Options&) override { return 0; }
};
