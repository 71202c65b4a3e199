#include "editor/services/JuceExternalDragService.h"
#include <juce_gui_basics/juce_gui_basics.h>

bool JuceExternalDragService::dragFiles (const juce::StringArray& files, juce::Component* source,
                                         std::function<void()> onFinished)
{
    if (files.isEmpty())
        return false;
    for (auto& f : files)
        if (! juce::File (f).exists())
            return false;
    // Never a move: the song's own files must stay where they are.
    return juce::DragAndDropContainer::performExternalDragDropOfFiles (files, false, source, std::move (onFinished));
}
