#include "LookAndFeelHolder.h"
#include "ZorvelLookAndFeel.h"
#include <mutex>

namespace
{
std::mutex holderLock;
int holderCount = 0;
ZorvelLookAndFeel* installed = nullptr;   // owned by the holders collectively
}

LookAndFeelHolder::LookAndFeelHolder()
{
    const std::lock_guard<std::mutex> lock (holderLock);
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
    const std::lock_guard<std::mutex> lock (holderLock);
    if (--holderCount == 0)
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
        delete installed;
        installed = nullptr;
    }
}

ZorvelLookAndFeel* LookAndFeelHolder::active()
{
    const std::lock_guard<std::mutex> lock (holderLock);
    return installed;
}
