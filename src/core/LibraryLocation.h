#pragma once

#include <juce_core/juce_core.h>

// Where the library lives: the path file in the application-data folder, the default
// root in the music folder, the fixed sub-folders, and the changes the user makes.
class LibraryLocation
{
public:
    static constexpr const char* pathFileName = "ZORVEL_LibraryPath.txt";
    static constexpr const char* legacyPathFileName = "Tessik_LibraryPath.txt";
    static constexpr const char* rootName = "ZORVEL_Library";
    static constexpr const char* legacyRootName = "Tessik_Library";
    static constexpr const char* fullMixesFolder = "Full_Mixes";
    static constexpr const char* isolatedDrumsFolder = "Isolated_Drums";
    static constexpr const char* metronomeFolder = "Metronome";

    // The path file, after moving a legacy one to the current name.
    static juce::File getLibraryPathFile();

    // The root named by the path file when it names an existing folder, else the default
    // ZORVEL_Library in the music folder (a legacy Tessik_Library there is renamed, or
    // used as it is when the rename fails). Nothing is created.
    static juce::File getLibraryFolder();

    // The root and its Full_Mixes, Isolated_Drums and Metronome folders are created when
    // missing; failures are ignored. Returns the root.
    static juce::File ensureLibraryFolders();
    static void createLibraryTree (const juce::File& root);

    // The root that a folder chosen by the user stands for: the folder itself when it is
    // named ZORVEL_Library or Tessik_Library exactly, else <chosen>/ZORVEL_Library.
    static juce::File rootForChosenFolder (const juce::File& chosen);

    // Makes the chosen folder the library: creates the tree and records the root in the
    // path file. Returns the new root, or an empty File when the choice is not an
    // existing folder (nothing changes then).
    static juce::File setLibraryFolder (const juce::File& chosen);

    // Forgets the custom root (both path files are deleted) and returns the default root
    // with its folders ensured.
    static juce::File resetLibraryFolder();

    static juce::File metronomeFolderOf (const juce::File& root) { return root.getChildFile (metronomeFolder); }
};
