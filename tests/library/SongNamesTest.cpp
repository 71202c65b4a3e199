/*
 * Feeds tables of input and expected text to the song name functions. cleanSongName turns a file
 * name into a display name, filterFileNameCharacters strips what a file name must not contain, and
 * reduceForMatching gives a form for comparing names. Each table row runs as a test of its own,
 * and PrintTo makes a failure show the row's input.
 */
#include "library/SongNames.h"
#include <gtest/gtest.h>

namespace
{
struct NameCase
{
    const char* input;
    const char* expected;
};

void PrintTo (const NameCase& c, std::ostream* os)
{
    *os << '"' << c.input << '"';
}

class CleanSongName : public testing::TestWithParam<NameCase>
{
};

TEST_P (CleanSongName, GivesTheDisplayName)
{
    // Both sides are decoded as UTF-8, since a juce::String built directly from a char pointer
    // expects plain ASCII.
    EXPECT_EQ (cleanSongName (juce::String::fromUTF8 (GetParam().input)), juce::String::fromUTF8 (GetParam().expected));
}

// Several rules can act on one name: "123_Drum__SPACE__Loop" loses the prefix "123_", and
// "__SPACE__" becomes one blank, giving "Drum Loop". Cutting a bracket out leaves the blanks on
// both sides, hence the two in "Song  Live".
INSTANTIATE_TEST_SUITE_P (
    Cases, CleanSongName,
    testing::Values (NameCase{ "", "" }, NameCase{ "My Song [Official Video].mp3", "My Song" },
                     NameCase{ "Track (Whole Song)", "Track" },
                     NameCase{ "Track Whole_Song", "Track Whole Song" },     // removal needs the spaced form
                     NameCase{ "Track whole song (WHOLE_SONG)", "Track" },   // then every form goes, ignoring case
                     NameCase{ "Song (feat. A - B) Live", "Song  Live" },    // joined without touching inner spaces
                     NameCase{ "Song (Live)", "Song (Live)" }, NameCase{ "Song (Mix: 2) End", "Song  End" },
                     NameCase{ "A) weird (x - y)", "A) weird (x - y)" },   // first "(" after first ")"
                     NameCase{ "0a1b2c3d_My_Song", "My Song" }, NameCase{ "0A1B2C3D_Song", "Song" },
                     NameCase{ "0a1b2c3_Song", "0a1b2c3 Song" },     // seven characters: not an upload prefix
                     NameCase{ "0a1b2c3g_Song", "0a1b2c3g Song" },   // not hexadecimal
                     NameCase{ "123_Drum__SPACE__Loop", "Drum Loop" },
                     NameCase{ "1234567890123_Song", "1234567890123 Song" },   // prefix longer than 12
                     NameCase{ "_Song", "Song" },
                     NameCase{ "song.ogg", "song.ogg" },   // only four extensions are removed
                     NameCase{ "Beat.FLAC", "Beat" },
                     NameCase{ "some/folder/Take 2.wav", "Take 2" },   // a path part goes with the extension
                     NameCase{ "Loop.aiff", "Loop" }));

struct FilterCase
{
    const char* input;
    const char* expected;
};

void PrintTo (const FilterCase& c, std::ostream* os)
{
    *os << '"' << c.input << '"';
}

class FileNameFilter : public testing::TestWithParam<FilterCase>
{
};

TEST_P (FileNameFilter, KeepsOnlySafeCharacters)
{
    EXPECT_EQ (SongNames::filterFileNameCharacters (juce::String::fromUTF8 (GetParam().input)),
               juce::String::fromUTF8 (GetParam().expected));
}

// Dots, slashes, colons and backslashes are dropped, not replaced, so "..." ends up empty and
// callers must expect an empty result. Letters beyond ASCII stay.
INSTANTIATE_TEST_SUITE_P (
    Cases, FileNameFilter,
    testing::Values (FilterCase{ "My Kit_01-final", "My Kit_01-final" },
                     FilterCase{ "../../etc/passwd", "etcpasswd" },   // no way out of the target folder
                     FilterCase{ "C:\\Windows\\x", "CWindowsx" }, FilterCase{ "  spaced  ", "spaced" },
                     FilterCase{ "a*b?c<d>e|f\"g", "abcdefg" }, FilterCase{ "...", "" },
                     FilterCase{ u8"Caf\u00e9 \u00dcber", u8"Caf\u00e9 \u00dcber" }));

TEST (ReduceForMatching, DropsCaseBlanksUnderscoresAndHyphens)
{
    // The blanks around the hyphen go as well, so the three words close up completely.
    EXPECT_EQ (SongNames::reduceForMatching ("My_Song - Live"), "mysonglive");
}
}
