/*
 * Looks below each given root for a fixed list of folder names and hands the ones it finds to the
 * deleter. The deleter returns nothing, so clear() checks the disk again after each call and
 * counts by what is left there. Missing folders count neither way, which lets statusText() tell an
 * already clean cache from a cleared one; one failure outweighs any number of successes.
 */
#include "editor/commands/TempCacheCleaner.h"

namespace TempCacheCleaner
{
const juce::StringArray& folderNames()
{
    static const juce::StringArray names{ "AI_Best_Samples", "AI_Best_Samples_Drag", "AI_Frequent_Patterns",
                                          "Hit_Inspector_Export", "ZORVEL_Cache" };
    return names;
}

juce::String Result::statusText() const
{
    if (failed > 0)
        return "Could not clear " + juce::String (failed) + (failed == 1 ? " folder" : " folders");
    return cleared > 0 ? "Temporary cache cleared" : "Cache already clean";
}

void deleteFolder (const juce::File& folder)
{
    // A link is removed as a link; what it points at is not the program's to delete.
    if (folder.isSymbolicLink())
        folder.deleteFile();
    else
        folder.deleteRecursively (false);
}

Result clear (const juce::Array<juce::File>& roots, const Deleter& deleter)
{
    Result result;
    for (const auto& root : roots)
    {
        if (root == juce::File() || ! root.isDirectory())
            continue;
        for (const auto& name : folderNames())
        {
            const auto folder = root.getChildFile (name);
            // exists() follows a link, so it is false for one whose target is gone; the second
            // test still finds that link.
            if (! folder.exists() && ! folder.isSymbolicLink())
                continue;
            deleter (folder);

            if (folder.exists() || folder.isSymbolicLink())
            {
                ++result.failed;
                result.failedPaths.add (folder.getFullPathName());
            }
            else
            {
                ++result.cleared;
            }
        }
    }
    return result;
}
}
