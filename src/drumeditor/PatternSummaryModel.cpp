/*
 * Keeps the shown pattern's step grid in line with the mined pattern lists, the undo histories and
 * the engine. Patterns arrive in receiveArchetypePatterns, and showCurrentPattern turns the
 * selected one into summaryGrid, restores its history and sends it out. A click changes
 * summaryGrid, adds a history snapshot and is written back into the pattern and its per-bar list,
 * so edits survive browsing and later mining. The grid must be stored before archetypeIndex or the
 * list changes, because storing writes to whatever pattern is current. Audio and MIDI previews
 * share previewActive, while midiPreviewActive tells whether edits must reach the engine at once.
 */
#include "drumeditor/PatternSummaryModel.h"
#include "drumeditor/PatternGridTicks.h"
#include "core/InstrumentTable.h"
#include <cmath>

namespace
{
// The instrument name of a summary row (rows 0..7 have samples) and the row's button text.
const char* rowName (int row)
{
    // The row's instrument is mapped to its channel first, so rows on one channel give the same
    // name; rowButtonText skips that step.
    return InstrumentTable::info (InstrumentTable::channelForRow (InstrumentTable::rowAt (row))).displayName;
}

const char* rowButtonText (int row)
{
    return InstrumentTable::info (InstrumentTable::rowAt (row)).label;
}
}

PatternSummaryModel::PatternSummaryModel (PatternSummaryHost& h)
    : host (h)
{
    // Row 8 can never be available, so it starts muted; the other rows start audible.
    rowMuted[8] = true;
}

const char* PatternSummaryModel::availabilityName (int row)
{
    return row >= 0 && row < 8 ? rowName (row) : nullptr;
}

bool PatternSummaryModel::isSummaryInstrumentAvailable (int row) const
{
    if (row < 0 || row >= 8)
        return false;
    return host.isSampleAvailable (rowName (row));
}

std::array<int, 9> PatternSummaryModel::summaryButtonOrder() const
{
    // Two passes keep row order inside each group: with only rows 0 and 3 available the result is
    // 0, 3, 1, 2, 4, 5, 6, 7, 8.
    std::array<int, 9> order{};
    int k = 0;
    for (int r = 0; r < 8; ++r)
        if (isSummaryInstrumentAvailable (r))
            order[(size_t) k++] = r;
    for (int r = 0; r < 8; ++r)
        if (! isSummaryInstrumentAvailable (r))
            order[(size_t) k++] = r;
    order[8] = 8;
    return order;
}

// An unavailable row is muted whatever resetMutes says. With resetMutes false an available row
// keeps its mute, so one that has just become available stays muted.
void PatternSummaryModel::refreshSummaryInstrumentButtons (bool resetMutes)
{
    for (int r = 0; r < 9; ++r)
    {
        if (! isSummaryInstrumentAvailable (r))
            rowMuted[(size_t) r] = true;
        else if (resetMutes)
            rowMuted[(size_t) r] = false;
    }
    host.changed();
}

// The pointer leads into currentPatterns, so it must not be kept across a call that replaces that
// list.
const ArchetypePattern* PatternSummaryModel::currentPattern() const
{
    if (archetypeIndex < 0 || archetypeIndex >= (int) currentPatterns.size())
        return nullptr;
    return &currentPatterns[(size_t) archetypeIndex];
}

// The bar count is part of the key, so pattern 0 of the one-bar list and pattern 0 of the two-bar
// list undo separately.
std::pair<int, int> PatternSummaryModel::historyKey() const
{
    const auto* p = currentPattern();
    const int bars = p != nullptr ? p->timeSigBars : (timeSigBars == 2 ? 2 : 1);
    return { bars, archetypeIndex };
}

