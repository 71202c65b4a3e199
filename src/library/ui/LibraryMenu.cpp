/*
 * Builds a nested popup menu from a flat list of entries and shows it asynchronously. Start and
 * end marks in the list open and close submenus, which are kept on a stack until they are
 * complete. The chosen id goes back to the actions object if it still exists.
 */
#include "library/ui/LibraryMenu.h"

namespace LibraryMenu
{
juce::PopupMenu build (const LibraryMenuActions& actions, juce::LookAndFeel* lookAndFeel)
{
    juce::PopupMenu root;
    // This stack and names grow and shrink together, so the last name belongs to the innermost
    // open submenu. A submenu reaches its parent only at its end mark.
    std::vector<juce::PopupMenu> open;   // submenus being filled
    std::vector<juce::String> names;
    // Looked up anew for each entry, because the target changes with the stack and its elements
    // may move as it grows.
    const auto current = [&]() -> juce::PopupMenu& { return open.empty() ? root : open.back(); };

    for (const auto& entry : actions.entries())
    {
        switch (entry.kind)
        {
            case LibraryMenuEntry::Kind::item: current().addItem (entry.id, entry.text, entry.enabled); break;
            case LibraryMenuEntry::Kind::separator: current().addSeparator(); break;
            case LibraryMenuEntry::Kind::submenuStart:
                open.emplace_back();
                open.back().setLookAndFeel (lookAndFeel);
                names.push_back (entry.text);
                break;
            case LibraryMenuEntry::Kind::submenuEnd:
            {
                // An end mark without a start is ignored, which keeps back() off an empty vector.
                if (open.empty())
                    break;
                // Copied out and popped before it is added, so that current() then means the
                // parent: with one submenu open, that is the root.
                auto sub = open.back();
                const auto name = names.back();
                open.pop_back();
                names.pop_back();
                current().addSubMenu (name, sub);
                break;
            }
        }
    }
    root.setLookAndFeel (lookAndFeel);
    return root;
}

void show (LibraryMenuActions& actions, juce::Component& target, juce::LookAndFeel* lookAndFeel)
{
    // The menu stays open after this call returns, so the callback must not rely on the actions
    // still being alive.
    juce::WeakReference<LibraryMenuActions> weak (&actions);
    build (actions, lookAndFeel)
        .showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target),
                        [weak] (int result)
                        {
                            if (auto* a = weak.get())
                                a->handleLibraryMenuResult (result);
                        });
}
}
