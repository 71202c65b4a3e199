/*
 * Connects the lanes' controls to the mixer's channels. bindLanes installs callbacks that forward
 * each control change to the channel matching the lane's name, while restoreLaneMix and
 * pushLaneMuteSolo write the lanes' current state to the mixer in one pass. A channel number and a
 * lane's member index are different things, so neither may be used in place of the other.
 */
#include "drumeditor/ui/DrumEditorEngineBinding.h"
#include <cmath>

namespace DrumEditorEngineBinding
{
int channelOfLane (const TrackLaneComponent& lane)
{
    return InstrumentTable::channelIndexForLaneName (lane.name());
}

void pushLaneMuteSolo (const DrumEditorComponent& editor, MixerEngine& mixer)
{
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        const auto& lane = editor.laneForChannel (InstrumentTable::channelAt (ch));
        mixer.setChannelMuteSolo (ch, lane.muteButton.getToggleState(), lane.soloButton.getToggleState());
    }
}

void restoreLaneMix (const DrumEditorComponent& editor, MixerEngine& mixer)
{
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
        mixer.setGateThreshold (ch, editor.laneForChannel (InstrumentTable::channelAt (ch)).model.threshold);
    pushLaneMuteSolo (editor, mixer);
}

void bindLanes (DrumEditorComponent& editor, MixerEngine& mixer)
{
    for (int i = 0; i < DrumEditorComponent::numLanes; ++i)
    {
        auto& lane = editor.lane (i);
        const int ch = channelOfLane (lane);
        // A lane whose name matches no channel is skipped before ch can be captured, so no
        // callback ever sends a negative channel.
        if (ch < 0)
            continue;
        auto* m = &mixer;
        auto* e = &editor;
        // The lambdas hold plain pointers, so the editor and the mixer must both outlive these
        // callbacks. The two arguments are ignored: one change resends all nine pairs, read from
        // the buttons.
        lane.onMuteSoloChanged = [m, e] (bool, bool) { pushLaneMuteSolo (*e, *m); };
        lane.onGainChanged = [m, ch] (float gain) { m->setChannelGain (ch, gain); };
        lane.onPanChanged = [m, ch] (float pan) { m->setChannelPan (ch, pan); };
        lane.onThresholdChanged = [m, ch] (float t) { m->setGateThreshold (ch, t); };
        lane.onAttackReleaseChanged = [m, ch] (float a, float r) { m->setGateAttackRelease (ch, a, r); };
        lane.onEnvelopeChanged = [m, ch] (const juce::Array<double>& env) { m->setChannelEnvelope (ch, env); };
    }
}
}