void PatternSummaryModel::receiveArchetypePatterns (const std::vector<ArchetypePattern>& patterns)
{
    // patternBars must already hold the bar count these patterns were mined with, as it decides
    // which list they go into.
    const int bars = patternBars;
    const auto stored = patternsByBars.find (bars);
    if ((gridEdited || keepStoredPatterns) && stored != patternsByBars.end() && ! stored->second.empty())
    {
        currentPatterns = stored->second;
    }
    else
    {
        // Without edits, fresh mining makes the stored lists and histories stale for all bar
        // counts. With edits but nothing stored for this bar count, the new list is added beside
        // the others.
        if (! gridEdited && ! keepStoredPatterns)
        {
            patternsByBars.clear();
            savedGridHistories.clear();
            savedGridHistoryPos.clear();
        }
        currentPatterns = patterns;
        patternsByBars[bars] = patterns;
    }
    // The selection is kept where possible: index 2 with only two new patterns becomes 1.
    archetypeIndex = currentPatterns.empty() ? 0 : juce::jlimit (0, (int) currentPatterns.size() - 1, archetypeIndex);
    showCurrentPattern();
}

void PatternSummaryModel::showCurrentPattern()
{
    summaryGrid.clear();
    if (currentPatterns.empty())
    {
        label = "No patterns found";
        host.changed();
        return;
    }
    archetypeIndex = juce::jlimit (0, (int) currentPatterns.size() - 1, archetypeIndex);
    const auto& p = currentPatterns[(size_t) archetypeIndex];
    summaryGrid = PatternGridTicks::gridOfPattern (p);
    label = PatternGridTicks::patternLabel (p, archetypeIndex, (int) currentPatterns.size());

    const auto key = historyKey();
    const auto saved = savedGridHistories.find (key);
    if (saved == savedGridHistories.end() || saved->second.empty())
    {
        // On the first showing the starting grid becomes entry 0, the point below which undo
        // cannot go.
        gridHistory.clear();
        gridHistoryPos = -1;
        pushSummaryGridSnapshot();
    }
    else
    {
        gridHistory = saved->second;
        const auto pos = savedGridHistoryPos.find (key);
        const int last = (int) gridHistory.size() - 1;
        gridHistoryPos = pos == savedGridHistoryPos.end() ? last : juce::jlimit (0, last, pos->second);
    }
    sendSummaryGridToProcessor();

    if (previewActive && ! midiPreviewActive && p.firstBarStart < p.firstBarEnd)
    {
        host.setPlaybackRegion (p.firstBarStart, p.firstBarEnd);
        host.setLoopRegion (true, p.firstBarStart, p.firstBarEnd);
        // Playback already inside the new bar runs on without a jump; the end time itself counts
        // as outside.
        const double pos = host.position();
        if (pos < p.firstBarStart || pos >= p.firstBarEnd)
            host.seek (p.firstBarStart);
    }
    host.changed();
}

// summaryGrid must still belong to the pattern at archetypeIndex, or one pattern's steps would
// overwrite another's.
void PatternSummaryModel::storeGridIntoCurrentPattern()
{
    if (archetypeIndex < 0 || archetypeIndex >= (int) currentPatterns.size())
        return;
    auto& p = currentPatterns[(size_t) archetypeIndex];
    const int bars = p.timeSigBars > 0 ? p.timeSigBars : (timeSigBars == 2 ? 2 : 1);
    for (int row = 0; row < 8; ++row)
        *PatternGridTicks::rowField (p, row) = PatternGridTicks::gridRowToTicks (summaryGrid, row, bars);
    p.shaker.clear();
    // The whole list is copied, so the edit is still there after currentPatterns has been
    // replaced.
    patternsByBars[bars] = currentPatterns;
}

void PatternSummaryModel::pushSummaryGridSnapshot()
{
    // An edit after undo drops the redo entries: with five snapshots and position 2, entries 3 and
    // 4 go and the new one becomes entry 3.
    if (gridHistoryPos >= 0 && gridHistoryPos < (int) gridHistory.size() - 1)
        gridHistory.erase (gridHistory.begin() + gridHistoryPos + 1, gridHistory.end());
    gridHistory.push_back (summaryGrid);
    // At the limit the oldest snapshot goes, so a 201st one leaves 200 entries and position 199.
    if ((int) gridHistory.size() > maxHistory)
        gridHistory.erase (gridHistory.begin(), gridHistory.begin() + ((int) gridHistory.size() - maxHistory));
    gridHistoryPos = (int) gridHistory.size() - 1;
    const auto key = historyKey();
    savedGridHistories[key] = gridHistory;
    savedGridHistoryPos[key] = gridHistoryPos;
    host.changed();
}

