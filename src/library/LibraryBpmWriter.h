#pragma once

#include "core/LibraryBpmTicket.h"
#include "library/LibraryEntry.h"
#include <juce_core/juce_core.h>
#include <functional>

// Stores a track's tempo as library_bpm in its analysis_data.json on a worker thread.
//
// Every write carries a ticket taken on the caller's thread when the tempo was read. A write
// whose ticket is older than one already applied to the same folder is dropped, so a slow
// worker can never put an older tempo over a newer one (the user-edits save takes a ticket
// as well).
// roundedTempo, takeTicket and claimUnderLock: core/LibraryBpmTicket.h.
namespace LibraryBpm
{
// Called, still under the analysis-file lock, after library_bpm holds the tempo (also
// when it already did). The editor posts its table update from here.
using SavedCallback = std::function<void (const juce::File& trackFolder, double tempo)>;

// The table text: fixed notation with one decimal ("128.0").
juce::String tempoText (double tempo);

// The worker's body. Returns true when library_bpm now holds the tempo (and onSaved ran).
bool writeLibraryBpm (const juce::File& trackFolder, double tempo, juce::uint64 ticket, const SavedCallback& onSaved);

// Takes a ticket and the rounded tempo now, then writes on a worker of the registry.
// Nothing happens when the folder does not exist.
void updateLibraryBpm (const juce::File& projectFolder, double tempoBoxValue, SavedCallback onSaved);

// The table side of a saved tempo (message thread): every row of the track folder whose
// tempo text differs gets tempoText (tempo). True when any row changed (repaint).
bool applyLibraryBpm (LibraryRows& rows, const juce::File& trackFolder, double tempo);
}
