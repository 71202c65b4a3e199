/*
 * Hands the quit to the active editor's confirmQuit, or confirms it on the spot.
 */
#include "editor/QuitRequest.h"
#include "editor/TessikAudioProcessorEditor.h"

void requestQuit (juce::AudioProcessor* processor, std::function<void()> onConfirmed, std::function<void()> onCancelled)
{
    if (processor != nullptr)
        if (auto* editor = dynamic_cast<TessikAudioProcessorEditor*> (processor->getActiveEditor()))
        {
            editor->confirmQuit (std::move (onConfirmed), std::move (onCancelled));
            return;
        }
    // An empty onConfirmed is skipped, because calling an empty std::function throws.
    if (onConfirmed)
        onConfirmed();
}
