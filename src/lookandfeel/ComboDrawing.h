#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Pieces the combo-box and popup-menu look-and-feels share.

// A filled triangle with its flat side up: (ax - s, ay - 1), (ax + s, ay - 1), (ax, ay + 2).
void drawComboArrow (juce::Graphics& g, float ax, float ay, float halfWidth, juce::Colour colour);

// The item of the shared combo popup: separators draw nothing, a highlighted active item gets
// a faint white fill, text sans 12.5 (white when highlighted) with ellipsis. Inactive items
// are not dimmed.
void drawComboPopupItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                         bool isHighlighted, const juce::String& text);
