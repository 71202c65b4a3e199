/*
 * Converts edit settings to and from a juce::var and compares them, driven by three tables that
 * tie each key to a member. Listing keys, writing, reading and comparing all walk doubles, then
 * floats, then booleans, so the row order is the saved order. A new field needs a row here, or it
 * is neither saved, read nor compared.
 */
#include "core/SampleEditParams.h"

namespace
{
// Every field with its key, so writing, reading and comparing walk one list.
struct DoubleField
{
    const char* key;
    // A pointer to member: the loops apply it to whichever record they work on.
    double SampleEditParams::*member;
    // Both ends are allowed values. The range is applied in fromVar only; toVar writes the member
    // as it stands.
    double minValue, maxValue;
};
// A separate type because a pointer to a double member cannot point to a float. The limits stay
// double, to match the number read before it is narrowed.
struct FloatField
{
    const char* key;
    float SampleEditParams::*member;
    double minValue, maxValue;
};
struct BoolField
{
    const char* key;
    bool SampleEditParams::*member;
};

// Every numeric field with its control's range: a record read from a session, a track's
// file or the command line is clamped to what the controls can set, so the renderer never
// sees a width of 2e8 or a hold of a day.
constexpr DoubleField doubleFields[] = {
    { "start", &SampleEditParams::start, 0, 100 },     { "length", &SampleEditParams::length, 0, 100 },
    { "gain", &SampleEditParams::gain, -24, 24 },      { "pan", &SampleEditParams::pan, -100, 100 },
    { "delay", &SampleEditParams::delay, 0, 500 },     { "attack", &SampleEditParams::attack, 0, 500 },
    { "hold", &SampleEditParams::hold, 5, 2000 },      { "decay", &SampleEditParams::decay, 2, 2000 },
    { "sustain", &SampleEditParams::sustain, 0, 100 }, { "release", &SampleEditParams::release, 5, 5000 },
    { "pitch", &SampleEditParams::pitch, -12, 12 },    { "fine", &SampleEditParams::fine, -100, 100 },
    { "drive", &SampleEditParams::drive, 0, 100 },     { "punch", &SampleEditParams::punch, 0, 100 },
    { "tone", &SampleEditParams::tone, -50, 50 },      { "width", &SampleEditParams::width, 0, 100 },
};

constexpr FloatField floatFields[] = {
    { "eq_low_freq", &SampleEditParams::eqLowFreq, 20, 20000 },
    { "eq_low_gain", &SampleEditParams::eqLowGain, -15, 15 },
    { "eq_mid_freq", &SampleEditParams::eqMidFreq, 20, 20000 },
    { "eq_mid_gain", &SampleEditParams::eqMidGain, -15, 15 },
    { "eq_high_freq", &SampleEditParams::eqHighFreq, 20, 20000 },
    { "eq_high_gain", &SampleEditParams::eqHighGain, -15, 15 },
};

// These follow the 16 doubles and 6 floats, which makes them keys 23 and 24.
constexpr BoolField boolFields[] = {
    { "reverse", &SampleEditParams::reverse },
    { "normalize", &SampleEditParams::normalize },
};

// Text is left out because a var holding "12" would otherwise convert silently to 12. A missing
// key gives a void var, which fails here too.
bool isNumber (const juce::var& v)
{
    return v.isInt() || v.isInt64() || v.isDouble();
}
}

const juce::StringArray& SampleEditParams::keys()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const juce::StringArray list = []
    {
        juce::StringArray k;
        for (auto& f : doubleFields)
            k.add (f.key);
        for (auto& f : floatFields)
            k.add (f.key);
        for (auto& f : boolFields)
            k.add (f.key);
        return k;
    }();
    return list;
}

juce::var SampleEditParams::toVar() const
{
    // The object is reference-counted; the var returned below takes ownership of it.
    auto* obj = new juce::DynamicObject();
    for (auto& f : doubleFields)
        obj->setProperty (f.key, this->*(f.member));
    for (auto& f : floatFields)
        obj->setProperty (f.key, (double) (this->*(f.member)));
    for (auto& f : boolFields)
        obj->setProperty (f.key, this->*(f.member));
    return juce::var (obj);
}

SampleEditParams SampleEditParams::fromVar (const juce::var& value, const SampleEditParams& fallback)
{
    // Each key is judged alone, so one bad value costs only its own field. A value that is no
    // object at all returns the fallback whole.
    SampleEditParams p = fallback;
    auto* obj = value.getDynamicObject();
    if (obj == nullptr)
        return p;

    for (auto& f : doubleFields)
    {
        auto v = obj->getProperty (f.key);
        // NaN would slip through jlimit, since its comparisons are all false, so it must be
        // stopped first. Infinity keeps the fallback too, rather than becoming the limit. Finite
        // values are clamped: a pitch of 30 becomes 12, a hold of 0 becomes 5. The fallback's own
        // values are not clamped.
        if (isNumber (v) && std::isfinite ((double) v))
            p.*(f.member) = juce::jlimit (f.minValue, f.maxValue, (double) v);
    }
    for (auto& f : floatFields)
    {
        auto v = obj->getProperty (f.key);
        if (isNumber (v) && std::isfinite ((double) v))
            p.*(f.member) = (float) juce::jlimit (f.minValue, f.maxValue, (double) v);
    }
    for (auto& f : boolFields)
    {
        auto v = obj->getProperty (f.key);
        // A number also works as a toggle: 0 is false, anything else true.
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
    // Values are compared exactly, without tolerance, so the smallest change makes two records
    // differ.
    for (auto& f : doubleFields)
        if (this->*(f.member) != o.*(f.member))
            return false;
    for (auto& f : floatFields)
        if (this->*(f.member) != o.*(f.member))
            return false;
    for (auto& f : boolFields)
        if (this->*(f.member) != o.*(f.member))
            return false;
    return true;
}
