#include "engine/TessikAudioProcessor.h"

TessikAudioProcessor::TessikAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

TessikAudioProcessor::~TessikAudioProcessor() = default;

void TessikAudioProcessor::prepareToPlay (double, int) {}
void TessikAudioProcessor::releaseResources() {}

bool TessikAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& out = layouts.getMainOutputChannelSet();
    return out == juce::AudioChannelSet::stereo() || out == juce::AudioChannelSet::mono();
}

void TessikAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
}

juce::AudioProcessorEditor* TessikAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void TessikAudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void TessikAudioProcessor::setStateInformation (const void*, int) {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TessikAudioProcessor();
}
