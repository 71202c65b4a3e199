/*
 * Orders the rows of a library table by one column and finds a row by its track folder. sortRows
 * refuses short lists and unsortable columns, then lets compareRows decide between two rows.
 * compareRows picks the comparison from the column id and turns times into seconds through
 * parseMinutesSeconds. No state is kept between calls.
 */
#include "library/LibraryRowSort.h"
#include <algorithm>

namespace LibraryRowSort
{
namespace
{
    bool digitsOnly (const juce::String& text)
    {
        return text.containsOnly ("0123456789");
    }

    bool containsDigit (const juce::String& text)
    {
        return text.containsAnyOf ("0123456789");
    }

    template<typename T>
    int threeWay (T a, T b)
    {
        return a < b ? -1 : (b < a ? 1 : 0);
    }
}

juce::int64 parseMinutesSeconds (const juce::String& text)
{
    const auto colon = text.indexOfChar (':');
    if (colon < 0)
        return -1;
    const auto minutes = text.substring (0, colon).trim();
    const auto seconds = text.substring (colon + 1).trim();
    // "3:45" gives 3 * 60 + 45 = 225, while the placeholder "-:--" and "1:02:03" give -1, the
    // latter because its second part still holds a ":". The limit of 12 digits keeps the
    // multiplication by 60 within 64 bits.
    if (! digitsOnly (minutes) || ! digitsOnly (seconds) || minutes.length() > 12 || seconds.length() > 12)
        return -1;
    return minutes.getLargeIntValue() * 60 + seconds.getLargeIntValue();
}

int compareRows (const LibraryEntry& a, const LibraryEntry& b, int columnId)
{
    switch (columnId)
    {
        case 1: return threeWay (a.number.getLargeIntValue(), b.number.getLargeIntValue());
        case 2: return a.name.compareNatural (b.name, false);
        case 6: return a.artist.compareNatural (b.artist, false);
        case 7: return a.album.compareNatural (b.album, false);
        case 4:
        {
            const auto aHas = containsDigit (a.bpm), bHas = containsDigit (b.bpm);
            // The "-" of a track without a tempo must not be read as the number 0, so it is told
            // apart by its lack of digits.
            if (aHas != bHas)
                return aHas ? -1 : 1;
            if (! aHas)
                return 0;
            return threeWay (a.bpm.getDoubleValue(), b.bpm.getDoubleValue());
        }
        case 5:
        {
            const auto ta = parseMinutesSeconds (a.time), tb = parseMinutesSeconds (b.time);
            if ((ta < 0) != (tb < 0))
                return ta < 0 ? 1 : -1;
            return threeWay (ta, tb);
        }
        default: return 0;
    }
}

bool isSortable (int columnId)
{
    return columnId > 0 && columnId != 3;
}

void sortRows (LibraryRows& rows, int columnId, bool forwards)
{
    if (rows.size() <= 1 || ! isSortable (columnId))
        return;
    std::stable_sort (rows.begin(), rows.end(),
                      [columnId, forwards] (const LibraryEntry& a, const LibraryEntry& b)
                      {
                          const auto c = compareRows (a, b, columnId);
                          // Both directions are strict comparisons, as std::stable_sort requires,
                          // so rows that compare equal keep their present order either way.
                          return forwards ? c < 0 : c > 0;
                      });
}

int indexOfFolder (const LibraryRows& rows, const juce::File& trackFolder)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].trackFolder == trackFolder)
            return (int) i;
    return -1;
}
}
