#pragma once

#include "core/InstrumentTable.h"
#include "drumeditor/LaneModel.h"
#include <array>

// Which analysis hits of a lane are hidden because another lane's hit at the same moment
// is the louder source (bleed from the kick into the snare channel, and so on).
namespace LaneMasking
{
// The lanes in LaneOrder; any may be null (it masks nothing then).
using Lanes = std::array<const LaneModel*, kNumDrumChannels>;

// True when an analysis hit of other within 30 ms of t is at least as loud (tieMasks)
// or louder than this lane at t. Two silent readings are no evidence and mask nothing.
bool isMaskedByLouderLane (const LaneModel& lane, double t, const LaneModel& other, bool tieMasks);

// True when other has an analysis hit within 30 ms of t.
bool hasAnalysisHitNear (const LaneModel& other, double t);

// The masking rule of one lane: KICK under louder SNARE or TOMS; SNARE under KICK (ties
// too) or louder TOMS; TOMS under KICK or SNARE (ties too); CLAP under any KICK or TOMS
// hit; SHAKER under any SNARE hit; the cymbals never.
bool isMasked (const Lanes& lanes, LaneOrder lane, double t);
}
