#include "library/SongNames.h"

namespace SongNames
{
namespace
{
    bool isHexDigit (juce::juce_wchar c)
    {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    bool isDecimalDigit (juce::juce_wchar c)
    {
        return c >= '0' && c <= '9';
    }

    // Letters and digits, independent of the C locale: ASCII ones, and code points from
    // Latin-1 letters upwards except the symbol and punctuation blocks.
    bool isNameLetterOrDigit (juce::juce_wchar c)
    {
        if (c < 128)
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c < 0xc0 || c == 0xd7 || c == 0xf7)
            return false;
        const auto inRange = [c] (juce::juce_wchar from, juce::juce_wchar to) { return c >= from && c <= to; };
        return ! (inRange (0x2000, 0x2bff) || inRange (0x3000, 0x303f) || inRange (0xd800, 0xdfff)
                  || inRange (0xfe30, 0xfe4f) || inRange (0xff00, 0xff0f) || inRange (0xfff0, 0x10ffff)
                  || inRange (0xe000, 0xf8ff));
    }

    template<typename Predicate>
    bool allCharacters (const juce::String& text, Predicate predicate)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            if (! predicate (*p))
                return false;
        return true;
    }
}

juce::String cleanSongName (const juce::String& name)
{
    if (name.isEmpty())
        return name;

    auto text = name;

    // 1. Audio extension, treating the text as a file name.
    for (auto* extension : { ".wav", ".mp3", ".aiff", ".flac" })
    {
        if (text.endsWithIgnoreCase (extension))
        {
            const auto lastSeparator = juce::jmax (text.lastIndexOfChar ('/'), text.lastIndexOfChar ('\\'));
            text = text.substring (lastSeparator + 1);
            text = text.substring (0, text.lastIndexOfChar ('.'));
            break;
        }
    }

    // 2. Bracketed tags such as "[Official Video]".
    if (text.containsChar ('['))
        text = text.substring (0, text.indexOfChar ('[')).trim();

    // 3. "Whole Song" markers (only when the spaced form occurs).
    if (text.containsIgnoreCase ("whole song"))
    {
        for (auto* marker : { "(Whole Song)", "(Whole_Song)", "Whole Song", "Whole_Song" })
            text = text.replace (marker, "", true);
        text = text.trim();
    }

    // 4. A parenthesised part that holds ":" or "-" (featuring credits and the like).
    {
        const auto a = text.indexOfChar ('(');
        const auto b = text.indexOfChar (')');
        if (a >= 0 && a < b)
        {
            const auto inside = text.substring (a + 1, b);
            if (inside.containsChar (':') || inside.containsChar ('-'))
                text = (text.substring (0, a) + text.substring (b + 1)).trim();
        }
    }

    // 5. Upload prefix before the first "_".
    {
        const auto u = text.indexOfChar ('_');
        if (u > 0 && u <= 12)
        {
            const auto prefix = text.substring (0, u);
            if ((u == 8 && allCharacters (prefix, isHexDigit)) || allCharacters (prefix, isDecimalDigit))
                text = text.substring (u + 1);
        }
    }

    // 6. Escaped and underscore spaces.
    return text.replace ("__SPACE__", " ").replaceCharacter ('_', ' ').trim();
}

juce::String filterFileNameCharacters (const juce::String& typed)
{
    juce::String result;
    for (auto p = typed.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (isNameLetterOrDigit (c) || c == '_' || c == '-' || c == ' ')
            result << juce::String::charToString (c);
    }
    return result.trim();
}

juce::String reduceForMatching (const juce::String& name)
{
    return name.toLowerCase().removeCharacters (" _-");
}
}
