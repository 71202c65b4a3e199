#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <typeindex>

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

    // The one instance of a family member (a stateless look-and-feel) that every control of
    // the program drawn that way shares. It is made on first use and lives until the last
    // holder goes, after every component (the holder is its owner's first member), so no
    // control can outlive its look-and-feel and none has to be detached from it.
    template<typename LF>
    static LF& shared()
    {
        return static_cast<LF&> (
            sharedInstance (typeid (LF), [] { return std::unique_ptr<juce::LookAndFeel> (new LF()); }));
    }

private:
    static juce::LookAndFeel& sharedInstance (std::type_index,
                                              const std::function<std::unique_ptr<juce::LookAndFeel>()>& make);

    JUCE_DECLARE_NON_COPYABLE (LookAndFeelHolder)
};
