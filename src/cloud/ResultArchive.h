#pragma once

#include <juce_core/juce_core.h>

// Safe extraction of a result archive into the library. Every entry must lie in one
// track folder, Full_Mixes/<song>/<track>/ or Isolated_Drums/<song>/<track>/; links,
// absolute paths, ".." and anything outside that folder are refused before a byte
// is written. Files are unpacked into a private staging folder first and then moved
// into place; when anything fails, what was written is removed again and files that
// were replaced are put back.
namespace ResultArchive
{
struct Plan
{
    bool ok = false;
    juce::String error;        // the reader's error text when not ok
    juce::String trackPath;    // "Full_Mixes/<song>/<track>" relative to the library root
    juce::StringArray files;   // relative paths of the file entries
};

// Checks the archive's entry names without writing anything.
Plan inspect (juce::ZipFile& zip);

// True when the relative path lies inside the plan's track folder.
bool isInsideTrack (const Plan& plan, const juce::String& relativePath);

// True unless an entry name of the archive's central directory is not valid UTF-8 text.
bool entryNamesAreValidText (const juce::File& archive);

struct Outcome
{
    bool ok = false;
    juce::String error;
    juce::File trackFolder;
};

// Extracts into libraryRoot using a fresh folder inside staging. `stems` (relative
// paths from the status answer) must all lie inside the archive's track folder.
Outcome extract (const juce::File& archive, const juce::File& libraryRoot, const juce::File& staging,
                 const juce::StringArray& stems = {});
}
