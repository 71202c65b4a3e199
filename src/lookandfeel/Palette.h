#pragma once

#include <juce_graphics/juce_graphics.h>

// The colours every look-and-feel of the program shares. Colours that only one class uses
// stay in that class.
struct Palette
{
    static inline const juce::Colour background{ 0xff030406 };   // window and popup-menu background
    static inline const juce::Colour panel{ 0xff1a1c23 };        // pad, screen-button and card bodies; text on lit tabs
    static inline const juce::Colour accent{ 0xff45a29e };       // teal: lit fills and outlines
    static inline const juce::Colour accentBright{ 0xff66fcf1 };   // cyan: lit icons, selected texts, scroll thumbs
    static inline const juce::Colour litWell{ 0xff0b2421 };        // dark teal well inside a lit button
    static inline const juce::Colour siliconeTop{ 0xff2a3038 };    // top of the silicone gradient
    static inline const juce::Colour siliconeWell{ 0xff0c0e12 };   // inner well of the silicone body
    static inline const juce::Colour screenTop{ 0xff050608 };      // top of a screen box; body of disabled LED buttons
    static inline const juce::Colour screenBottom{ 0xff10121a };   // bottom of a screen box
    static inline const juce::Colour screenShade{ 0xff020203 };    // top and left bevel lines
    static inline const juce::Colour screenLight{ 0xff2a2d35 };    // bottom and right bevel lines
    static inline const juce::Colour text{ 0xffc0c8d0 };           // menus, labels, combo boxes
    static inline const juce::Colour textBright{ 0xffe0e6ee };     // overlays and titles
    static inline const juce::Colour textMuted{ 0xff8892a0 };      // shortcut keys, status lines
    static inline const juce::Colour textInactive{ 0xff555b66 };   // inactive menu items
    static inline const juce::Colour ledOff{ 0xff4a0000 };         // unlit LED of channel, stem and action-pad buttons
    static inline const juce::Colour ledOffDark{ 0xff2a0808 };     // unlit LED of square buttons
    static inline const juce::Colour ledDead{ 0xff100000 };        // LED of a disabled button
    static inline const juce::Colour ledLit{ 0xffff1a1a };         // lit LED core of square buttons
    static inline const juce::Colour muteRed{ 0xffff4c4c };
    static inline const juce::Colour soloGold{ 0xffffd700 };
    static inline const juce::Colour rerunYellow{ 0xfff1c40f };
    static inline const juce::Colour resetRed{ 0xffc62828 };

    static inline const juce::Colour field{ 0xff07090d };       // fields, detail boxes and modal controls
    static inline const juce::Colour rulerBody{ 0xff080a0e };   // rulers, the overview bar and waveform panes
    static inline const juce::Colour success{ 0xff00e676 };     // "done" and "online" states
    static inline const juce::Colour stemDrums{ 0xff00e5ff };   // the four stems' colours
    static inline const juce::Colour stemBass{ 0xff1a5bff };
    static inline const juce::Colour stemOther{ 0xffff8c00 };
    static inline const juce::Colour stemVocals{ 0xffff1493 };

    static inline const juce::Colour red{ 0xffff0000 };

    // The tempo controls of the transport row.
    static inline const juce::Colour matchedGreen{ 0xff4caf50 };   // the fixed tempo matches the dynamic average
    static inline const juce::Colour idleOutline{ 0xff1f2833 };    // read-outs and buttons with nothing to show
    static inline const juce::Colour idleText{ 0xff808080 };
    static inline const juce::Colour disabledText{ 0xff555555 };   // captions of disabled buttons
    static inline const juce::Colour sliderTrack{ 0xff12141a };    // the groove of the metronome level

    // Parses "#AARRGGBB" (or "#RRGGBB") the way the framework does. A six-digit string has
    // no alpha digits and therefore parses to alpha 0: whoever draws such a colour must give
    // it an alpha, or nothing shows.
    static juce::Colour fromString (const juce::String& hex) { return juce::Colour::fromString (hex); }
};
