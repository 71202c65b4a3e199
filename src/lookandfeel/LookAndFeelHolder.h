#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZorvelLookAndFeel;

// Installs the program's default look-and-feel (ZorvelLookAndFeel, with the embedded fonts and
// the display typeface) for as long as at least one holder exists. The editor keeps one as its
// first member and every test program keeps one around its tests; several plug-in instances
// in one host share a single installation. The last holder to go removes the look-and-feel and
// releases the typefaces, so nothing of them outlives the framework.
//
// Construct and destroy on the message thread.
class LookAndFeelHolder
{
public:
    LookAndFeelHolder();
    ~LookAndFeelHolder();

    // The installed look-and-feel, or null while no holder exists.
    static ZorvelLookAndFeel* active();

private:
    JUCE_DECLARE_NON_COPYABLE (LookAndFeelHolder)
};
