#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "EmbeddedIcons.h"
#include "SiliconeTabLF.h"
#include "widgets/FlStyleBpmBox.h"
#include "widgets/LedDisplayBox.h"
#include "widgets/MediaButton.h"
#include "widgets/ShimmerTintButton.h"
#include <array>

// The program's default look-and-feel. Its one job beyond LookAndFeel_V4 is the font lookup:
// the framework asks the default look-and-feel for the typeface of every font, and this one
// answers with typefaces made from compiled-in data. The display (title) face answers to its
// own family name; every other name ("Arial", the default sans-serif, "Avenir Next", or a face
// the machine may or may not have) gets Liberation Sans in the matching weight and slant. So
// text always draws, and the same glyphs draw on every machine.
//
// It also draws the program's own widgets (their LookAndFeelMethods), so a widget that no
// family member claims still draws the program's way, and the framework's own windows that
// the program opens: message boxes (a card like the overlays', a small icon inside the card,
// silicone buttons), their text boxes and the file chooser, in the palette's colours.
//
// Install it through LookAndFeelHolder, which also owns its lifetime.
class ZorvelLookAndFeel : public juce::LookAndFeel_V4,
                          public FlStyleBpmBox::LookAndFeelMethods,
                          public LedDisplayBox::LookAndFeelMethods,
                          public MediaButton::LookAndFeelMethods,
                          public ShimmerTintButton::LookAndFeelMethods
{
public:
    ZorvelLookAndFeel();

    // For tests: the display face made from the given bytes (which may be unusable).
    ZorvelLookAndFeel (const void* displayFontData, size_t displayFontSize);

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    // The display typeface, or null when its data could not be read as a font.
    juce::Typeface::Ptr getDisplayTypeface() const { return display; }

    // The embedded Liberation Sans face of that weight and slant.
    juce::Typeface::Ptr getSansTypeface (bool bold, bool italic) const;

    // The compiled-in pictogram, decoded on first use and kept while this look-and-feel lives
    // (EmbeddedIcons::image asks here).
    juce::Image getIcon (EmbeddedIcon icon);

    // Message boxes and the file chooser.
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    // Where a message box of that size draws its icon: inside the box, in the column the
    // framework keeps free for it left of the text.
    static juce::Rectangle<float> alertIconArea (juce::Rectangle<int> boxBounds);

    // True for a control inside a message box or a file chooser (those draw the dialog way;
    // everything else keeps the framework's drawing in the palette's colours).
    static bool isInsideDialog (const juce::Component&);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

private:
    void setDialogColours();

    SiliconeTabLF dialogButtons;   // draws the buttons of message boxes and the file chooser

    juce::Typeface::Ptr sans[4];   // plain, italic, bold, bold italic
    juce::Typeface::Ptr display;
    std::array<juce::Image, (size_t) EmbeddedIcons::count> icons;
    std::array<bool, (size_t) EmbeddedIcons::count> iconDecoded{};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZorvelLookAndFeel)
};
