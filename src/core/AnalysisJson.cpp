/*
 * Works on JSON on both sides of the parser: before it, bytes become text and the text is checked
 * for grammar and size; after it, numbers are read out of the parsed values. The check walks the
 * text once with a single cursor that its methods share and advance. The first method to return
 * false ends the whole check, so the cursor's position after a failure does not matter. No state
 * outlives a call.
 */
#include "core/AnalysisJson.h"
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

// Only real numbers count: a string such as "0.5", a boolean, null, a nested value or a
// non-finite number is dropped rather than read as some number.
static void appendNumbers (const juce::Array<juce::var>& values, juce::Array<double>& list)
{
    // Room for the worst case, in which every element is kept, so the loop does not reallocate.
    list.ensureStorageAllocated (list.size() + values.size());
    for (const auto& v : values)
        if (v.isInt() || v.isInt64() || v.isDouble())
            if (const auto x = (double) v; std::isfinite (x))
                list.add (x);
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
    // An array without usable numbers leaves the list empty, so a caller can try several keys in
    // turn and the first that yields a number wins.
    if (! list.isEmpty())
        return;

    if (auto* values = object.getProperty (key, {}).getArray())
        appendNumbers (*values, list);
}

std::optional<double> readBoundedNumber (const juce::var& object, const juce::Identifier& key, double minValue,
                                         double maxValue)
{
    auto* dynamicObject = object.getDynamicObject();
    if (dynamicObject == nullptr || ! dynamicObject->hasProperty (key))
        return std::nullopt;

    const auto& value = dynamicObject->getProperty (key);
    // Strings and booleans pass this test and go through var's conversion, so "0.5" counts as 0.5
    // here, unlike in the array readers.
    if (value.isVoid() || value.isUndefined() || value.isArray() || value.isObject())
        return std::nullopt;

    const auto number = (double) value;
    // NaN needs the isfinite test, because both comparisons are false for it. The bounds
    // themselves are accepted.
    if (! std::isfinite (number) || number < minValue || number > maxValue)
        return std::nullopt;
    return number;
}

namespace
{
// A recursive-descent check of the JSON grammar over the text's characters.
class JsonChecker
{
public:
    JsonChecker (juce::String::CharPointerType text, int depthLimit, int keysLimit)
        : p (text)
        , maxDepth (depthLimit)
        , maxKeys (juce::jmax (keysLimit, 1))
        , maxLookups ((juce::int64) maxKeys * (maxKeys - 1) / 2)
        , maxDistinctKeys (2 * (juce::int64) maxKeys)
    {
    }

    bool check()
    {
        // Text left over after the value fails, as in "{} x"; so does empty text, which ends up in
        // number() without a digit.
        skipSpace();
        if (! value (0))
            return false;
        skipSpace();
        return p.isEmpty();
    }

private:
    juce::String::CharPointerType p;
    const int maxDepth;
    // The framework's objects look every new key up among the keys before it, and every
    // distinct key goes into its sorted pool of names: both cost the square of the count.
    // One object of maxKeys keys is the most lookup work allowed, over all objects together,
    // and twice that many distinct keys.
    const int maxKeys;
    // Computed from maxKeys in the initialiser list, so they must stay declared after it: members
    // are initialised in declaration order.
    const juce::int64 maxLookups, maxDistinctKeys;
    juce::int64 lookups = 0;
    std::unordered_set<std::string> distinctKeys;

    void skipSpace()
    {
        // The text's terminating zero is none of these characters, so the loop stops there without
        // a length check.
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
    }

    bool match (const char* word)
    {
        // Compares on a copy, so p moves only when the whole word matches. Letters that follow, as
        // in "trueish", are caught by the caller, which expects a comma, a bracket or the end.
        auto q = p;
        for (; *word != 0; ++word, ++q)
            if (*q != (juce::juce_wchar) (unsigned char) *word)
                return false;
        p = q;
        return true;
    }

    static bool isDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }

    // depth is the number of containers around this value. It is tested before recursing, which
    // bounds the stack: with a limit of 1, "[1]" passes and "[[1]]" fails.
    bool value (int depth)
    {
        switch (*p)
        {
            case '{': return depth < maxDepth && container (depth + 1, '}', true);
            case '[': return depth < maxDepth && container (depth + 1, ']', false);
            case '"': return string (false);
            case 't': return match ("true");
            case 'f': return match ("false");
            case 'n': return match ("null");
            default: return number();
        }
    }

