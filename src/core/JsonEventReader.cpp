/*
 * Walks the text once with a single pointer that the helper functions advance by reference, and
 * reports each piece to the handler as soon as it is complete. The nesting is kept in a vector of
 * flags instead of on the call stack. Handler calls come in document order, a key directly before
 * its value. Because events go out before the rest of the text has been checked, a handler may
 * already hold part of a document that is then rejected.
 */
#include "core/JsonEventReader.h"
#include <cmath>
#include <limits>
#include <vector>

namespace
{
using Ptr = juce::String::CharPointerType;

bool isSpace (juce::juce_wchar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit (juce::juce_wchar c)
{
    return c >= '0' && c <= '9';
}

void skipSpace (Ptr& p)
{
    while (isSpace (*p))
        ++p;
}

// Moves p past the word only on a full match, so a failed attempt leaves it in place for the next
// candidate. What follows is not looked at here: in "nullx" the x is rejected by the read loop,
// which wants a comma or a closing bracket.
bool match (Ptr& p, const char* word)
{
    auto q = p;
    for (; *word != 0; ++word, ++q)
        if (*q != (juce::juce_wchar) (unsigned char) *word)
            return false;
    p = q;
    return true;
}

// Gives -1 at the first character that is no hex digit. The NUL at the end of the text is such a
// character, so p cannot run past it.
int hex4 (Ptr& p)
{
    int code = 0;
    for (int k = 0; k < 4; ++k, ++p)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue (*p);
        if (digit < 0)
            return -1;
        code = code * 16 + digit;
    }
    return code;
}

// A string whose opening quote is under p; p ends after the closing quote.
bool readString (Ptr& p, juce::String& out)
{
    ++p;
    const auto start = p;
    // The common case: no escapes, so the text is taken as it stands.
    while (*p != '"' && *p != '\\' && *p != 0)
        ++p;
    if (*p == '"')
    {
        out = juce::String (start, p);
        ++p;
        return true;
    }

    juce::String text (start, p);
    // From the first backslash on, decoded characters gather here and are converted in one go; the
    // plain text before it is kept as it stands.
    std::vector<juce::juce_wchar> pending;
    for (;;)
    {
        const auto c = *p;
        if (c == 0)
            return false;
        ++p;
        if (c == '"')
            break;
        if (c != '\\')
        {
            pending.push_back (c);
            continue;
        }
        const auto e = *p;
        if (e == 0)
            return false;
        ++p;
        switch (e)
        {
            case '"':
            case '\\':
            case '/': pending.push_back (e); break;
            case 'a': pending.push_back ('\a'); break;   // written by the framework for BEL
            case 'b': pending.push_back ('\b'); break;
            case 'f': pending.push_back ('\f'); break;
            case 'n': pending.push_back ('\n'); break;
            case 'r': pending.push_back ('\r'); break;
            case 't': pending.push_back ('\t'); break;
            case 'u':
            {
                int code = hex4 (p);
                if (code < 0)
                    return false;
                // A high surrogate needs a low one right behind it: D83D and DE00 give 0x10000 +
                // 0xF400 + 0x200 = 0x1F600. q looks ahead, so when the second escape is no low
                // surrogate, p stays before it and it is decoded by itself.
                if (code >= 0xd800 && code <= 0xdbff && p[0] == '\\' && p[1] == 'u')
                {
                    auto q = p + 2;
                    const int low = hex4 (q);
                    if (low >= 0xdc00 && low <= 0xdfff)
                    {
                        code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                        p = q;
                    }
                }
                if (code >= 0xd800 && code <= 0xdfff)
                    code = 0xfffd;   // a lone surrogate is no character
                if (code == 0)
                    break;   // the framework's strings end at NUL
                pending.push_back ((juce::juce_wchar) code);
                break;
            }
            default: return false;
        }
    }
    // The UTF-32 pointer carries no length, so the text needs this end mark.
    pending.push_back (0);
    out = text + juce::String (juce::CharPointer_UTF32 (pending.data()));
    return true;
}

bool readNumber (Ptr& p, juce::var& out)
{
    const auto start = p;
    bool integer = true;
    if (*p == '-')
        ++p;
    if (! isDigit (*p))
        return false;
    while (isDigit (*p))
        ++p;
    if (*p == '.')
    {
        integer = false;
        ++p;
        if (! isDigit (*p))
            return false;
        while (isDigit (*p))
            ++p;
    }
    if (*p == 'e' || *p == 'E')
    {
        integer = false;
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        if (! isDigit (*p))
            return false;
        while (isDigit (*p))
            ++p;
    }

    const juce::String text (start, p);
    // An integer of up to 18 characters, sign included, fits 64 bits, so the parse cannot
    // overflow; longer ones are read as doubles. 2147483647 becomes an int, 2147483648 an int64.
    if (integer && text.length() <= 18)
    {
        const auto n = text.getLargeIntValue();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            out = (int) n;
        else
            out = (juce::int64) n;
        return true;
    }
    out = text.getDoubleValue();
    return true;
}
}

