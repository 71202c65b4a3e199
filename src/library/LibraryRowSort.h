#pragma once

#include "library/LibraryEntry.h"

// How the library tables order their rows when the user clicks a column header.
// Column ids: 1 "#", 2 "Song Name", 3 "Preview" (not sortable), 4 "BPM", 5 "Time",
// 6 "Artist", 7 "Album".
namespace LibraryRowSort
{
// "m:ss" as seconds: the trimmed parts around the first ":" must be digits only (an empty
// part counts as 0); -1 when there is no ":" or a part holds anything else.
juce::int64 parseMinutesSeconds (const juce::String& text);

// Negative, zero or positive. Numbers as integers; names, artists and albums in natural
// order ignoring case; a tempo without digits and an invalid time sort after real ones.
int compareRows (const LibraryEntry& a, const LibraryEntry& b, int columnId);

bool isSortable (int columnId);

// Stable sort; backwards reverses the whole order, the exceptions included. Nothing
// happens for one row or less or an unsortable column.
void sortRows (LibraryRows& rows, int columnId, bool forwards);

// The index of the row with this track folder, or -1.
int indexOfFolder (const LibraryRows& rows, const juce::File& trackFolder);
}
