/*
 * Checks the sorting of library rows by table column, the lookup of a row by its folder, and the
 * parsing of "minutes:seconds" text. Sort cases are plain strings: they are put into the field
 * that belongs to the column id, sorted, read back from the same field and compared. The ids used
 * are 1 for number, 4 for tempo, 5 for time and 6 for artist, and other ids fall through to the
 * name.
 */
#include "library/LibraryRowSort.h"
#include <gtest/gtest.h>

namespace
{
LibraryRows rowsWith (int column, std::initializer_list<const char*> values)
{
    LibraryRows rows;
    int n = 0;
    for (auto* v : values)
    {
        LibraryEntry e;
        e.number = juce::String (++n);
        // A different folder for each row, "/lib/1", "/lib/2" and so on, lets a row be recognised
        // after sorting has moved it.
        e.trackFolder = juce::File ("/lib/" + juce::String (n));
        (column == 4 ? e.bpm : column == 5 ? e.time : column == 6 ? e.artist : column == 1 ? e.number : e.name) = v;
        rows.push_back (e);
    }
    return rows;
}

// Uses the same id-to-field mapping as the code that fills the rows; the two must change together,
// or a test would read a field it never set.
std::vector<std::string> column (const LibraryRows& rows, int id)
{
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back ((id == 4       ? r.bpm
                            : id == 5 ? r.time
                            : id == 6 ? r.artist
                            : id == 1 ? r.number
                                      : r.name)
                           .toStdString());
    return out;
}

struct SortCase
{
    const char* name;
    int columnId;
    bool forwards;
    std::vector<const char*> input;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo (const SortCase& c, std::ostream* os)
{
    *os << c.name;
}

class LibrarySort : public testing::TestWithParam<SortCase>
{
};

TEST_P (LibrarySort, OrdersRows)
{
    const auto& c = GetParam();
    LibraryRows rows;
    {
        int n = 0;
        for (auto* v : c.input)
        {
            LibraryEntry e;
            e.number = juce::String (++n);
            (c.columnId == 4       ? e.bpm
                 : c.columnId == 5 ? e.time
                 : c.columnId == 6 ? e.artist
                 : c.columnId == 1 ? e.number
                                   : e.name) = v;
            rows.push_back (e);
        }
    }
    LibraryRowSort::sortRows (rows, c.columnId, c.forwards);
    EXPECT_EQ (column (rows, c.columnId), c.expected);
}

// Several inputs are picked so that plain text order would fail: "10:05" sorts before "9:59" as
// text, but 605 seconds comes after 599. A dash stands for no value and goes last forwards and
// first backwards. In the artist case "a" and "A" compare equal and keep their input order.
INSTANTIATE_TEST_SUITE_P (
    Cases, LibrarySort,
    testing::Values (
        SortCase{ "BpmForwardsPutsDashLast", 4, true, { "-", "120.0", "93.5", "-" }, { "93.5", "120.0", "-", "-" } },
        SortCase{ "BpmBackwardsPutsDashFirst", 4, false, { "93.5", "-", "120.0" }, { "-", "120.0", "93.5" } },
        SortCase{ "TimesAsSeconds", 5, true, { "10:05", "-:--", "9:59" }, { "9:59", "10:05", "-:--" } },
        SortCase{
            "NaturalNamesIgnoringCase", 2, true, { "Song 10", "song 9", "Alpha" }, { "Alpha", "song 9", "Song 10" } },
        SortCase{ "NumbersAsIntegers", 1, true, { "10", "9", "100" }, { "9", "10", "100" } },
        SortCase{ "PreviewColumnDoesNotSort", 3, true, { "b", "a" }, { "b", "a" } },
        SortCase{ "ArtistsStable", 6, true, { "B", "a", "A" }, { "a", "A", "B" } }));

TEST (LibrarySortRows, SingleRowAndFoldersLookup)
{
    auto rows = rowsWith (2, { "Only" });
    LibraryRowSort::sortRows (rows, 2, false);
    EXPECT_EQ (column (rows, 2), std::vector<std::string>{ "Only" });

    auto two = rowsWith (2, { "b", "a" });
    // Copied before sorting, because index 0 holds another row afterwards: "b" moves from 0 to 1.
    const auto folderOfB = two[0].trackFolder;
    LibraryRowSort::sortRows (two, 2, true);
    EXPECT_EQ (LibraryRowSort::indexOfFolder (two, folderOfB), 1);
    EXPECT_EQ (LibraryRowSort::indexOfFolder (two, juce::File ("/nowhere")), -1);
}

TEST (MinutesSecondsText, ParsesOnlyDigitsAroundTheColon)
{
    // "3:05" gives 3 * 60 + 5 = 185. Spaces around either part are ignored and a missing part
    // counts as zero, so "2:" is 120 and ":" is 0. Text with no colon, two colons or a non-digit
    // gives -1, which keeps it distinct from a real zero.
    const std::pair<const char*, juce::int64> cases[] = { { "3:05", 185 }, { " 10 : 05 ", 605 }, { ":30", 30 },
                                                          { "2:", 120 },   { ":", 0 },           { "-:--", -1 },
                                                          { "305", -1 },   { "1:2:3", -1 },      { "a:10", -1 },
                                                          { "1.5:00", -1 } };
    for (auto [text, seconds] : cases)
        EXPECT_EQ (LibraryRowSort::parseMinutesSeconds (text), seconds) << text;
}
}
