#include "core/AnalysisJson.h"
#include <cmath>
#include <limits>
#include <vector>

// Only real numbers count: a string such as "0.5", a boolean, null, a nested value or a
// non-finite number is dropped rather than read as some number.
static void appendNumbers (const juce::Array<juce::var>& values, juce::Array<double>& list)
{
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
    if (! list.isEmpty())
        return;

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
    if (value.isVoid() || value.isUndefined() || value.isArray() || value.isObject())
        return std::nullopt;

    const auto number = (double) value;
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
    JsonChecker (juce::String::CharPointerType text, int depthLimit) : p (text), maxDepth (depthLimit) {}

    bool check()
    {
        skipSpace();
        if (! value (0))
            return false;
        skipSpace();
        return p.isEmpty();
    }

private:
    juce::String::CharPointerType p;
    const int maxDepth;

    void skipSpace()
    {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
    }

    bool match (const char* word)
    {
        auto q = p;
        for (; *word != 0; ++word, ++q)
            if (*q != (juce::juce_wchar) (unsigned char) *word)
                return false;
        p = q;
        return true;
    }

    static bool isDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }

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
            default:  return number();
        }
    }

    // An object's members or an array's elements, up to the closing bracket; the opening one
    // is under p.
    bool container (int depth, char closer, bool keyed)
    {
        ++p;
        skipSpace();
        if (*p == (juce::juce_wchar) closer)
        {
            ++p;
            return true;
        }

        for (;;)
        {
            if (keyed)
            {
                if (*p != '"' || ! string (true))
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

            const auto e = *p;
            if (e == 0)
                return false;
            ++p;
            if (e == 'u')
            {
                juce::uint32 code = 0;
                for (int k = 0; k < 4; ++k, ++p)
                {
                    const int digit = juce::CharacterFunctions::getHexDigitValue (*p);
                    if (digit < 0)
                        return false;
                    code = code * 16 + (juce::uint32) digit;
                }
                if (isKey && first && code == 0)
                    return false;            // a key that starts with NUL reads as empty
            }
            else if (! (e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't'))
            {
                return false;
            }
        }
    }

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

bool isWellFormedJson (const juce::String& jsonText, int maxDepth)
{
    return JsonChecker (jsonText.getCharPointer(), maxDepth).check();
}

juce::String jsonTextFromBytes (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0 || numBytes > (size_t) std::numeric_limits<int>::max())
        return {};

    const auto* bytes = static_cast<const juce::uint8*> (data);
    if (juce::CharPointer_UTF8::isValidString (static_cast<const char*> (data), (int) numBytes))
    {
        const bool bom = numBytes >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf;
        const size_t skip = bom ? 3 : 0;
        return juce::String::fromUTF8 (static_cast<const char*> (data) + skip, (int) (numBytes - skip));
    }

    std::vector<juce::juce_wchar> characters;
    characters.reserve (numBytes + 1);
    for (size_t i = 0; i < numBytes && bytes[i] != 0; ++i)
        characters.push_back ((juce::juce_wchar) bytes[i]);
    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}