void PatternSummaryModel::undoSummaryGrid()
{
    if (gridHistoryPos < 1 || gridHistoryPos >= (int) gridHistory.size())
        return;
    --gridHistoryPos;
    summaryGrid = gridHistory[(size_t) gridHistoryPos];
    savedGridHistoryPos[historyKey()] = gridHistoryPos;
    // An undo counts as an edit too, so later mining does not replace the stored list.
    gridEdited = true;
    storeGridIntoCurrentPattern();
    host.markUnsaved();
    if (midiPreviewActive)
        sendSummaryGridToProcessor();
    host.changed();
}

void PatternSummaryModel::redoSummaryGrid()
{
    if (gridHistoryPos < 0 || gridHistoryPos >= (int) gridHistory.size() - 1)
        return;
    ++gridHistoryPos;
    summaryGrid = gridHistory[(size_t) gridHistoryPos];
    savedGridHistoryPos[historyKey()] = gridHistoryPos;
    gridEdited = true;
    // The restored grid goes into the pattern without a new snapshot, which would cut off the
    // remaining redo entries.
    storeGridIntoCurrentPattern();
    host.markUnsaved();
    if (midiPreviewActive)
        sendSummaryGridToProcessor();
    host.changed();
}

void PatternSummaryModel::sendSummaryGridToProcessor()
{
    rowMuted[8] = true;
    for (int r = 0; r < 8; ++r)
        if (! isSummaryInstrumentAvailable (r))
            rowMuted[(size_t) r] = true;
    // Mutes blank the rows in this copy only; summaryGrid keeps its counts, so unmuting brings
    // them back.
    PatternGrid sent = summaryGrid;
    for (int r = 0; r < PatternGrid::numRows; ++r)
        if (rowMuted[(size_t) r])
            sent.cells[(size_t) r].fill (0);
    host.setPattern (sent);
    host.renderRowSamples();
}

void PatternSummaryModel::previousPattern()
{
    if (currentPatterns.empty())
        return;
    // Edits go into the pattern being left before the index moves, which wraps from 0 to the last
    // one.
    storeGridIntoCurrentPattern();
    archetypeIndex = archetypeIndex <= 0 ? (int) currentPatterns.size() - 1 : archetypeIndex - 1;
    showCurrentPattern();
    host.markUnsaved();
}

void PatternSummaryModel::nextPattern()
{
    if (currentPatterns.empty())
        return;
    storeGridIntoCurrentPattern();
    archetypeIndex = archetypeIndex >= (int) currentPatterns.size() - 1 ? 0 : archetypeIndex + 1;
    showCurrentPattern();
    host.markUnsaved();
}

void PatternSummaryModel::applyPatternLength (int bars)
{
    storeGridIntoCurrentPattern();
    bars = bars == 2 ? 2 : 1;
    timeSigBars = bars;
    if (bars == 1)
        page = 0;
    // Patterns handed back during the call below then yield to a list already stored for the new
    // bar count, even if nothing was edited.
    keepStoredPatterns = true;
    host.computeArchetypePatterns (bars);
    keepStoredPatterns = false;
    // Mining may deliver nothing, for example when the lanes hold no notes; the list then comes
    // from storage or is left empty.
    if (currentPatterns.empty() || currentPatterns.front().timeSigBars != bars)
    {
        const auto stored = patternsByBars.find (bars);
        if (stored != patternsByBars.end())
            currentPatterns = stored->second;
        else
            currentPatterns.clear();
        archetypeIndex = 0;
        showCurrentPattern();
    }
    host.setPatternLength (16 * bars);
    if (midiPreviewActive)
    {
        // The page follows the playing step: step 20 lies in the second bar, so page 1 is shown.
        previewStep = host.currentPatternStep();
        if (bars == 2)
            page = previewStep >= 16 ? 1 : 0;
    }
    host.markUnsaved();
    host.changed();
}

void PatternSummaryModel::setPage (int newPage)
{
    newPage = newPage == 1 ? 1 : 0;
    if (newPage == page)
        return;
    page = newPage;
    host.markUnsaved();
    host.changed();
}

