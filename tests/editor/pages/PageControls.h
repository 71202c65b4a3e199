#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "editor/timeline/TestMouse.h"
#include "lookandfeel/widgets/FlStyleBpmBox.h"

// Using the pages' controls as the user does.
namespace PageControls
{
// Types text into the tempo box: a double-click opens its editor, return commits the text.
inline void typeTempo (FlStyleBpmBox& box, const juce::String& text)
{
    box.mouseDoubleClick (TestMouse::at (box, 4.0f, 4.0f));
    ASSERT_NE (box.inlineEditor, nullptr) << "the tempo box took no double-click";
    box.inlineEditor->setText (text, false);
    box.commitInlineEdit();
}

// The text the tempo box shows.
inline juce::String shownTempo (const FlStyleBpmBox& box)
{
    return FlStyleBpmBox::textFor (box.value);
}
}
