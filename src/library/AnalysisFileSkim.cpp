/*
 * Pulls chosen top-level members out of a JSON object without building a tree for the large arrays
 * around them. The file overload loads the bytes and hands them to the memory overload, which
 * walks the object once with a pointer, keeps wanted strings, numbers and literals, and steps over
 * nested containers. The skip helpers return the position after what they consumed, or nullptr
 * when the text is beyond them. Any such doubt sends the whole text to the full parser, so the
 * fast path never has to settle unusual input itself.
 */
#include "library/AnalysisFileSkim.h"
#include "core/AnalysisJson.h"
#include "core/OutsideFile.h"
#include "core/SafeJson.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace AnalysisFileSkim
{
namespace
{
    using Byte = unsigned char;

    bool isSpace (unsigned c) noexcept
    {
        return c == ' ' || c == '\n' || c == '\r' || c == '\t';
    }

    const Byte* skipSpace (const Byte* p, const Byte* end) noexcept
    {
        while (p < end && isSpace (*p))
            ++p;
        return p;
    }

    // Digits, signs, points, exponents, commas and white space: the bulk of an array of numbers.
    bool isPlain (unsigned c) noexcept
    {
        // The subtraction is unsigned, so characters below '0' wrap to large values and fail the
        // one comparison. The bitwise ors evaluate every test without branching.
        return ((c - '0') < 10u) | (c == ',') | (c == '.') | (c == '-') | (c == '+') | (c == 'e') | (c == 'E')
            | (c == ' ') | (c == '\n') | (c == '\r') | (c == '\t');
    }

    const Byte* skipPlain (const Byte* p, const Byte* end) noexcept
    {
#if defined(__SSE2__)
        // Sixteen bytes at a time while all of them are plain.
        const auto same = [] (__m128i v, char c) { return _mm_cmpeq_epi8 (v, _mm_set1_epi8 (c)); };
        // The length test keeps each 16-byte load inside the buffer; the load itself needs no
        // alignment.
        while (end - p >= 16)
        {
            const auto v = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (p));
            const auto fromZero = _mm_sub_epi8 (v, _mm_set1_epi8 ('0'));
            // A byte equals its minimum with 9 only if it is at most 9 unsigned, which makes this
            // a digit test. For '/', the subtraction wraps to 255, the minimum is 9, and the byte
            // is rejected.
            auto plain = _mm_cmpeq_epi8 (_mm_min_epu8 (fromZero, _mm_set1_epi8 (9)), fromZero);
            plain = _mm_or_si128 (plain, _mm_or_si128 (same (v, ','), same (v, '.')));
            plain = _mm_or_si128 (plain, _mm_or_si128 (same (v, '-'), same (v, '+')));
            plain = _mm_or_si128 (plain, _mm_or_si128 (same (v, 'e'), same (v, 'E')));
            plain = _mm_or_si128 (plain, _mm_or_si128 (same (v, ' '), same (v, '\n')));
            plain = _mm_or_si128 (plain, _mm_or_si128 (same (v, '\r'), same (v, '\t')));
            // One bit per byte, lowest bit first. With "12,3]" at p, bits 0 to 3 are set and bit 4
            // is clear, so the lowest set bit of the inverse gives p + 4, the bracket.
            const auto mask = (unsigned) _mm_movemask_epi8 (plain);
            if (mask != 0xffffu)
                return p + __builtin_ctz (~mask);
            p += 16;
        }
#endif
        // Finishes the last bytes, fewer than 16, or does all the work where SSE2 is not
        // available.
        while (p < end && isPlain (*p))
            ++p;
        return p;
    }

    // What a number or a literal is made of.
    bool isTokenCharacter (unsigned c) noexcept
    {
        // Setting bit 0x20 folds upper case onto lower case. Any letter is accepted here, because
        // parseScalar decides whether the token means something.
        return ((c - '0') < 10u) || ((c | 0x20u) - 'a' < 26u) || c == '.' || c == '-' || c == '+';
    }

    // Just past the closing quote of the string that opens at p; nullptr for an unterminated
    // string, a control character or an escape (left to the full parser).
    const Byte* skipString (const Byte* p, const Byte* end) noexcept
    {
        for (++p; p < end; ++p)
        {
            const unsigned c = *p;
            if (c == '"')
                return p + 1;
            if (c == '\\' || c < 0x20)
                return nullptr;
        }
        return nullptr;
    }

    // Just past the array or object that opens at p; nullptr for anything but numbers, strings
    // and nested arrays and objects of them, a few levels deep.
    const Byte* skipContainer (const Byte* p, const Byte* end) noexcept
    {
        // Brackets are matched on a fixed stack, so nesting costs no allocation or recursion; a
        // 33rd level gives up. Only the pairing is checked, not the grammar of the numbers and
        // commas between.
        constexpr int maxNesting = 32;
        Byte open[maxNesting];
        int depth = 0;
        for (;;)
        {
            p = skipPlain (p, end);
            if (p >= end)
                return nullptr;
            switch (*p)
            {
                case '[':
                case '{':
                    if (depth == maxNesting)
                        return nullptr;
                    open[depth++] = *p++;
                    break;
                case ']':
                case '}':
                    // For "[{]" the top of the stack is '{' while ']' needs '[', so the skip
                    // fails.
                    if (depth == 0 || open[depth - 1] != (*p == ']' ? '[' : '{'))
                        return nullptr;
                    ++p;
                    if (--depth == 0)
                        return p;
                    break;
                case '"':
                    p = skipString (p, end);
                    if (p == nullptr)
                        return nullptr;
                    break;
                case ':':
                    if (depth == 0 || open[depth - 1] != '{')
                        return nullptr;
                    ++p;
                    break;
                // The literals true, false and null end up here too, so a container holding one
                // goes to the full parser.
                default: return nullptr;
            }
        }
    }

    bool utf8Text (const Byte* from, const Byte* to, juce::String& text)
    {
        // An empty range is valid and gives an empty string. Other bytes are validated before the
        // conversion.
        const auto n = (int) (to - from);
        if (n > 0 && ! juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (from), n))
            return false;
        text = juce::String::fromUTF8 (reinterpret_cast<const char*> (from), n);
        return true;
    }

    // The whole text through the program's parser: an object, else void.
    juce::var parseWhole (const void* data, size_t size)
    {
        auto parsed = SafeJson::parse (jsonTextFromBytes (data, size));
        return parsed.getDynamicObject() != nullptr && ! parsed.isArray() ? parsed : juce::var();
    }

    // A number or literal, as the full parser reads it inside a document; false when it is not one.
    bool parseScalar (const juce::String& token, juce::var& value)
    {
        // The brackets turn a lone token into a small document: "12" becomes "[12]" and yields its
        // one element. An empty token becomes "[]", whose size of 0 is refused.
        const auto wrapped = SafeJson::parse ("[" + token + "]");
        if (! wrapped.isArray() || wrapped.size() != 1)
            return false;
        value = wrapped[0];
        return true;
    }
}

