#pragma once

#include "drumeditor/ui/DrumEditorComponent.h"
#include "engine/MixerEngine.h"

// The bindings of the drum editor's lanes to the audio engine (the summary page reaches it
// through PatternSummaryEngineHost).
// Each lane drives the engine channel of its own instrument (DrumChannel order), whatever
// its place on screen. Everything runs on the message thread through the engine's setters.
namespace DrumEditorEngineBinding
{
// The engine channel of a lane; -1 for a name that is no drum channel.
int channelOfLane (const TrackLaneComponent& lane);

// All nine (mute, solo) pairs, in channel order, from the lanes' "M" and "S" buttons.
void pushLaneMuteSolo (const DrumEditorComponent& editor, MixerEngine& mixer);

// The lanes' own mix back on the engine after something overrode it (an audition): each
// channel's gate threshold from its lane, then all nine (mute, solo) pairs.
void restoreLaneMix (const DrumEditorComponent& editor, MixerEngine& mixer);

// Gain, pan, gate threshold, attack and release, the onset envelope and mute and solo.
// The download and drag callbacks stay the editor's.
void bindLanes (DrumEditorComponent& editor, MixerEngine& mixer);
}
