#pragma once

#include "core/AppFolders.h"
#include <juce_core/juce_core.h>

// A temporary folder for one benchmark run, with the application folders moved into it so
// the user's own are never touched; removed with everything in it at the end.
struct BenchScratch
{
    juce::File folder;

    BenchScratch()
    {
        folder =
            juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zorvel-bench", "");
        folder.createDirectory();
        AppFolders::setBaseOverride (folder.getChildFile ("home"));
    }

    ~BenchScratch()
    {
        AppFolders::setBaseOverride ({});
        folder.deleteRecursively();
    }

    BenchScratch (const BenchScratch&) = delete;
    BenchScratch& operator= (const BenchScratch&) = delete;
};
