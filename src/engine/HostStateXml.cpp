/*
 * Gets the session text out of the bytes a host hands back. readSessionJson checks the size, the
 * magic number and the UTF-8 encoding, then gives the bounded text to Reader, which moves one
 * pointer forward over the prolog, the tag name and the attributes. The encoding check has to come
 * first, because Reader copies bytes into strings without looking at them again. On failure the
 * caller's string is left empty and the result carries the message.
 */
#include "engine/HostStateXml.h"
#include <cstring>

namespace HostStateXml
{
namespace
{
    constexpr juce::uint32 magicXmlNumber = 0x21324356;   // the framework's frame

    // Well-formed UTF-8 only: no overlong forms, no surrogate halves, nothing past U+10FFFF.
    bool isStrictUtf8 (const unsigned char* b, size_t n)
    {
        // At the top of each round i stands on a lead byte. A stray continuation byte (0x80 to
        // 0xbf) matches none of the patterns below and is refused.
        for (size_t i = 0; i < n;)
        {
            const auto c = b[i];
            if (c < 0x80)
            {
                ++i;
                continue;
            }
            size_t extra = 0;
            juce::uint32 code = 0, least = 0;
            if ((c & 0xe0) == 0xc0)
            {
                extra = 1;
                code = c & 0x1fu;
                least = 0x80;
            }
            else if ((c & 0xf0) == 0xe0)
            {
                extra = 2;
                code = c & 0x0fu;
                least = 0x800;
            }
            else if ((c & 0xf8) == 0xf0)
            {
                extra = 3;
                code = c & 0x07u;
                least = 0x10000;
            }
            else
                return false;
            // n - i counts the lead byte too, so a sequence cut off by the end of the text is
            // refused before its missing bytes are read.
            if (n - i <= extra)
                return false;
            for (size_t k = 1; k <= extra; ++k)
            {
                if ((b[i + k] & 0xc0) != 0x80)
                    return false;
                code = (code << 6) | (b[i + k] & 0x3fu);
            }
            // least catches overlong forms: c0 80 decodes to 0, below 0x80. The bytes e2 82 ac
            // give 0x20ac, which is above 0x800 and passes; ed a0 80 gives 0xd800, a surrogate
            // half, and fails.
            if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
                return false;
            i += extra + 1;
        }
        return true;
    }

