#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "widgets/MediaButton.h"

// Carried by the editor's transport buttons: draws the media buttons (the drawing of
// MediaButton::LookAndFeelMethods), so the transport row can be given a look of its own in
// one place.
class MediaButtonStyleLF : public juce::LookAndFeel_V4, public MediaButton::LookAndFeelMethods
{
};
