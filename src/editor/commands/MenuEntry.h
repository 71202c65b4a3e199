#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// One line of a menu as the menu model describes it, before it becomes a popup menu.
struct MenuEntry
{
    enum class Kind
    {
        item,
        separator,
        submenu
    };

    Kind kind = Kind::item;
    juce::String text;
    int id = 0;   // items only; 0 is never used (a dismissed menu answers 0)
    bool enabled = true;
    std::vector<MenuEntry> children;

    static MenuEntry item (const juce::String& text, int id, bool enabled)
    {
        return { Kind::item, text, id, enabled, {} };
    }
    static MenuEntry separator() { return { Kind::separator, {}, 0, true, {} }; }
    static MenuEntry submenu (const juce::String& text, bool enabled, std::vector<MenuEntry> children)
    {
        return { Kind::submenu, text, 0, enabled, std::move (children) };
    }

    // Searches this entry's children (depth first) for an item or a submenu by id or text.
    static const MenuEntry* findId (const std::vector<MenuEntry>& entries, int id);
    static const MenuEntry* findText (const std::vector<MenuEntry>& entries, const juce::String& text);
};
