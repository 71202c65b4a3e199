#pragma once

#include <juce_core/juce_core.h>

namespace LegacyFileMove
{
// The file `name` in `folder`. When it does not exist as a file and `legacyName` does,
// the legacy file is first moved to the new name; a failed move is ignored.
juce::File locate (const juce::File& folder, const juce::String& name, const juce::String& legacyName);
}
