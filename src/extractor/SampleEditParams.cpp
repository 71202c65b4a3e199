/*
 * Saves, loads and compares edit records by walking three tables that pair a key with a pointer to
 * a member, one table per value type. A field added to a table is picked up by the key list,
 * toVar, fromVar and the equality test together; one left out is silently dropped by all of them.
 * Loading starts from a fallback record and replaces the fields whose saved value has a usable
 * type, so one bad entry does not spoil the rest.
 */
#include "extractor/SampleEditParams.h"

namespace
{
    // Every field with its key, so writing, reading and comparing walk one list.
    struct DoubleField { const char* key; double SampleEditParams::* member; };
    struct FloatField  { const char* key; float SampleEditParams::* member; };
    struct BoolField   { const char* key; bool SampleEditParams::* member; };

    // The key strings are the saved format: after renaming one, values stored under the old key
    // are no longer found and the fallback is used.
    constexpr DoubleField doubleFields[] = {
        { "start", &SampleEditParams::start },     { "length", &SampleEditParams::length },
        { "gain", &SampleEditParams::gain },       { "pan", &SampleEditParams::pan },
        { "delay", &SampleEditParams::delay },     { "attack", &SampleEditParams::attack },
        { "hold", &SampleEditParams::hold },       { "decay", &SampleEditParams::decay },
        { "sustain", &SampleEditParams::sustain }, { "release", &SampleEditParams::release },
        { "pitch", &SampleEditParams::pitch },     { "fine", &SampleEditParams::fine },
        { "drive", &SampleEditParams::drive },     { "punch", &SampleEditParams::punch },
        { "tone", &SampleEditParams::tone },       { "width", &SampleEditParams::width },
    };

    constexpr FloatField floatFields[] = {
        { "eq_low_freq", &SampleEditParams::eqLowFreq },   { "eq_low_gain", &SampleEditParams::eqLowGain },
        { "eq_mid_freq", &SampleEditParams::eqMidFreq },   { "eq_mid_gain", &SampleEditParams::eqMidGain },
        { "eq_high_freq", &SampleEditParams::eqHighFreq }, { "eq_high_gain", &SampleEditParams::eqHighGain },
    };

    constexpr BoolField boolFields[] = {
        { "reverse", &SampleEditParams::reverse }, { "normalize", &SampleEditParams::normalize },
    };

    bool isNumber (const juce::var& v)
    {
        // Whole numbers can arrive from parsed JSON as integers, so these are accepted beside
        // doubles. Text such as "12" and booleans are not numbers here.
        return v.isInt() || v.isInt64() || v.isDouble();
    }
}

const juce::StringArray& SampleEditParams::keys()
{
    // Built once on first use, in table order: doubles, floats, then booleans.
    static const juce::StringArray list = []
    {
        juce::StringArray k;
        for (auto& f : doubleFields) k.add (f.key);
        for (auto& f : floatFields)  k.add (f.key);
        for (auto& f : boolFields)   k.add (f.key);
        return k;
    }();
    return list;
}

juce::var SampleEditParams::toVar() const
{
    // The returned var takes shared ownership of the object, so it needs no delete.
    auto* obj = new juce::DynamicObject();
    for (auto& f : doubleFields) obj->setProperty (f.key, this->*(f.member));
    for (auto& f : floatFields)  obj->setProperty (f.key, (double) (this->*(f.member)));
    for (auto& f : boolFields)   obj->setProperty (f.key, this->*(f.member));
    return juce::var (obj);
}

SampleEditParams SampleEditParams::fromVar (const juce::var& value, const SampleEditParams& fallback)
{
    SampleEditParams p = fallback;
    auto* obj = value.getDynamicObject();
    if (obj == nullptr)
        return p;

    for (auto& f : doubleFields)
    {
        auto v = obj->getProperty (f.key);
        // A missing key yields a void var, which fails isNumber and leaves the fallback. NaN and
        // infinity are refused too, but finite values are not limited to a range here.
        if (isNumber (v) && std::isfinite ((double) v))
            p.*(f.member) = (double) v;
    }
    for (auto& f : floatFields)
    {
        auto v = obj->getProperty (f.key);
        if (isNumber (v) && std::isfinite ((double) v))
            p.*(f.member) = (float) (double) v;
    }
    for (auto& f : boolFields)
    {
        auto v = obj->getProperty (f.key);
        // Numbers are accepted as well, so a flag stored as 0 or 1 loads as false or true.
        if (v.isBool() || isNumber (v))
            p.*(f.member) = (bool) v;
    }
    return p;
}

SampleEditParams SampleEditParams::fromVar (const juce::var& value)
{
    return fromVar (value, SampleEditParams());
}

bool SampleEditParams::operator== (const SampleEditParams& o) const noexcept
{
    // Exact comparison without a tolerance: a value of 0.1 + 0.2 does not equal 0.3, and a record
    // holding NaN does not equal even itself.
    for (auto& f : doubleFields) if (this->*(f.member) != o.*(f.member)) return false;
    for (auto& f : floatFields)  if (this->*(f.member) != o.*(f.member)) return false;
    for (auto& f : boolFields)   if (this->*(f.member) != o.*(f.member)) return false;
    return true;
}
