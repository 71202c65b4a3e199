// What the editor shows of the processor's transport, pattern player and metronome: read
// from the processor where it is needed, never kept in a copy of the editor's own.
#include "editor/TessikAudioProcessorEditor.h"

bool TessikAudioProcessorEditor::isTransportPlaying() const
{
    return audioProcessor.isTransportPlaying();
}

bool TessikAudioProcessorEditor::isPatternPlayerRunning() const
{
    return audioProcessor.isPatternPlaying();
}

int TessikAudioProcessorEditor::patternPlayerStep() const
{
    return isPatternPlayerRunning() ? (int) std::floor (audioProcessor.getPatternPosition()) : -1;
}

double TessikAudioProcessorEditor::patternPlayerPhase() const
{
    const auto position = audioProcessor.getPatternPosition();
    return isPatternPlayerRunning() ? position - std::floor (position) : 0.0;
}

bool TessikAudioProcessorEditor::isMetronomeOn() const
{
    return regionPreview.active ? regionPreview.metronomeOn : audioProcessor.isMetronomeOn();
}

void TessikAudioProcessorEditor::setMetronomeOn (bool on)
{
    // An audition silences the clicks; the choice made meanwhile is the one its end restores.
    if (regionPreview.active)
        regionPreview.metronomeOn = on;
    transportBar->metronomeButton().setToggleState (on, juce::dontSendNotification);
    audioProcessor.setMetronome (
        on, model.beatGrid.dynamicMode ? model.beatGrid.beatTimes : model.beatGrid.staticBeatTimes, 0.0);
}

void TessikAudioProcessorEditor::showEngineState()
{
    // Play and the metronome show what the processor does, whoever started or stopped it.
    for (auto [button, on] : { std::pair<juce::Button*, bool> (&transportBar->playButton(), isTransportPlaying()),
                               std::pair<juce::Button*, bool> (&transportBar->metronomeButton(), isMetronomeOn()) })
        if (button->getToggleState() != on)
        {
            button->setToggleState (on, juce::dontSendNotification);
            button->repaint();
        }
}
