#pragma once

#include "library/ui/LibraryMenuActions.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The Library menu as a popup menu, built from the actions' entries with the given
// look-and-feel (may be null).
namespace LibraryMenu
{
juce::PopupMenu build (const LibraryMenuActions& actions, juce::LookAndFeel* lookAndFeel);

// Shows it at the target button; the result goes to the actions while they exist.
void show (LibraryMenuActions& actions, juce::Component& target, juce::LookAndFeel* lookAndFeel);
}
