/*
 * Looks up entries in a menu tree, depth first, returning the first match or null; the pointer
 * refers into the caller's vector and lasts no longer than its elements.
 */
#include "editor/commands/MenuEntry.h"

const MenuEntry* MenuEntry::findId (const std::vector<MenuEntry>& entries, int id)
{
    for (const auto& e : entries)
    {
        // Separators and submenus carry id 0, so the kind is checked too.
        if (e.kind == Kind::item && e.id == id)
            return &e;
        if (auto* inner = findId (e.children, id))
            return inner;
    }
    return nullptr;
}

const MenuEntry* MenuEntry::findText (const std::vector<MenuEntry>& entries, const juce::String& text)
{
    for (const auto& e : entries)
    {
        if (e.kind != Kind::separator && e.text == text)
            return &e;
        if (auto* inner = findText (e.children, text))
            return inner;
    }
    return nullptr;
}
