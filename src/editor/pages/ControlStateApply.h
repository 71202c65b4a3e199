#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "drumeditor/ui/HorizontalMeter.h"
#include "drumeditor/ui/VolumeMeter.h"
#include "editor/EditorControlStates.h"

// One control's visibility, enablement and toggle for the current screen; meters also take
// their dimming.
inline void applyControlState (juce::Component& c, const ControlState& s)
{
    c.setVisible (s.visible);
    c.setEnabled (s.enabled);
    if (s.toggle >= 0)
        if (auto* b = dynamic_cast<juce::Button*> (&c))
            if (b->getToggleState() != (s.toggle == 1))
            {
                b->setToggleState (s.toggle == 1, juce::dontSendNotification);
                b->repaint();
            }
    if (c.getAlpha() != s.alpha
        && (dynamic_cast<VolumeMeter*> (&c) != nullptr || dynamic_cast<HorizontalMeter*> (&c) != nullptr))
        c.setAlpha (s.alpha);
}

// The rectangle r of the editor's layout in the coordinates of a page at origin (empty
// rectangles stay empty).
inline juce::Rectangle<int> inPage (juce::Rectangle<int> r, juce::Point<int> origin)
{
    return r.isEmpty() ? juce::Rectangle<int>() : r - origin;
}
