#pragma once

#include "extractor/PadRenderer.h"
#include <array>

// What the sample store offers for an instrument name: whether it has an audible sample at
// all, and which of the four version slots hold audio. Slots are reported in their place,
// so an instrument with V1 and V3 but no V2 shows V2 as unavailable instead of shifting V3
// into its place.
namespace SampleAvailability
{
using VersionSlots = std::array<bool, 4>;

// True when some alias of the name has a best sample, or else a first version, whose peak
// reaches the instrument's silence floor. Never true for the Shaker.
bool isSampleAvailable (const PadSampleSources& sources, const juce::String& name);

// The slots of the first alias whose version list holds any audio; all false when none.
VersionSlots versionSlots (const PadSampleSources& sources, const juce::String& name);

// The number of filled slots among the first four.
int countVersions (const VersionSlots& slots) noexcept;

// The first filled slot, or 0 when none is filled.
int firstAvailable (const VersionSlots& slots) noexcept;

// `version` when its slot is filled, else the first filled slot (0 when none).
int availableOr (const VersionSlots& slots, int version) noexcept;

// Slots for a plain count (the first n filled), for callers that only know how many.
VersionSlots slotsFromCount (int count) noexcept;
}
