#pragma once

#include <juce_core/juce_core.h>
#include <optional>

// Readers for the values of analysis_data.json and of the session JSON. Numbers go
// through var's to-double conversion, so integers and numeric strings count too.

// Clears the list (freeing its storage), then appends every element of the property
// when it exists and is an array. A missing key or a non-array value leaves it empty.
void readJsonDoubleArray (const juce::var& object, const juce::Identifier& key, juce::Array<double>& list);

// Appends every element of the property only when the list is still empty and the
// property is an array; otherwise does nothing.
void readJsonDoubleArrayIfEmpty (const juce::var& object, const juce::Identifier& key, juce::Array<double>& list);

// A number read from a file: present, finite and inside [minValue, maxValue], else nothing.
std::optional<double> readBoundedNumber (const juce::var& object, const juce::Identifier& key,
                                         double minValue, double maxValue);
