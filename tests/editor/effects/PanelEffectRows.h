#pragma once

#include <set>

class TessikAudioProcessorEditor;
namespace juce
{
class Component;
}

// The controls the panel rows (the drum lanes, the sample extractor, the summary's instrument
// rows and Best Samples) name in an editor, so the effect table's walk counts them as covered.
void addPanelRowControls (TessikAudioProcessorEditor& editor, std::set<juce::Component*>& named);
