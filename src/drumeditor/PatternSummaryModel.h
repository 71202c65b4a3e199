#pragma once

#include "core/ArchetypePattern.h"
#include "core/PatternGrid.h"
#include "drumeditor/PatternSummaryHost.h"
#include <juce_core/juce_core.h>
#include <array>
#include <cmath>
#include <map>
#include <vector>

// The "AI SUMMARY" page without its controls: the mined pattern lists per bar count, the
// shown pattern's 9 x 32 grid with its undo history, the row mutes and the previews. It
// reaches the engine, the editor and the drum editor only through its host.
class PatternSummaryModel
{
public:
    static constexpr int maxHistory = 200;

    // State (read by the page and saved with the user edits).
    PatternGrid summaryGrid;
    std::vector<PatternGrid> gridHistory;
    int gridHistoryPos = -1;
    std::map<std::pair<int, int>, std::vector<PatternGrid>> savedGridHistories;
    std::map<std::pair<int, int>, int> savedGridHistoryPos;
    std::vector<ArchetypePattern> currentPatterns;
    int archetypeIndex = 0;
    std::map<int, std::vector<ArchetypePattern>> patternsByBars;
    std::array<bool, 9> rowMuted{};
    bool gridEdited = false;
    bool keepStoredPatterns = false;
    bool previewActive = false, midiPreviewActive = false;
    int previewStep = -1;
    int timeSigBars = 1;   // the time-signature box: 1 ("4/4") or 2 ("8/4")
    int page = 0;
    int patternBars = 1;    // the drum editor's bar count of the last mining
    bool midiMode = true;   // "MIDI" on, else "AUDIO"
    juce::String label{ "1/3 | Bar 12 (0:24 - 0:26)" };

    // The host must outlive the model.
    explicit PatternSummaryModel (PatternSummaryHost& host);

    static const char* availabilityName (int row);   // "Kick" ... "Toms"; null for the shaker
    bool isSummaryInstrumentAvailable (int row) const;
    std::array<int, 9> summaryButtonOrder() const;
    void refreshSummaryInstrumentButtons (bool resetMutes);
    bool canUndo() const noexcept { return gridHistoryPos > 0; }
    bool canRedo() const noexcept { return gridHistoryPos < (int) gridHistory.size() - 1; }
    const ArchetypePattern* currentPattern() const;

    void receiveArchetypePatterns (const std::vector<ArchetypePattern>& patterns);
    void showCurrentPattern();
    void storeGridIntoCurrentPattern();
    void pushSummaryGridSnapshot();
    void undoSummaryGrid();
    void redoSummaryGrid();
    void sendSummaryGridToProcessor();
    void previousPattern();
    void nextPattern();
    void applyPatternLength (int bars);
    void setPage (int newPage);
    void togglePatternPlayback();
    void setMidiMode (bool midi);
    // Instrument button of a row; newToggleState is the button's state after the click.
    // Returns the state the button must show.
    bool instrumentClicked (int row, bool newToggleState);
    // A click on visible column c (0..15) of a row.
    void gridClicked (int row, int column, bool rightClick);

    // Where "JUMP TO EDITOR" puts the drum editor: its range id and start beat.
    struct EditorJump
    {
        bool valid = false;
        int rangeId = 2;
        int startBeat = 0;
    };
    template<typename Grid>
    EditorJump editorJump (const Grid& grid) const
    {
        EditorJump j;
        const auto* p = currentPattern();
        if (p == nullptr)
            return j;
        const double start = grid.secondsToBeat (p->firstBarStart);
        const double length = grid.secondsToBeat (p->firstBarEnd) - start;
        j.valid = true;
        j.rangeId = length <= 5.0 ? 1 : length <= 10.0 ? 2 : length <= 20.0 ? 3 : 4;
        j.startBeat = juce::jmax (0, (int) std::lround (start));
        return j;
    }

private:
    std::pair<int, int> historyKey() const;
    void startAudioLoop (const ArchetypePattern& p);
    void unavailableClick (int row);

    PatternSummaryHost& host;
};