    // An object's members or an array's elements, up to the closing bracket; the opening one
    // is under p.
    bool container (int depth, char closer, bool keyed)
    {
        ++p;
        skipSpace();
        // The only place where a bracket may close without a member before it. After a comma the
        // loop demands another member, so "[1,]" fails.
        if (*p == (juce::juce_wchar) closer)
        {
            ++p;
            return true;
        }

        for (int members = 1;; ++members)
        {
            if (keyed)
            {
                if (members > maxKeys || *p != '"')
                    return false;
                const auto* keyStart = p.getAddress();
                if (! string (true))
                    return false;
                // The n-th key of an object costs n - 1 lookups, and the sum runs on across
                // objects. With maxKeys 4 the budget is 4 * 3 / 2 = 6: one object of four keys
                // uses 0 + 1 + 2 + 3 = 6, and a second object fails at its second key.
                lookups += members - 1;
                if (lookups > maxLookups)
                    return false;
                // Stores the key as written, quotes and escapes included. Two spellings of one
                // name count twice, which can only make the limit stricter.
                distinctKeys.emplace (keyStart, (size_t) (p.getAddress() - keyStart));
                if ((juce::int64) distinctKeys.size() > maxDistinctKeys)
                    return false;
                skipSpace();
                if (*p != ':')
                    return false;
                ++p;
                skipSpace();
            }
            if (! value (depth))
                return false;
            skipSpace();
            if (*p == ',')
            {
                ++p;
                skipSpace();
                continue;
            }
            if (*p != (juce::juce_wchar) closer)
                return false;
            ++p;
            return true;
        }
    }

    // Expects p on the opening quote and leaves it after the closing one. first holds only for the
    // first character or escape, which is all the key rules need.
    bool string (bool isKey)
    {
        ++p;
        bool first = true;
        for (;; first = false)
        {
            const auto c = *p;
            if (c == 0)
                return false;
            ++p;
            if (c == '"')
                return ! (isKey && first);   // an empty key
            if (c != '\\')
                continue;

            // Consuming the escaped character here keeps an escaped quote from ending the string.
            const auto e = *p;
            if (e == 0)
                return false;
            ++p;
            if (e == 'u')
            {
                juce::uint32 code = 0;
                for (int k = 0; k < 4; ++k, ++p)
                {
                    // The end of the text is no hex digit either, so a cut-off escape fails before
                    // p can pass the end.
                    const int digit = juce::CharacterFunctions::getHexDigitValue (*p);
                    if (digit < 0)
                        return false;
                    code = code * 16 + (juce::uint32) digit;
                }
                if (isKey && first && code == 0)
                    return false;   // a key that starts with NUL reads as empty
            }
            // \a is no JSON escape, but the framework writes it for BEL (and reads it back).
            else if (! (e == '"' || e == '\\' || e == '/' || e == 'a' || e == 'b' || e == 'f' || e == 'n' || e == 'r'
                        || e == 't'))
            {
                return false;
            }
        }
    }

    // Also receives every character that starts no other value, and rejects it for want of a
    // digit. A point or an exponent needs a digit after it: "-1.5e3" passes, "1." and "1e" fail.
    bool number()
    {
        if (*p == '-')
            ++p;
        if (! isDigit (*p))
            return false;
        while (isDigit (*p))
            ++p;
        if (*p == '.')
        {
            ++p;
            if (! isDigit (*p))
                return false;
            while (isDigit (*p))
                ++p;
        }
        if (*p == 'e' || *p == 'E')
        {
            ++p;
            if (*p == '+' || *p == '-')
                ++p;
            if (! isDigit (*p))
                return false;
            while (isDigit (*p))
                ++p;
        }
        return true;
    }
};
}

bool isWellFormedJson (const juce::String& jsonText, int maxDepth, int maxKeysPerObject)
{
    return JsonChecker (jsonText.getCharPointer(), maxDepth, maxKeysPerObject).check();
}

juce::String jsonTextFromBytes (const void* data, size_t numBytes)
{
    // The conversions below take the length as an int, so larger sizes are refused before the
    // casts.
    if (data == nullptr || numBytes == 0 || numBytes > (size_t) std::numeric_limits<int>::max())
        return {};

    const auto* bytes = static_cast<const juce::uint8*> (data);
    if (juce::CharPointer_UTF8::isValidString (static_cast<const char*> (data), (int) numBytes))
    {
        const bool bom = numBytes >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf;
        const size_t skip = bom ? 3 : 0;
        return juce::String::fromUTF8 (static_cast<const char*> (data) + skip, (int) (numBytes - skip));
    }

    // Going through uint8 keeps each character in 0..255: byte 0xE9 becomes character 0xE9. A zero
    // byte ends the text, since the UTF-32 string built below is itself zero-terminated.
    std::vector<juce::juce_wchar> characters;
    characters.reserve (numBytes + 1);
    for (size_t i = 0; i < numBytes && bytes[i] != 0; ++i)
        characters.push_back ((juce::juce_wchar) bytes[i]);
    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}
