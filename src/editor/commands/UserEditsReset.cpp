/*
 * Drops a fixed set of keys from a project's analysis data: the document is read whole, changed in
 * memory and written back whole.
 */
#include "editor/commands/UserEditsReset.h"
#include "core/AnalysisFileLock.h"
#include "core/AnalysisDataFile.h"

namespace UserEditsReset
{
const juce::StringArray& userEditKeys()
{
    static const juce::StringArray keys{
        "user_bpm",        "user_base_grid_bpm",  "user_matched_bpm_state", "user_grid_shift",   "user_grid_offset",
        "user_pivot_time", "user_primary_anchor", "user_secondary_anchors", "user_dynamic_mode", "user_edits"
    };
    return keys;
}

Result removeUserEdits (const juce::File& projectFolder)
{
    if (projectFolder == juce::File())
        return Result::fileUnusable;

    const auto file = AnalysisDataFile::inFolder (projectFolder);
    // Taken before the read and held until return, so that no other holder of the lock can change
    // the file between read and write.
    const AnalysisFileLock lock (projectFolder);
    if (lock.timedOut())
        return Result::writeFailed;

    juce::var root;
    if (AnalysisDataFile::read (file, root) != AnalysisDataFile::ReadStatus::ok)
        return Result::fileUnusable;

    // root shares this object by reference, so keys removed through the pointer are also gone from
    // what write() saves.
    auto* object = root.getDynamicObject();
    bool changed = false;
    for (const auto& key : userEditKeys())
    {
        const juce::Identifier id (key);
        if (object->hasProperty (id))
        {
            object->removeProperty (id);
            changed = true;
        }
    }
    // With none of the keys present the file is left as it is, not rewritten.
    if (! changed)
        return Result::nothingToRemove;
    return AnalysisDataFile::write (file, root) ? Result::removed : Result::writeFailed;
}
}
