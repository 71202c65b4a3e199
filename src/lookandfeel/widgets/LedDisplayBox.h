#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A one-line read-out in the LED style: a screen box with white bold text.
class LedDisplayBox : public juce::Component
{
public:
    enum ColourIds
    {
        textColourId = 0x7a10200,
        outlineColourId = 0x7a10201,   // drawn at alpha 0.15
    };

    struct LookAndFeelMethods
    {
        virtual ~LookAndFeelMethods() = default;
        virtual void drawLedDisplayBox (juce::Graphics&, LedDisplayBox&);
    };

    LedDisplayBox();

    // Stores the text and repaints, only when it differs from the current one.
    void setText (const juce::String& newText);
    const juce::String& getText() const noexcept { return text; }

    void paint (juce::Graphics&) override;

    juce::String text;

private:
    JUCE_DECLARE_NON_COPYABLE (LedDisplayBox)
};
