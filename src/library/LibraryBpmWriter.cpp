/*
 * Carries a tempo from the caller into the track's analysis file and on to the table rows.
 * updateLibraryBpm fixes the rounded tempo and the ticket on the calling thread; a registry worker
 * then runs writeLibraryBpm, which reads, claims the ticket, writes and calls back under one
 * folder lock. applyLibraryBpm is the separate table step.
 */
#include "library/LibraryBpmWriter.h"
#include "core/AnalysisDataFile.h"
#include "core/AnalysisFileLock.h"
#include "core/WorkerRegistry.h"
#include <atomic>
#include <cmath>
#include <map>

namespace LibraryBpm
{
juce::String tempoText (double tempo)
{
    return juce::String (tempo, 1);
}

bool writeLibraryBpm (const juce::File& trackFolder, double tempo, juce::uint64 ticket, const SavedCallback& onSaved)
{
    const auto file = AnalysisDataFile::inFolder (trackFolder);
    const AnalysisFileLock lock (trackFolder);
    if (lock.timedOut())
        return false;

    juce::var root;
    if (AnalysisDataFile::read (file, root) != AnalysisDataFile::ReadStatus::ok)
        return false;

    // Claimed only after a successful read, so an unreadable file does not use up the ticket.
    if (! claimUnderLock (trackFolder, ticket))
        return false;

    auto* obj = root.getDynamicObject();
    // A missing library_bpm counts as -1, so a first positive tempo always differs and is written.
    const double current = obj->hasProperty ("library_bpm") ? (double) obj->getProperty ("library_bpm") : -1.0;

    bool saved = true;
    if (std::abs (current - tempo) > 1e-6)
    {
        obj->setProperty ("library_bpm", tempo);
        saved = AnalysisDataFile::write (file, root);
    }

    if (saved && onSaved)
        onSaved (trackFolder, tempo);
    return saved;
}

void updateLibraryBpm (const juce::File& projectFolder, double tempoBoxValue, SavedCallback onSaved)
{
    if (! projectFolder.isDirectory())
        return;

    const auto tempo = roundedTempo (tempoBoxValue);
    const auto ticket = takeTicket();
    // A short write: waited for, never cancelled, when the last processor goes.
    WorkerRegistry::instance().launch (
        [projectFolder, tempo, ticket, onSaved = std::move (onSaved)] (const std::atomic<bool>&)
        { writeLibraryBpm (projectFolder, tempo, ticket, onSaved); });
}

bool applyLibraryBpm (LibraryRows& rows, const juce::File& trackFolder, double tempo)
{
    const auto text = tempoText (tempo);
    bool changed = false;
    // Texts are compared, not numbers: going from 128.01 to 128.04 keeps "128.0" and reports no
    // change.
    for (auto& row : rows)
        if (row.trackFolder == trackFolder && row.bpm != text)
        {
            row.bpm = text;
            changed = true;
        }
    return changed;
}
}