void PatternSummaryModel::startAudioLoop (const ArchetypePattern& p)
{
    // A pattern without a positive span would make a loop the transport cannot play.
    if (p.firstBarStart < p.firstBarEnd)
    {
        host.setPlaybackRegion (p.firstBarStart, p.firstBarEnd);
        host.setLoopRegion (true, p.firstBarStart, p.firstBarEnd);
    }
    // Playback starts here even when no loop was set above.
    host.seek (p.firstBarStart);
    host.setPlaying (true);
}

void PatternSummaryModel::togglePatternPlayback()
{
    const auto* p = currentPattern();
    if (p == nullptr)
        return;
    if (! midiMode)
    {
        midiPreviewActive = false;
        previewActive = ! previewActive;
        host.setPatternLoopShown (previewActive);
        if (previewActive)
            startAudioLoop (*p);
        else
        {
            host.setPlaying (false);
            previewStep = -1;
        }
    }
    else
    {
        midiPreviewActive = ! midiPreviewActive;
        previewActive = midiPreviewActive;
        if (midiPreviewActive)
        {
            host.setPlaying (false);
            host.setPatternLoopShown (false);
            // Clicks made while the MIDI preview was off were not sent, so the engine needs the
            // current grid before it starts.
            sendSummaryGridToProcessor();
            host.setPatternPlaying (true);
        }
        else
        {
            host.setPatternPlaying (false);
            previewStep = -1;
        }
    }
    host.changed();
}

void PatternSummaryModel::setMidiMode (bool midi)
{
    midiMode = midi;
    if (midi)
    {
        host.setPlaying (false);
        host.setPatternLoopShown (false);
        // A running audio preview carries on as a MIDI preview, because previewActive is left as
        // it was.
        midiPreviewActive = previewActive;
        if (previewActive)
        {
            sendSummaryGridToProcessor();
            host.setPatternPlaying (true);
        }
        else
        {
            host.setPatternPlaying (false);
            previewStep = -1;
        }
    }
    else
    {
        host.setPatternPlaying (false);
        previewStep = -1;
        midiPreviewActive = false;
        const auto* p = currentPattern();
        if (previewActive && p != nullptr)
        {
            host.setPatternLoopShown (true);
            startAudioLoop (*p);
        }
        else
        {
            host.setPlaying (false);
            host.setPatternLoopShown (false);
        }
    }
    host.changed();
}

void PatternSummaryModel::unavailableClick (int row)
{
    rowMuted[(size_t) row] = true;
    if (row == 8)
        host.showWarning ("Shaker", "Currently Unavailable");
    else
        host.showWarning (rowButtonText (row), "No sample detected for this instrument in this song.");
    host.changed();
}

bool PatternSummaryModel::instrumentClicked (int row, bool newToggleState)
{
    if (row < 0 || row > 8)
        return false;
    if (! isSummaryInstrumentAvailable (row))
    {
        unavailableClick (row);
        // The button must show off here, whatever the click did to it.
        return false;
    }
    rowMuted[(size_t) row] = ! newToggleState;
    host.markUnsaved();
    if (midiPreviewActive)
        sendSummaryGridToProcessor();
    host.changed();
    return newToggleState;
}

void PatternSummaryModel::gridClicked (int row, int column, bool rightClick)
{
    if (row < 0 || row > 8 || column < 0 || column > 15)
        return;
    if (! isSummaryInstrumentAvailable (row))
    {
        unavailableClick (row);
        return;
    }
    if (rowMuted[(size_t) row])
        return;
    // Each page shows 16 steps, so column 3 on page 1 is step 19.
    const int step = column + 16 * page;
    summaryGrid.set (row, step, PatternGridTicks::clickedCount (summaryGrid.get (row, step), rightClick));
    host.changed();
    if (midiPreviewActive)
        sendSummaryGridToProcessor();
    gridEdited = true;
    // The snapshot is taken after the change, so the history's current entry equals the grid on
    // screen.
    pushSummaryGridSnapshot();
    storeGridIntoCurrentPattern();
    host.markUnsaved();
}
