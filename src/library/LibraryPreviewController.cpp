/*
 * Runs the previews of both library tables. A start marks the tables, searches for the audio on a
 * worker and posts the answer back, where it is either played or the tables are reset. Each start
 * or stop raises latestRequest, so an answer carrying an older number is dropped.
 */
#include "library/LibraryPreviewController.h"
#include "core/MessagePoster.h"
#include "core/LibraryLocation.h"
#include "library/LibraryScan.h"

LibraryPreviewController::LibraryPreviewController (LibraryPreviewState& fm, LibraryPreviewState& id, Player p,
                                                    std::function<void()> repaintFn, BackgroundRunner r)
    : fullMixes (fm)
    , isolatedDrums (id)
    , player (std::move (p))
    , repaintTables (std::move (repaintFn))
    , runner (std::move (r))
{
    if (! runner)
        runner = [] (std::function<void()> job) { juce::Thread::launch (std::move (job)); };
}

LibraryPreviewController::~LibraryPreviewController() = default;

bool LibraryPreviewController::isFullMixesTrack (const juce::File& trackFolder)
{
    // Goes up two levels: for Full_Mixes/A/B the parent is A and the grandparent Full_Mixes.
    return trackFolder.getParentDirectory().getParentDirectory().getFileName() == LibraryLocation::fullMixesFolder;
}

void LibraryPreviewController::setLibraryPreview (const juce::File& trackFolder, const juce::String& songName,
                                                  bool play)
{
    // A play request for a missing folder falls through to the stop branch and ends the running
    // preview.
    if (play && trackFolder != juce::File() && trackFolder.isDirectory())
    {
        searching = true;
        const auto request = ++latestRequest;
        // Both tables count as previewing, but the one that does not hold the track loses its row
        // mark.
        fullMixes.previewing = isolatedDrums.previewing = true;
        (isFullMixesTrack (trackFolder) ? isolatedDrums : fullMixes).previewRow = -1;
        repaint();

        // The search may outlive the controller, so the job holds copies and a weak reference and
        // touches members only in the posted message.
        juce::WeakReference<LibraryPreviewController> weak (this);
        runner (
            [weak, request, folder = trackFolder, name = songName]
            {
                const auto found = LibraryScan::findSourceAudio (folder, name);
                MessagePoster::postTo (weak,
                                       [request, found] (LibraryPreviewController& self)
                                       { self.handleSourceAudioFound (request, found); });
            });
        return;
    }

    searching = false;
    ++latestRequest;   // an answer still on its way belongs to a stopped preview
    fullMixes.stop();
    isolatedDrums.stop();
    // The tables are cleared within this call, while the player's stop is posted; stopAll calls it
    // directly.
    juce::WeakReference<LibraryPreviewController> weak (this);
    MessagePoster::postTo (weak,
                           [] (LibraryPreviewController& self)
                           {
                               if (self.player.stop)
                                   self.player.stop();
                           });
    repaint();
}

void LibraryPreviewController::handleSourceAudioFound (juce::uint64 request, const juce::File& file)
{
    if (request != latestRequest)
        return;   // a newer preview or a stop came after this search started
    searching = false;
    // The table states are shared by reference and can be cleared from outside without a new
    // request number, so they are checked as well.
    if (! anyPreviewing())
        return;
    if (file.existsAsFile())
    {
        if (player.play)
            player.play (file);
        return;
    }
    fullMixes.stop();
    isolatedDrums.stop();
    repaint();
}

void LibraryPreviewController::stopAll()
{
    searching = false;
    ++latestRequest;
    if (player.stop)
        player.stop();
    fullMixes.stop();
    isolatedDrums.stop();
    repaint();
}

void LibraryPreviewController::timerTick()
{
    // During a search the player has not started yet; without this test a tick would take its
    // silence for the end of the preview.
    if (searching || ! anyPreviewing())
        return;
    if (player.isPlaying && ! player.isPlaying())
    {
        fullMixes.stop();
        isolatedDrums.stop();
        repaint();
    }
}
