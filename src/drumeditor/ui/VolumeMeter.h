#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>
#include "lookandfeel/Palette.h"

// A stem strip's level display: twenty drifting particles that brighten and grow with the
// stem's level. The owner advances phase and sets level every frame, then repaints.
class VolumeMeter : public juce::Component
{
public:
    VolumeMeter();
    void paint (juce::Graphics& g) override;

    struct Particle
    {
        float x = 0.0f, y = 0.0f, size = 1.0f, speed = 0.1f, alpha = 0.5f, dirX = 1.0f, dirY = 0.0f;
    };
    std::vector<Particle> particles;
    float phase = 0.0f;
    float level = 0.0f;
    juce::Colour colour{ Palette::textWhite };   // read by the editor's background

    // One 60 Hz step from the stem's current peak.
    void advance (float peak);
};
