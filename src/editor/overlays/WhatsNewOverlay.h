#pragma once

#include "editor/overlays/BlurredModalOverlayBase.h"

// The release notes of this version: six tagged feature lines. It has no controls of its
// own and closes through the base.
class WhatsNewOverlay : public BlurredModalOverlayBase
{
public:
    WhatsNewOverlay();

    struct Entry
    {
        const char* tag;
        const char* text;
    };
    static const std::vector<Entry>& entries();

    void paintContent (juce::Graphics&, juce::Rectangle<int> card) override;
};
