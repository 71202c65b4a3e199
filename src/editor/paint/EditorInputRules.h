#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/PatternGrid.h"
#include <array>
#include <functional>
#include <optional>
#include <vector>

// The editor's answers to the mouse, the keyboard and dropped files, as plain decisions:
// the editor's handlers ask these and then carry the result out.
namespace EditorInputRules
{
// A user edit counts as unsaved only in the results view and never while a loader,
// applier or reset runs.
bool marksUnsavedEdits (int viewState, bool isApplyingState);

//==========================================================================
// Files
// A drag over the window is wanted (and highlighted) only before an analysis starts.
bool isInterestedInFileDrag (int viewState);
// A drop is taken only outside the progress and results screens, with at least one file,
// and only when the first path is an existing file.
bool acceptsDrop (int viewState, const juce::StringArray& files);
// The audio-file chooser's extension check, compared lower-cased.
bool isChooserExtensionAccepted (const juce::File& file);
const juce::StringArray& chooserExtensions();

juce::String unsupportedAudioTitle();   // "Unsupported Audio File"
juce::String unsupportedAudioMessage (const juce::File& file);
juce::String unsupportedTypeTitle();   // "Unsupported File Type"
juce::String unsupportedTypeMessage();

// The duration of a dropped file in seconds, when the format manager can read it with a
// positive rate and at least one sample; nullopt shows "Unsupported Audio File".
std::optional<double> readableDuration (juce::AudioFormatManager& formats, const juce::File& file);

// What a file picked in the chooser leads to: nothing (no file, or an analysis runs), the
// "Unsupported File Type" notice, or the drop road, after a session reset in the results view.
enum class ChosenFile
{
    ignore,
    unsupportedType,
    drop,
    resetThenDrop
};
ChosenFile chosenFileAction (const juce::File& file, int viewState);

// A recorded upload file is deleted on a new drop only when it lies in the program's own
// cache folder: a folder of the same name elsewhere may hold the user's source file.
bool shouldDeleteUploadFile (const juce::File& file);

//==========================================================================
// Summary grid
// The count after a click: left 0 -> 1, else one more, 4 wrapping to 1; right clears.
int nextCellCount (int current, bool rightButton);

struct GridClick
{
    enum Kind
    {
        none,
        shakerUnavailable,
        instrumentUnavailable,
        mutedRow,
        cellEdited
    };
    Kind kind = none;
    int row = -1;      // PatternRow
    int column = -1;   // 0..15 on the page
    int step = -1;     // column + 16 x page
    int newCount = 0;
};
// The first cell (row 0..8, then column 0..15) containing the press decides.
GridClick gridClick (const std::array<std::array<juce::Rectangle<float>, 16>, 9>& cells, juce::Point<float> press,
                     bool rightButton, const PatternGrid& grid, int page, const std::array<bool, 9>& mutes,
                     const std::function<bool (int row)>& isAvailable);

//==========================================================================
// Waveform area
struct WaveformPressInput
{
    juce::Point<float> press;
    juce::Rectangle<int> waveform, beatStrip, timeStrip;
    int viewState = 0;
    int activeTab = 0;
    double visibleStart = 0.0, visibleEnd = 10.0;
    double trackLength = 0.0;
    double trimStart = 0.0, trimEnd = 0.0;
    double playhead = 0.0;
    std::vector<double> activeBeats;   // the beat list in use
};

struct WaveformPress
{
    enum Kind
    {
        none,
        gridGrab,
        trimStart,
        trimEnd,
        scrub,
        seek
    };
    Kind kind = none;
    double beatTime = 0.0;   // grid grab: the grabbed beat
    double time = 0.0;       // the time under the press (seek: clamped to the selection)
};
WaveformPress waveformPress (const WaveformPressInput&);

struct WaveformHover
{
    bool trimStart = false, trimEnd = false;
    bool resizeCursor = false;
    bool overArea = false;
};
WaveformHover waveformHover (const WaveformPressInput&);

// Dynamic mode: the drag delta snaps to the nearest Kick or Snare hit within 0.05 s of
// grabbed beat + delta, else to the nearest raw peak within that distance.
double snapGridDelta (double grabbedBeat, double delta, const std::vector<double>& kickAndSnare,
                      const std::vector<double>& rawPeaks);
// The grid offset after a grid drag that put the grabbed beat at a: the shift modulo whole bars.
double gridOffsetAfterDrag (double a, double baseGridBpm, double tempoBoxBpm, double anchorTime,
                            double firstAnalysisBeat);

//==========================================================================
// Keys (letters case-insensitive; Ctrl is the command modifier)
enum class KeyAction
{
    none,
    space,
    escape,
    help,
    undo,
    redo,
    open,
    newSession,
    save,
    revealLibrary,
    refreshLibrary
};
KeyAction keyAction (const juce::KeyPress& key);

// The how-to page that F1 opens (the site's address is a setting of the build).
juce::String howToUseAddress();

// Which button Space presses.
enum class SpaceTarget
{
    playButton,
    patternPlayButton
};
SpaceTarget spaceTarget (bool isPlaying, bool patternPlayLit, int activeTab, bool activeIsPattern);

// Which button becomes the active play button after a press at p (nullopt: unchanged).
struct PlayAreas
{
    juce::Rectangle<int> gridArea, waveform, timeStrip, overviewStrip, beatStrip, patternPanel, padsArea;
};
std::optional<SpaceTarget> activePlayButtonAfterPress (int activeTab, juce::Point<int> p, const PlayAreas& areas);

// The wheel zooms the waveform only off the drum editor tab, inside the waveform area
// and with audio loaded.
bool wheelZoomsWaveform (int activeTab, juce::Point<int> p, juce::Rectangle<int> waveform, double trackLength);
}