juce::Result JsonEventReader::read (const juce::String& text, Handler& handler, int maxDepth)
{
    // A reason set by the handler wins over the reader's own text.
    const auto fail = [&handler] (const juce::String& reason)
    { return juce::Result::fail (handler.stopReason.isNotEmpty() ? handler.stopReason : reason); };
    const auto malformed = [&fail] { return fail ("not well-formed JSON"); };

    auto p = text.getCharPointer();
    std::vector<bool> objects;   // per open container: true for an object
    skipSpace (p);
    if (*p != '{' && *p != '[')
        return malformed();

    // Each turn reads one value. A container with content starts the next turn for its first
    // member; a scalar or an empty container drops to the inner loop. {"a":[1,2]} gives
    // beginObject, key a, beginArray, value 1, value 2, endArray, endObject.
    for (;;)
    {
        // A value is expected under p.
        skipSpace (p);
        const auto c = *p;
        if (c == '{' || c == '[')
        {
            // Checked before the push, so the outermost container counts as level 1 and exactly
            // maxDepth containers may be open at once.
            if ((int) objects.size() >= maxDepth)
                return fail ("JSON nested deeper than " + juce::String (maxDepth) + " levels");
            ++p;
            const bool isObject = c == '{';
            objects.push_back (isObject);
            if (! (isObject ? handler.beginObject() : handler.beginArray()))
                return fail ("stopped");
            skipSpace (p);
            if (*p == (isObject ? '}' : ']'))
            {
                // Empty: closed below like any other container.
            }
            else if (isObject)
            {
                juce::String name;
                if (*p != '"' || ! readString (p, name) || name.isEmpty())
                    return malformed();
                skipSpace (p);
                if (*p != ':')
                    return malformed();
                ++p;
                if (! handler.key (name))
                    return fail ("stopped");
                continue;
            }
            else
            {
                continue;
            }
        }
        else
        {
            juce::var scalar;
            if (c == '"')
            {
                juce::String s;
                if (! readString (p, s))
                    return malformed();
                scalar = s;
            }
            else if (match (p, "true"))
                scalar = true;
            else if (match (p, "false"))
                scalar = false;
            else if (match (p, "null"))
                scalar = juce::var();
            else if (! readNumber (p, scalar))
                return malformed();
            if (! handler.value (scalar))
                return fail ("stopped");
        }

        // After a value: a comma and the next member, or the end of containers.
        for (;;)
        {
            skipSpace (p);
            // The stack is not empty here: the text must start with a container, and the read
            // returns as soon as the last one closes.
            const bool isObject = objects.back();
            if (*p == ',')
            {
                ++p;
                skipSpace (p);
                if (isObject)
                {
                    juce::String name;
                    if (*p != '"' || ! readString (p, name) || name.isEmpty())
                        return malformed();
                    skipSpace (p);
                    if (*p != ':')
                        return malformed();
                    ++p;
                    if (! handler.key (name))
                        return fail ("stopped");
                }
                // Back to the outer loop for the value. A closing bracket straight after a comma,
                // as in [1,], is no value and fails there.
                break;
            }
            if (*p != (isObject ? '}' : ']'))
                return malformed();
            ++p;
            objects.pop_back();
            if (! (isObject ? handler.endObject() : handler.endArray()))
                return fail ("stopped");
            if (objects.empty())
            {
                skipSpace (p);
                return p.isEmpty() ? juce::Result::ok() : malformed();
            }
        }
    }
}
