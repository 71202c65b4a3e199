/*
 * Merges the edits into the track's stored JSON with the folder lock held from before the read
 * until the function returns, so read, merge, tempo claim and write act as one unit. Failures past
 * the empty-folder check leave through one lambda that fills in the message.
 */
#include "engine/UserEditsSave.h"
#include "core/AnalysisDataFile.h"
#include "core/AnalysisFileLock.h"
#include "core/LibraryBpmTicket.h"

UserEditsSaveResult saveEditsToAnalysisFile (const juce::File& projectFolder, const juce::var& userEdits,
                                             double tempoBoxValue)
{
    UserEditsSaveResult result;
    if (projectFolder == juce::File())
        return result;

    const auto file = AnalysisDataFile::inFolder (projectFolder);
    const auto fail = [&]
    {
        result.saved = false;
        result.failureTitle = "Save Failed";
        result.failureMessage = "Could not write changes to:\n" + file.getFullPathName();
        return result;
    };

    if (! projectFolder.isDirectory())
        return fail();

    // Taken before the read: another writer changing the file between our read and write would
    // lose its changes.
    const AnalysisFileLock lock (projectFolder);
    if (lock.timedOut())
        return fail();

    juce::var root;
    if (AnalysisDataFile::read (file, root) != AnalysisDataFile::ReadStatus::ok)
        return fail();

    auto* target = root.getDynamicObject();
    if (auto* edits = userEdits.getDynamicObject())
        for (const auto& prop : edits->getProperties())
            target->setProperty (prop.name, prop.value);

    // The save's tempo is the newest: any library tempo worker still waiting is older.
    LibraryBpm::claimUnderLock (projectFolder, LibraryBpm::takeTicket());
    // Set after the merge, so it overrides a library_bpm carried by userEdits.
    target->setProperty ("library_bpm", LibraryBpm::roundedTempo (tempoBoxValue));

    if (! AnalysisDataFile::write (file, root))
        return fail();

    result.saved = true;
    return result;
}
