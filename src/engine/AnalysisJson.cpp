/*
 * Turns properties of parsed JSON into number lists or a single range-checked number; a missing
 * key gives an empty or unchanged list, or no value.
 */
#include "engine/AnalysisJson.h"
#include <cmath>

static void appendNumbers (const juce::Array<juce::var>& values, juce::Array<double>& list)
{
    list.ensureStorageAllocated (list.size() + values.size());
    for (const auto& v : values)
        list.add ((double) v);
}

void readJsonDoubleArray (const juce::var& object, const juce::Identifier& key, juce::Array<double>& list)
{
    list.clear();
    list.minimiseStorageOverheads();

    if (auto* values = object.getProperty (key, {}).getArray())
        appendNumbers (*values, list);
}

void readJsonDoubleArrayIfEmpty (const juce::var& object, const juce::Identifier& key, juce::Array<double>& list)
{
    if (! list.isEmpty())
        return;

    // A missing key yields a void var, whose getArray is null, so the list stays empty.
    if (auto* values = object.getProperty (key, {}).getArray())
        appendNumbers (*values, list);
}

std::optional<double> readBoundedNumber (const juce::var& object, const juce::Identifier& key,
                                         double minValue, double maxValue)
{
    auto* dynamicObject = object.getDynamicObject();
    if (dynamicObject == nullptr || ! dynamicObject->hasProperty (key))
        return std::nullopt;

    const auto& value = dynamicObject->getProperty (key);
    // JSON null arrives as void and would convert to 0, which could pass the range check as a real
    // value.
    if (value.isVoid() || value.isUndefined() || value.isArray() || value.isObject())
        return std::nullopt;

    const auto number = (double) value;
    // The finite test is needed because NaN compares false against both bounds and would otherwise
    // get through.
    if (! std::isfinite (number) || number < minValue || number > maxValue)
        return std::nullopt;
    return number;
}
