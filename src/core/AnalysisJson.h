#pragma once

#include <juce_core/juce_core.h>
#include <optional>

// Readers for the values of analysis_data.json and of the session JSON. Array elements that
// are not finite numbers (strings, booleans, null, nested values) are dropped.

// Clears the list (freeing its storage), then appends every element of the property
// when it exists and is an array. A missing key or a non-array value leaves it empty.
void readJsonDoubleArray (const juce::var& object, const juce::Identifier& key, juce::Array<double>& list);

// Appends every element of the property only when the list is still empty and the
// property is an array; otherwise does nothing.
void readJsonDoubleArrayIfEmpty (const juce::var& object, const juce::Identifier& key, juce::Array<double>& list);

// A number read from a file: present, finite and inside [minValue, maxValue], else nothing.
std::optional<double> readBoundedNumber (const juce::var& object, const juce::Identifier& key, double minValue,
                                         double maxValue);

// True when the text is one well-formed JSON value (surrounded by white space at most),
// nested at most maxDepth deep, with at most maxKeysPerObject members in any object, whose
// object keys the framework can hold (not empty, not starting with an escaped NUL). Texts that fail are ones the framework's parser rejects
// anyway, or would recurse on without end; checking first keeps the parser from complaining
// about them, a deeply nested file from exhausting the stack, and a wide object from taking
// quadratic time (the framework looks up every new key among the ones before it).
bool isWellFormedJson (const juce::String& jsonText, int maxDepth = 128, int maxKeysPerObject = 10000);

// The text of a JSON file's bytes: UTF-8 (a byte-order mark is skipped); bytes that are not
// valid UTF-8 are taken one character per byte, so a damaged file still reaches the parser
// (and is reported by it) instead of upsetting the string conversion.
juce::String jsonTextFromBytes (const void* data, size_t numBytes);
