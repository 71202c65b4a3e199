#pragma once

#include <juce_core/juce_core.h>

// The names under which drum samples are stored and looked up. Everything that keeps or
// finds samples by instrument name asks here, so the rules exist once.
namespace SampleNames
{
// The closed hats live under two names, "Hi-Hats" (the analysis name) and "Hats" (the
// pad labels' name). Whatever is stored or removed under one is stored or removed under
// the other too. The other name of the pair, or empty for every other name.
juce::String hatsPartnerOf (const juce::String& name);

// The keys a pattern row's sample is looked up under, in lookup order: the store keys
// of the row's instrument (rows in PatternRow order; empty outside 0..8). Matched
// exactly, then ignoring case.
const juce::StringArray& patternRowAliases (int row);

// The keys a requested instrument name's audio may be stored under, in lookup order:
// the store keys of the instrument the name names (InstrumentTable::channelIndexForLabel:
// "C HAT 1" -> "Hi-Hats", "Hats", ...); a name of no instrument stands for itself.
juce::StringArray lookupAliases (const juce::String& instrumentName);

// The pad name of the instrument a pad caption or sample label names, by the one label
// rule ("KICK 1" -> "Kick", "C HAT 2" -> "Hats", "O HAT" -> "Open Hat"); empty when it
// names none, so a caller can tell "no instrument" from a name.
juce::String instrumentForLabel (const juce::String& label);
}
