#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ShimmerTintButton;

// Drawing helpers shared by the overlays and the notifications flyout.
namespace OverlayPainting
{
// The overlays' text face. "Avenir Next" is not installed here, and a face that is not
// installed may draw nothing, so they use the program's sans face, which the default
// look-and-feel maps to the embedded font.
juce::Font font (float height, bool bold = false);

// "#AARRGGBB" as the overlays write their colours.
juce::Colour colour (const char* hex);

// The five-ring glow around a glow button, drawn in the parent's coordinates. Nothing is
// drawn while the button is held down or while it is (almost) not hovered.
void drawOuterGlow (juce::Graphics& g, const ShimmerTintButton& button);
void drawOuterGlow (juce::Graphics& g, juce::Rectangle<int> buttonBounds, float hoverAmount, bool isDown,
                    juce::Colour glowColour);

// A rounded box of the error/update/sample-rate cards: dark fill and a faint outline.
void drawDetailBox (juce::Graphics& g, juce::Rectangle<int> box);

// The product wordmark (parsed once per overlay when it is built; null draws nothing)
// drawn into the area: as large as fits, left-aligned, vertically centred.
void drawWordmark (juce::Graphics& g, const juce::Drawable* wordmark, juce::Rectangle<float> area);
}
