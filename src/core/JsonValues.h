#pragma once

#include <juce_core/juce_core.h>

// Reading numbers from JSON the program did not write itself. juce::var's own int
// conversion of a double outside the int range is undefined; these clamp first.
namespace JsonValues
{
// Truncated towards zero and clamped to the int range; NaN and non-numbers read as 0.
int toInt (const juce::var& v);

// The framework's conversion (strings parse, missing reads as 0).
inline double toDouble (const juce::var& v)
{
    return (double) v;
}
inline bool toBool (const juce::var& v)
{
    return (bool) v;
}

// Property of an object var; void when v is not an object or has no such key.
inline const juce::var* find (const juce::var& v, const juce::Identifier& key)
{
    if (auto* obj = v.getDynamicObject())
        return obj->getProperties().getVarPointer (key);
    return nullptr;
}
}