// Returns void for empty input. After a fallback the object holds all its members, not just those
// in keys, so callers must look members up by name rather than enumerate them.
juce::var readMembers (const void* data, size_t size, const juce::StringArray& keys)
{
    if (data == nullptr || size == 0)
        return {};
    const auto* p = static_cast<const Byte*> (data);
    const auto* const end = p + size;
    if (size >= 3 && p[0] == 0xef && p[1] == 0xbb && p[2] == 0xbf)
        p += 3;

    // Starts again from the original bytes, byte order mark included, and drops whatever was
    // collected so far.
    const auto whole = [&] { return parseWhole (data, size); };

    p = skipSpace (p, end);
    if (p == end || *p != '{')
        return whole();
    p = skipSpace (p + 1, end);

    auto* object = new juce::DynamicObject();
    // The var holds the reference to the new object, so every early return below releases it.
    juce::var result (object);
    if (p < end && *p == '}')
        p = skipSpace (p + 1, end);
    else
        for (;;)
        {
            if (p == end || *p != '"')
                return whole();
            const auto* keyStart = p;
            p = skipString (p, end);
            juce::String key;
            // The null test must come first, since p - 1 is used to cut off the closing quote.
            if (p == nullptr || ! utf8Text (keyStart + 1, p - 1, key) || key.isEmpty())
                return whole();
            p = skipSpace (p, end);
            if (p == end || *p != ':')
                return whole();
            p = skipSpace (p + 1, end);
            if (p == end)
                return whole();

            const bool wanted = keys.contains (key);
            if (*p == '[' || *p == '{')
            {
                // Containers are only skipped here, never built, so a wanted one needs the full
                // parser.
                if (wanted)
                    return whole();
                p = skipContainer (p, end);
                if (p == nullptr)
                    return whole();
            }
            else if (*p == '"')
            {
                const auto* valueStart = p;
                p = skipString (p, end);
                juce::String text;
                if (p == nullptr || ! utf8Text (valueStart + 1, p - 1, text))
                    return whole();
                if (wanted)
                    object->setProperty (key, text);
            }
            else
            {
                const auto* valueStart = p;
                while (p < end && isTokenCharacter (*p))
                    ++p;
                juce::String token;
                juce::var value;
                // Unwanted tokens are parsed as well, so a malformed one such as "nul" still leads
                // to the fallback.
                if (! utf8Text (valueStart, p, token) || ! parseScalar (token, value))
                    return whole();
                // If a key appears twice, the later value replaces the earlier one.
                if (wanted)
                    object->setProperty (key, value);
            }

            p = skipSpace (p, end);
            if (p < end && *p == ',')
            {
                // The loop then requires a quote, so a trailing comma before '}' falls back.
                p = skipSpace (p + 1, end);
                continue;
            }
            if (p < end && *p == '}')
            {
                p = skipSpace (p + 1, end);
                break;
            }
            return whole();
        }

    // Anything but white space after the closing brace also goes to the full parser.
    return p == end ? result : whole();
}

juce::var readMembers (const juce::File& file, const juce::StringArray& keys)
{
    // Only a regular file of a sane size is read (a FIFO or a link to a device never blocks
    // the scan or fills the memory).
    juce::MemoryBlock bytes;
    if (const auto read = OutsideFile::readBytes (file, OutsideFile::analysisMaxBytes, bytes); read.failed())
    {
        // A failed read is logged and gives void, the same result as text that is not an object.
        juce::Logger::writeToLog ("Error: " + read.getErrorMessage());
        return {};
    }
    return readMembers (bytes.getData(), bytes.getSize(), keys);
}
}
