#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// The editor's own artwork as SVG texts, and turning them into drawables.
namespace EditorIcons
{
// 24 x 24 outline icons with round strokes.
const char* bellSvg();    // white strokes; the editor recolours them
const char* trashSvg();   // red strokes
const char* banSvg();     // strokes in "currentColor"
const char* arrowLeftSvg();
const char* arrowRightSvg();
const char* downloadSvg();   // grey #9AA0A6 strokes
const char* exportSvg();
const char* undoSvg();
const char* redoSvg();

// Parses an SVG text into a drawable; null when the text does not parse.
std::unique_ptr<juce::Drawable> fromSvg (const juce::String& svgText);

// The same with every occurrence of one colour text replaced by another first.
std::unique_ptr<juce::Drawable> fromSvg (const juce::String& svgText, const juce::String& colourText,
                                         const juce::String& replacement);

// The "unavailable" mouse cursor: the ban icon in #FF4C4C, hot spot in its centre.
juce::MouseCursor makeUnavailableCursor();
}
