#pragma once

#include <juce_core/juce_core.h>
#include <functional>

namespace juce
{
class Component;
}

// Drags files out of the program to the host or the desktop. The host copies: moving is
// never allowed, so a song's own files are never taken away.
class ExternalDragService
{
public:
    virtual ~ExternalDragService() = default;

    // Starts a drag of the files from the source component (which must be under the mouse
    // button that is down). Returns false when no drag could be started. onFinished (may be
    // empty) is called when the drag ends.
    virtual bool dragFiles (const juce::StringArray& files, juce::Component* source,
                            std::function<void()> onFinished) = 0;
};