    bool isSpace (char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    // Looser than XML's own rule: a name may start with a digit, and bytes from 0x80 up pass,
    // which keeps multi-byte characters whole. The cast is needed because char may be signed.
    bool isNameChar (char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
            || c == ':' || c == '.' || (unsigned char) c >= 0x80;
    }

    // A forward-only cursor over text it does not own and that need not end in a NUL. p never
    // passes end, and every read of *p comes after a test against end.
    class Reader
    {
    public:
        Reader (const char* text, size_t length)
            : p (text)
            , end (text + length)
        {
        }

        juce::Result read (juce::String& sessionJson)
        {
            skipMisc();
            // skipMisc has already passed complete comments, so a "<!" still standing here is some
            // other declaration.
            if (startsWith ("<!"))
                return juce::Result::fail ("the host's state has a document type, which this program never writes");
            if (! startsWith ("<"))
                return juce::Result::fail ("the host's state holds no XML element");
            ++p;
            const auto tag = name();
            if (tag != tagName)
                return juce::Result::fail ("the host's state is not this program's state");

            // Each round either returns or consumes at least one name character, so the loop ends.
            // A '/' without '>' gives an empty name and fails as a malformed attribute.
            for (;;)
            {
                skipSpace();
                if (p >= end)
                    return juce::Result::fail ("the host's state ends inside its element");
                if (*p == '>' || startsWith ("/>"))
                    return juce::Result::ok();   // what the element may hold is not read

                const auto attribute = name();
                if (attribute.isEmpty())
                    return juce::Result::fail ("the host's state has a malformed attribute");
                skipSpace();
                if (p >= end || *p != '=')
                    return juce::Result::fail ("the host's state has an attribute without a value");
                ++p;
                skipSpace();
                juce::String value;
                if (! quoted (value))
                    return juce::Result::fail ("the host's state has a malformed attribute value");
                // When the attribute is repeated, the last one wins.
                if (attribute == "session_json")
                    sessionJson = value;
            }
        }

    private:
        const char* p;
        const char* const end;

        bool startsWith (const char* s) const
        {
            const auto n = std::strlen (s);
            // The length test must come first, or memcmp could read past the end of the text.
            return (size_t) (end - p) >= n && std::memcmp (p, s, n) == 0;
        }

        void skipSpace()
        {
            while (p < end && isSpace (*p))
                ++p;
        }

        // Without a match p ends up at end, so read then finds no element and fails.
        bool skipPast (const char* terminator)
        {
            for (; p < end; ++p)
                if (startsWith (terminator))
                {
                    p += std::strlen (terminator);
                    return true;
                }
            return false;
        }

        // White space, the XML declaration, processing instructions and comments before the element.
        void skipMisc()
        {
            for (;;)
            {
                skipSpace();
                if (startsWith ("<?"))
                {
                    if (! skipPast ("?>"))
                        return;
                }
                else if (startsWith ("<!--"))
                {
                    // Steps over the opening first; otherwise the dashes of "<!-->" would count as
                    // the comment's own end.
                    p += 4;
                    if (! skipPast ("-->"))
                        return;
                }
                else
                    return;
            }
        }

        juce::String name()
        {
            const auto* start = p;
            while (p < end && isNameChar (*p))
                ++p;
            return juce::String::fromUTF8 (start, (int) (p - start));
        }

        bool quoted (juce::String& value)
        {
            if (p >= end || (*p != '"' && *p != '\''))
                return false;
            const char quote = *p++;
            juce::MemoryOutputStream out;
            for (;;)
            {
                if (p >= end)
                    return false;
                const char c = *p;
                if (c == quote)
                {
                    ++p;
                    break;
                }
                if (c == '<')
                    return false;
                if (c == '&')
                {
                    if (! entity (out))
                        return false;
                    continue;
                }
                // Bytes are copied as they are, including line breaks and tabs. Bytes of a
                // multi-byte character are all 0x80 or more, so none can be mistaken for a quote,
                // '<' or '&'.
                out.writeByte (c);
                ++p;
            }
            value = out.toUTF8();
            return true;
        }

        // Starts with p on the '&' and, on success, leaves it just past the ';', which is why
        // quoted goes on without advancing.
        bool entity (juce::MemoryOutputStream& out)
        {
            ++p;
            const auto* start = p;
            // Looks at most 12 characters ahead, so a lone '&' in a long value fails without a
            // scan to its end.
            while (p < end && *p != ';' && p - start < 12)
                ++p;
            if (p >= end || *p != ';')
                return false;
            const std::string text (start, (size_t) (p - start));
            ++p;

            if (text == "amp")
                return out.writeByte ('&');
            if (text == "quot")
                return out.writeByte ('"');
            if (text == "apos")
                return out.writeByte ('\'');
            if (text == "lt")
                return out.writeByte ('<');
            if (text == "gt")
                return out.writeByte ('>');
            if (text.size() < 2 || text[0] != '#')
                return false;

            // &#x41; leaves the digits 41 in base 16, and &#65; leaves 65 in base 10; both give
            // 65, the letter A.
            const bool hex = text[1] == 'x' || text[1] == 'X';
            const auto digits = text.substr (hex ? 2 : 1);
            if (digits.empty())
                return false;
            juce::uint32 code = 0;
            for (const char d : digits)
            {
                const int v = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) d)
                                  : (d >= '0' && d <= '9' ? d - '0' : -1);
                // Testing code before the multiplication keeps it from overflowing: the largest
                // value let through, 0x10ffff, times 16 plus 15 still fits in 32 bits.
                if (v < 0 || code > 0x10ffff)
                    return false;
                code = code * (hex ? 16u : 10u) + (juce::uint32) v;
            }
            // Only characters a string can hold: no NUL, no surrogate halves, nothing past U+10FFFF.
            if (code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
                return false;
            return out.appendUTF8Char ((juce::juce_wchar) code);
        }
    };
}

juce::Result readSessionJson (const void* data, size_t sizeInBytes, juce::String& sessionJson)
{
    sessionJson = {};
    // The frame starts with 8 bytes, the magic number and the length, so 8 bytes or fewer leave no
    // text.
    if (data == nullptr || sizeInBytes <= 8)
        return juce::Result::fail ("the host's state is empty");
    if (sizeInBytes > (size_t) maxBytes + 8)
        return juce::Result::fail ("the host's state is too large (" + juce::String ((juce::int64) (sizeInBytes >> 20))
                                   + " MB, at most " + juce::String (maxBytes >> 20) + " MB are read)");
    if (juce::ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return juce::Result::fail ("the host's state is not this program's state");

    // The frame's length counts the text; a NUL ends it as it ends the framework's string.
    const auto* text = static_cast<const char*> (data) + 8;
    // The stored length is only a claim, so the smaller of the two wins: 108 bytes with a stored
    // length of 500 give 100 bytes of text.
    auto length =
        juce::jmin ((size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (data) + 4), sizeInBytes - 8);
    if (const auto* nul = static_cast<const char*> (std::memchr (text, 0, length)))
        length = (size_t) (nul - text);
    if (length == 0)
        return juce::Result::fail ("the host's state is empty");
    if (! isStrictUtf8 (reinterpret_cast<const unsigned char*> (text), length))
        return juce::Result::fail ("the host's state is not valid UTF-8 text");

    // Reader may have stored the attribute before it fails on a later one, so the caller's string
    // is set only after the whole element was read.
    juce::String json;
    const auto result = Reader (text, length).read (json);
    if (result.wasOk())
        sessionJson = json;
    return result;
}
}
