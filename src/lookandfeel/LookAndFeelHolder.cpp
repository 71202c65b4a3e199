#include "LookAndFeelHolder.h"
#include "ZorvelLookAndFeel.h"
#include <map>
#include <mutex>

namespace
{
// Recursive: installing or removing the default look-and-feel tells every window, and a
// window may ask for the display font (and so for active()) while it hears of it.
std::recursive_mutex holderLock;
int holderCount = 0;
ZorvelLookAndFeel* installed = nullptr;   // owned by the holders collectively

std::map<std::type_index, std::unique_ptr<juce::LookAndFeel>>& sharedLooks()
{
    static std::map<std::type_index, std::unique_ptr<juce::LookAndFeel>> looks;
    return looks;
}
}

LookAndFeelHolder::LookAndFeelHolder()
{
    const std::lock_guard<std::recursive_mutex> lock (holderLock);
    if (holderCount++ == 0)
    {
        installed = new ZorvelLookAndFeel();
        juce::LookAndFeel::setDefaultLookAndFeel (installed);
        // Fonts looked up before now were answered by the framework's own look-and-feel.
        juce::Typeface::clearTypefaceCache();
    }
}

LookAndFeelHolder::~LookAndFeelHolder()
{
    const std::lock_guard<std::recursive_mutex> lock (holderLock);
    if (--holderCount == 0)
    {
        sharedLooks().clear();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
        delete installed;
        installed = nullptr;
    }
}

ZorvelLookAndFeel* LookAndFeelHolder::active()
{
    const std::lock_guard<std::recursive_mutex> lock (holderLock);
    return installed;
}

juce::LookAndFeel& LookAndFeelHolder::sharedInstance (std::type_index type,
                                                      const std::function<std::unique_ptr<juce::LookAndFeel>()>& make)
{
    const std::lock_guard<std::recursive_mutex> lock (holderLock);
    jassert (holderCount > 0);   // someone must own the shared looks
    auto& slot = sharedLooks()[type];
    if (slot == nullptr)
        slot = make();
    return *slot;
}
