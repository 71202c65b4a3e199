#pragma once

#include <functional>

namespace juce
{
class AudioProcessor;
}

// Asks the program's editor of the processor (when one is open) whether the program may
// quit. Exactly one of the two callbacks runs, now or later on the message thread; without
// a processor or an open editor of the program the quit is confirmed at once.
void requestQuit (juce::AudioProcessor* processor, std::function<void()> onConfirmed,
                  std::function<void()> onCancelled);
