#include "drumeditor/ui/DrumEditorEngineBinding.h"
#include <cmath>

namespace DrumEditorEngineBinding
{
int channelOfLane (const TrackLaneComponent& lane)
{
    return InstrumentTable::channelIndexForLaneName (lane.name());
}

void pushLaneMuteSoloToProcessor (DrumEditorComponent& editor, TessikAudioProcessor& processor)
{
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        auto& lane = editor.laneForChannel (InstrumentTable::channelAt (ch));
        processor.setChannelMuteSolo (ch, lane.muteButton.getToggleState(), lane.soloButton.getToggleState());
    }
}

void bindLanes (DrumEditorComponent& editor, TessikAudioProcessor& processor)
{
    for (int i = 0; i < DrumEditorComponent::numLanes; ++i)
    {
        auto& lane = editor.lane (i);
        const int ch = channelOfLane (lane);
        if (ch < 0)
            continue;
        auto* p = &processor;
        auto* e = &editor;
        lane.onMuteSoloChanged = [p, e] (bool, bool) { pushLaneMuteSoloToProcessor (*e, *p); };
        lane.onGainChanged = [p, ch] (float gain) { p->setChannelGain (ch, gain); };
        lane.onPanChanged = [p, ch] (float pan) { p->setChannelPan (ch, pan); };
        lane.onThresholdChanged = [p, ch] (float t) { p->setGateThreshold (ch, t); };
        lane.onAttackReleaseChanged = [p, ch] (float a, float r) { p->setGateAttackRelease (ch, a, r); };
        lane.onEnvelopeChanged = [p, ch] (const juce::Array<double>& env) { p->setChannelEnvelope (ch, env); };
    }
}

void bindPatternSummary (PatternSummaryModel& model, TessikAudioProcessor& processor)
{
    auto* p = &processor;
    auto& c = model.callbacks;
    c.setPattern = [p] (const PatternGrid& g) { p->setPattern (g); };
    c.setPatternPlaying = [p] (bool on) { p->setPatternPlaying (on); };
    c.setPatternLength = [p] (int steps) { p->setPatternLength (steps); };
    c.currentPatternStep = [p] { return (int) std::floor (p->getPatternPosition()); };
    c.setPlaying = [p] (bool on) { p->setPlaying (on); };
    c.setLoopRegion = [p] (bool on, double s, double e) { p->setLoopRegion (on, s, e); };
    c.seek = [p] (double s) { p->seek (s); };
    c.position = [p] { return p->getPosition(); };
}
}
