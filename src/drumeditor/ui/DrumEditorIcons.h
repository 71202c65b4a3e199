#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// The drum editor's line icons, built from small SVG documents (24 x 24 view box).
namespace DrumEditorIcons
{
std::unique_ptr<juce::Drawable> download (juce::Colour stroke);
std::unique_ptr<juce::Drawable> exportArrow (juce::Colour stroke);
std::unique_ptr<juce::Drawable> magnet();
std::unique_ptr<juce::Drawable> arrowLeft();
std::unique_ptr<juce::Drawable> arrowRight();
std::unique_ptr<juce::Drawable> undoArrow (juce::Colour stroke);
std::unique_ptr<juce::Drawable> redoArrow (juce::Colour stroke);

// The drum editor's sans face (the embedded one once the program's look-and-feel is installed).
juce::Font font (float height, bool bold);
}
