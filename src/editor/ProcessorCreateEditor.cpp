// The processor's editor is built here, on the user-interface side, so that the engine
// never includes the user-interface modules. The editor takes the session from the
// processor itself (SessionStateClient) when it is constructed.
#include "editor/TessikAudioProcessorEditor.h"

juce::AudioProcessorEditor* TessikAudioProcessor::createEditor()
{
    return new TessikAudioProcessorEditor (*this);
}
