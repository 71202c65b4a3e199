#pragma once

#include <juce_events/juce_events.h>
#include <atomic>
#include <functional>

// The preview state of one library table: the row whose preview runs (-1 none) and
// whether the table is previewing at all.
struct LibraryPreviewState
{
    int previewRow = -1;
    bool previewing = false;

    void stop()
    {
        previewRow = -1;
        previewing = false;
    }
};

// Plays a library track's source audio without loading the track. The file is looked for
// on a worker thread; its answer comes back on the message thread and is played only when
// it answers the newest request and the tables are still previewing, so a stop before the
// answer plays nothing and of two quick previews the later one plays.
class LibraryPreviewController
{
public:
    // The processor's preview player.
    struct Player
    {
        std::function<void (const juce::File&)> play;
        std::function<void()> stop;
        std::function<bool()> isPlaying;
    };

    // Runs a job on some worker thread (a detached thread by default).
    using BackgroundRunner = std::function<void (std::function<void()>)>;

    LibraryPreviewController (LibraryPreviewState& fullMixes, LibraryPreviewState& isolatedDrums, Player player,
                              std::function<void()> repaintTables, BackgroundRunner runner = {});
    ~LibraryPreviewController();

    // The tables' onPreview: start (play with an existing folder) or stop.
    void setLibraryPreview (const juce::File& trackFolder, const juce::String& songName, bool play);

    // Stops the player and both tables at once (before a deletion, on a press elsewhere).
    void stopAll();

    // The editor's frame: a preview that ended by itself clears the tables.
    void timerTick();

    bool isSearching() const noexcept { return searching.load(); }

    // True when the track lies in the Full_Mixes table (its grandparent is Full_Mixes).
    static bool isFullMixesTrack (const juce::File& trackFolder);

private:
    void handleSourceAudioFound (juce::uint64 request, const juce::File& file);
    bool anyPreviewing() const { return fullMixes.previewing || isolatedDrums.previewing; }
    void repaint()
    {
        if (repaintTables)
            repaintTables();
    }

    LibraryPreviewState& fullMixes;
    LibraryPreviewState& isolatedDrums;
    Player player;
    std::function<void()> repaintTables;
    BackgroundRunner runner;
    std::atomic<bool> searching{ false };
    juce::uint64 latestRequest = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (LibraryPreviewController)
};
