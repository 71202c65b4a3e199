/*
 * Changes the editor's session state and tells listeners about real changes only. Each setter
 * compares the new value with the stored one, returns if they match, and otherwise stores it
 * before calling notify, so a listener already reads the new state. The timeline setters first
 * refuse or correct their input, and compare the corrected value. Code that writes the public
 * fields directly skips all of this and has to call notify itself.
 */
#include "editor/EditorModel.h"

#include <cmath>
#include <utility>

bool EditorModel::Track::operator== (const Track& other) const
{
    // A field added to Track must be added here too, or setTrack will ignore a change to that
    // field alone.
    return loadedFile == other.loadedFile && projectFolder == other.projectFolder
        && activeSongName == other.activeSongName && selectedAudioType == other.selectedAudioType
        && trackTitle == other.trackTitle && trackArtist == other.trackArtist && trackAlbum == other.trackAlbum;
}

bool EditorModel::TimelineView::operator== (const TimelineView& other) const
{
    return visibleStart == other.visibleStart && visibleEnd == other.visibleEnd && trimStart == other.trimStart
        && trimEnd == other.trimEnd && playheadPos == other.playheadPos && isScrubbing == other.isScrubbing;
}

void EditorModel::setScreen (EditorScreen newScreen)
{
    if (newScreen == screen)
        return;
    screen = newScreen;
    notify (Change::screen);
}

void EditorModel::setTab (EditorTab newTab)
{
    if (newTab == tab)
        return;
    tab = newTab;
    notify (Change::tab);
}

void EditorModel::setSubTab (DrumSubTab newSubTab)
{
    if (newSubTab == subTab)
        return;
    subTab = newSubTab;
    notify (Change::subTab);
}

void EditorModel::setTrack (const Track& newTrack)
{
    if (newTrack == track)
        return;
    track = newTrack;
    notify (Change::track);
}

void EditorModel::setHasUnsavedEdits (bool unsaved)
{
    if (unsaved == hasUnsavedEdits)
        return;
    hasUnsavedEdits = unsaved;
    notify (Change::edits);
}

void EditorModel::setVisibleRange (double start, double end)
{
    if (! std::isfinite (start) || ! std::isfinite (end))
        return;
    // Swapping comes before the comparison, so (12, 4) is stored as 4 to 12 and a repeat of either
    // order counts as no change.
    if (end < start)
        std::swap (start, end);
    if (start == timeline.visibleStart && end == timeline.visibleEnd)
        return;
    timeline.visibleStart = start;
    timeline.visibleEnd = end;
    notify (Change::timeline);
}

void EditorModel::setTrim (double start, double end)
{
    if (! std::isfinite (start) || ! std::isfinite (end))
        return;
    if (end < start)
        std::swap (start, end);
    if (start == timeline.trimStart && end == timeline.trimEnd)
        return;
    timeline.trimStart = start;
    timeline.trimEnd = end;
    notify (Change::timeline);
}

void EditorModel::setPlayhead (double seconds)
{
    if (! std::isfinite (seconds))
        return;
    // Clamped before the comparison: -0.5 becomes 0, and with the playhead already at 0 nobody is
    // notified.
    seconds = juce::jmax (0.0, seconds);
    if (seconds == timeline.playheadPos)
        return;
    timeline.playheadPos = seconds;
    notify (Change::timeline);
}

void EditorModel::setScrubbing (bool scrubbing)
{
    if (scrubbing == timeline.isScrubbing)
        return;
    timeline.isScrubbing = scrubbing;
    notify (Change::timeline);
}

void EditorModel::notify (Change what)
{
    // Listeners run synchronously, inside the setter that made the change.
    listeners.call ([what] (Listener& l) { l.modelChanged (what); });
}
