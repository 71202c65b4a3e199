/*
 * Cuts a read-out string into normal and small runs, and works out how far its font must shrink to
 * fit a width. Joined in order, the runs give back the input text; empty input gives no runs.
 */
#include "ReadoutRun.h"

std::vector<ReadoutRun> ReadoutRun::split (const juce::String& text)
{
    std::vector<ReadoutRun> runs;
    juce::String normal;
    int depth = 0;
    const int n = text.length();

    for (int i = 0; i < n; ++i)
    {
        const auto c = text[i];
        if (c == '(')
            ++depth;
        else if (c == ')')
            depth = juce::jmax (0, depth - 1);

        // "Bar 12.3" gives "Bar 12" and a small ".3"; "12.34" and "12.7" stay normal.
        const bool fraction = depth == 0 && c == '.' && i > 0 && juce::CharacterFunctions::isDigit (text[i - 1])
            && i + 1 < n && text[i + 1] >= '1' && text[i + 1] <= '4'
            && ! (i + 2 < n && juce::CharacterFunctions::isDigit (text[i + 2]));
        if (fraction)
        {
            if (normal.isNotEmpty())
                runs.push_back ({ normal, false });
            normal.clear();
            runs.push_back ({ text.substring (i, i + 2), true });
            // Skips the digit already stored with the dot.
            ++i;
            continue;
        }
        normal += juce::String::charToString (c);
    }
    if (normal.isNotEmpty())
        runs.push_back ({ normal, false });
    return runs;
}

float ReadoutRun::shrinkFactor (float avail, float width)
{
    if (width <= 0.0f)
        return 1.0f;
    // An exact fit still shrinks to 0.98; 100 available for 200 gives 0.49.
    return juce::jlimit (0.45f, 1.0f, avail / width * 0.98f);
}
