#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Carried by the editor's transport buttons. MediaButton paints itself completely, so this
// adds nothing to LookAndFeel_V4; it exists so the transport row can be given a look of its
// own in one place.
class MediaButtonStyleLF : public juce::LookAndFeel_V4
{
};
