#pragma once

#include "core/ColourArgb.h"
#include <juce_graphics/juce_graphics.h>

// The program's colours by name. Components and look-and-feels draw with these (or with a
// widget's ColourIds set from them) instead of writing colour values out; a look-and-feel may
// still keep a colour that only it draws.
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
    static inline const juce::Colour stemDrums{ ColourArgb::stemDrums };   // the four stems' colours
    static inline const juce::Colour stemBass{ ColourArgb::stemBass };
    static inline const juce::Colour stemOther{ ColourArgb::stemOther };
    static inline const juce::Colour stemVocals{ ColourArgb::stemVocals };

    static inline const juce::Colour red{ 0xffff0000 };
    static inline const juce::Colour jumpBody{ 0xff101115 };   // the summary panels' JUMP TO buttons

    // The tempo controls of the transport row.
    static inline const juce::Colour matchedGreen{ 0xff4caf50 };   // the fixed tempo matches the dynamic average
    static inline const juce::Colour idleOutline{ 0xff1f2833 };    // read-outs and buttons with nothing to show
    static inline const juce::Colour idleText{ 0xff808080 };
    static inline const juce::Colour disabledText{ 0xff555555 };   // captions of disabled buttons
    static inline const juce::Colour sliderTrack{ 0xff12141a };    // the groove of the metronome level

    // The framework's default look in the standalone (its own dialogs and windows).
    static inline const juce::Colour defaultButtonBody{ 0xff0c1018 };
    static inline const juce::Colour defaultMenuHighlight{ 0xff131d26 };

    // Neutrals. White and black each have two names so a reader sees what they are for.
    static inline const juce::Colour textWhite{ 0xffffffff };   // brightest texts, icons and knobs
    static inline const juce::Colour sheen{ 0xffffffff };   // with an alpha: hairlines, glass highlights, hover washes
    static inline const juce::Colour shade{ 0xff000000 };   // shadows and scrims (with an alpha), dark outlines
    static inline const juce::Colour clear{ 0x00000000 };   // transparent end of fades; hidden fills
    static inline const juce::Colour textLight{ 0xffd3d3d3 };   // ruler numbers and secondary labels
    static inline const juce::Colour textGrey{ 0xff808080 };    // captions, dim labels and idle lines

    // Welcome screen, analysis card and summary grid
    static inline const juce::Colour menuBarBody{ 0xff0c0e14 };     // the menu-bar strip across the top of the window
    static inline const juce::Colour badgeRed{ 0xffef4444 };        // the unread-notifications dot on the bell
    static inline const juce::Colour gridCellLight{ 0xff323842 };   // summary-grid cells of the second and fourth beats
    static inline const juce::Colour gridCellDark{ 0xff1c1f26 };    // summary-grid cells of the first and third beats
    static inline const juce::Colour textSlate{ 0xff9ba5b4 };       // body text of the coming-soon card
    static inline const juce::Colour textSoft{ 0xff9aa0a6 };        // the artist line; idle lane icons
    static inline const juce::Colour textStatus{ 0xffd1d1d6 };      // the analysis status line
    static inline const juce::Colour coverTop{ 0xff0b0b0e };        // top-left of the placeholder cover art
    static inline const juce::Colour coverBottom{ 0xff020204 };     // bottom-right of the placeholder cover art
    // Bright end of the analysis progress bar and its percentage:
    static inline const juce::Colour progressBlueLight{ 0xff00c6ff };
    static inline const juce::Colour progressBlueDeep{ 0xff0072ff };   // deep end of the analysis progress bar
    static inline const juce::Colour modeCardLit{ 0xff071b22 };        // body of a hovered mode card
    static inline const juce::Colour modeCardPressed{ 0xff030b10 };    // body of a pressed mode card
    static inline const juce::Colour browsePressed{ 0xff050e14 };      // body of the pressed browse button
    // Body of the hovered browse button and of the extractor's buttons:
    static inline const juce::Colour buttonSlate{ 0xff1f2833 };
    static inline const juce::Colour hoverBlue{ 0xff3d6aff };   // blue mixed into the outline of a hovered card
    static inline const juce::Colour glintCyan{ 0xff8ee8ff };   // edges of the light sweep across a card
    static inline const juce::Colour ringBlue{ 0xd2008eec };    // glow rings around a hovered card
    static inline const juce::Colour steelBlue{ 0xffb0c4de };   // help texts; one of the four ambient orbs

    // Timeline: rulers, overview and waveform
    static inline const juce::Colour yellow{ 0xffffff00 };          // the playhead; a busy CPU readout
    static inline const juce::Colour rulerCaption{ 0xff8a9bb5 };    // captions of the rulers and the overview bar
    static inline const juce::Colour overviewTrack{ 0xff040507 };   // body of the overview bar's track
    static inline const juce::Colour waveformPlain{ 0xff2a5c7a };   // the waveform until its frequency bands are ready
    static inline const juce::Colour bandLow{ 0xff0055ff };         // low band of the waveform
    static inline const juce::Colour bandMid{ 0xffff7700 };         // middle band of the waveform
    static inline const juce::Colour trimHandle{ 0xffff3344 };      // trim handles
    static inline const juce::Colour trimHandleActive{ 0xffff5262 };   // the trim handle under the pointer
    static inline const juce::Colour trimmedShade{ 0xff030508 };   // shade over the trimmed-off ends of the waveform
    // Top of the blue-black gradient behind waveform and EQ panes:
    static inline const juce::Colour paneTop{ 0xff060c14 };
    static inline const juce::Colour paneBottom{ 0xff0f1a24 };       // bottom of that gradient
    static inline const juce::Colour thresholdGreen{ 0xff00ff88 };   // onset threshold line and its label
    static inline const juce::Colour userHitPurple{ 0xffb026ff };    // a hit the user placed above the threshold
    static inline const juce::Colour hitOrange{ 0xffffa500 };        // hits of the third onset class

    // Meters, pads and tables
    // Empty track of the level meters and of the drum editor's sliders:
    static inline const juce::Colour meterWell{ 0xff15171c };
    static inline const juce::Colour meterLow{ ColourArgb::meterLow };     // meter fill below 55 %
    static inline const juce::Colour meterMid{ ColourArgb::meterMid };     // meter fill from 55 %
    static inline const juce::Colour meterHigh{ ColourArgb::meterHigh };   // meter fill from 85 %
    static inline const juce::Colour padCyan{ ColourArgb::padCyan };       // accent of a pad of no known instrument
    // Header row of the library tables (drawn at 88 % alpha):
    static inline const juce::Colour tableHeader{ 0xff05070a };

    // Drum editor, extractor and dialogs
    static inline const juce::Colour drumEditorBody{ 0xff0b0c10 };   // the drum editor's background
    static inline const juce::Colour laneHeader{ 0xff0f1116 };   // header strip of a drum lane; the tapper's TAP button
    static inline const juce::Colour lanePaneTop{ 0xff12151d };      // top of the gradient behind a lane's panes
    static inline const juce::Colour lanePaneBottom{ 0xff08090c };   // bottom of that gradient; the call-out box body
    static inline const juce::Colour userHitGreen{ 0xff00ff00 };     // marker of a hit the user placed
    static inline const juce::Colour userBlockGreen{ 0xff32cd32 };   // block of a hit the user placed
    // Scrim over a lane panel that has nothing to show:
    static inline const juce::Colour unavailableShade{ 0xff050609 };
    static inline const juce::Colour iconButtonBody{ 0xff101218 };   // body of the drum editor's icon buttons
    static inline const juce::Colour plateBody{ 0xff101216 };        // the extractor's control plates
    static inline const juce::Colour dialogBody{ 0xff0b0e14 };       // background of the audio settings dialog

    // Overlays and notifications
    static inline const juce::Colour overlayText{ 0xffb5bec8 };    // body text of the overlay cards
    static inline const juce::Colour overlayLabel{ 0xff7a8494 };   // row labels of the about card; the idle close cross
    static inline const juce::Colour overlayValue{ 0xffc8d2dc };   // row values of the about card; what's-new entries
    static inline const juce::Colour overlayFootnote{ 0xff5a6270 };   // the about card's footnote
    static inline const juce::Colour tagBody{ 0xff11141c };           // version tags of the what's-new card
    static inline const juce::Colour warningRed{ 0xffff2e3b };        // warning rows of the error and sample-rate cards
    static inline const juce::Colour errorCode{ 0xff9ba3ad };         // the error code beside an analysis error
    static inline const juce::Colour versionRed{ 0xffff3b30 };     // the installed version or the current sample rate
    static inline const juce::Colour versionGreen{ 0xff2ee66b };   // the latest version or the new sample rate
    static inline const juce::Colour statusFailed{ 0xffcc5555 };   // a failed status line in the settings
    static inline const juce::Colour updateDot{ 0xff18c952 };      // the flyout's update-available dot
    static inline const juce::Colour updateGreen{ 0xff39ff7a };    // the flyout's update-available heading
    static inline const juce::Colour gold{ 0xffd4af37 };   // the flyout's beta-tester note; one of the ambient orbs

    // Tempo debugger
    static inline const juce::Colour debugBody{ 0xff0d0f14 };         // window, list and body
    static inline const juce::Colour debugPanel{ 0xff131720 };        // the summary panel
    static inline const juce::Colour debugPanelEdge{ 0xff222a38 };    // outline of the summary panel
    static inline const juce::Colour debugStrip{ 0xff171b26 };        // the column-heading strip
    static inline const juce::Colour debugRowOdd{ 0xff141821 };       // odd rows
    static inline const juce::Colour debugRowEven{ 0xff10131a };      // even rows
    static inline const juce::Colour debugRowLit{ 0xff192638 };       // the highlighted row
    static inline const juce::Colour debugChip{ 0xff1b202b };         // a history chip
    static inline const juce::Colour debugChipLatest{ 0xff193026 };   // the latest history chip
    static inline const juce::Colour debugChipEdge{ 0xff2c3545 };     // outline of a history chip
    static inline const juce::Colour tempoRise{
        0xff00ff66
    };   // a rising tempo, an anchor measure, the latest chip's outline
    static inline const juce::Colour tempoSteady{ 0xffe6edf3 };   // a bar of steady tempo
    static inline const juce::Colour tempoRelock{ 0xff39d353 };   // a relocked measure
    static inline const juce::Colour tempoGap{ 0xffffaa00 };      // a measure in a gap
    static inline const juce::Colour tempoMiss{ 0xffff6b6b };     // a missed measure

    // Parses "#AARRGGBB" (or "#RRGGBB") the way the framework does. A six-digit string has
    // no alpha digits and therefore parses to alpha 0: whoever draws such a colour must give
    // it an alpha, or nothing shows.
    static juce::Colour fromString (const juce::String& hex) { return juce::Colour::fromString (hex); }
};
