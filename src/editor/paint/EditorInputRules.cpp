/*
 * Decides what file drops, grid and waveform presses, wheel moves and keys mean in the editor. The
 * functions return a verdict and leave acting on it to the caller; they keep no state beyond a
 * constant extension list, though some check or open files on disk. waveformPress and
 * waveformHover take the same input and share the helpers for strips, positions and beats, so that
 * the cursor and the press follow the same geometry. For a grid drag, snapGridDelta adjusts the
 * movement and gridOffsetAfterDrag turns a time into an offset.
 */
#include "EditorInputRules.h"
#include "core/AudioFileHelpers.h"
#include "cloud/PrivateTempFolders.h"
#include "editor/timeline/WaveformGeometry.h"
#include <cmath>

#ifndef ZORVEL_WEBSITE_URL
// A build can define its own value. howToUseAddress appends a path that starts with a slash, so
// the value should not end with one.
#define ZORVEL_WEBSITE_URL "https://zorvel.example"
#endif

namespace EditorInputRules
{
// Applying a state changes controls too; the second condition keeps those changes from counting as
// the user's edits.
bool marksUnsavedEdits (int viewState, bool isApplyingState)
{
    return viewState == 4 && ! isApplyingState;
}

bool isInterestedInFileDrag (int viewState)
{
    return viewState <= 2;
}

// Looks at the first file alone and ignores the rest. A folder fails existsAsFile. The extension
// is not tested here, so a file of an unsupported type still passes.
bool acceptsDrop (int viewState, const juce::StringArray& files)
{
    if (files.isEmpty() || viewState == 3 || viewState == 4)
        return false;
    return juce::File (files[0]).existsAsFile();
}

// Built once and returned by reference. Entries must be lower case and keep their dot, because
// isChooserExtensionAccepted lowers the file's extension before looking it up.
const juce::StringArray& chooserExtensions()
{
    static const juce::StringArray list{ ".wav", ".mp3", ".aiff", ".aif", ".flac", ".m4a", ".ogg", ".aac", ".wma" };
    return list;
}

// "song.MP3" is looked up as ".mp3" and accepted; a file without an extension is refused.
bool isChooserExtensionAccepted (const juce::File& file)
{
    return chooserExtensions().contains (file.getFileExtension().toLowerCase());
}

juce::String unsupportedAudioTitle()
{
    return "Unsupported Audio File";
}

juce::String unsupportedAudioMessage (const juce::File& file)
{
    return "Could not read \"" + file.getFileName()
        + "\". Please select a valid audio file (WAV, MP3, AIFF, FLAC, M4A, OGG, AAC).";
}

juce::String unsupportedTypeTitle()
{
    return "Unsupported File Type";
}
juce::String unsupportedTypeMessage()
{
    return "Please select a valid audio file (WAV, MP3, AIFF, FLAC, M4A, OGG, AAC).";
}

// Opens the file to see whether it can really be read, whatever its extension says. The sample
// rate test is written as a negation so that NaN fails as well. For example, 441000 samples at
// 44100 per second give 10.0 seconds.
std::optional<double> readableDuration (juce::AudioFormatManager& formats, const juce::File& file)
{
    if (! file.existsAsFile())
        return std::nullopt;
    std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formats, file));
    if (reader == nullptr || ! (reader->sampleRate > 0.0) || reader->lengthInSamples < 1)
        return std::nullopt;
    return (double) reader->lengthInSamples / reader->sampleRate;
}

// The order decides the answer: an unsupported file is reported even in state 3, where a supported
// one is ignored. In state 4 a supported file asks for a reset before the drop.
ChosenFile chosenFileAction (const juce::File& file, int viewState)
{
    if (! file.existsAsFile())
        return ChosenFile::ignore;
    if (! isChooserExtensionAccepted (file))
        return ChosenFile::unsupportedType;
    if (viewState == 3)
        return ChosenFile::ignore;
    return viewState == 4 ? ChosenFile::resetThenDrop : ChosenFile::drop;
}

// A file outside the program's own cache must survive the upload, so the answer rests wholly on
// isOwnCacheFile.
bool shouldDeleteUploadFile (const juce::File& file)
{
    return PrivateTempFolders::isOwnCacheFile (file);
}

//==============================================================================
int nextCellCount (int current, bool rightButton)
{
    if (rightButton)
        return 0;
    if (current <= 0)
        return 1;
    // Left presses cycle 1, 2, 3, 4 and back to 1. They never return to 0; clearing a cell takes
    // the right button.
    return current >= 4 ? 1 : current + 1;
}

// Finds the cell under the press and says what the press would do, without changing the grid. Row,
// column and step are filled in for refused presses too, so the caller can tell which cell was
// meant. A press outside the cells returns a default GridClick.
GridClick gridClick (const std::array<std::array<juce::Rectangle<float>, 16>, 9>& cells, juce::Point<float> press,
                     bool rightButton, const PatternGrid& grid, int page, const std::array<bool, 9>& mutes,
                     const std::function<bool (int)>& isAvailable)
{
    for (int r = 0; r < 9; ++r)
    {
        for (int c = 0; c < 16; ++c)
        {
            if (! cells[(size_t) r][(size_t) c].contains (press))
                continue;
            GridClick click;
            click.row = r;
            click.column = c;
            // Steps count across pages of 16: column 5 on page 2 is step 37.
            click.step = c + 16 * page;
            // Row 8 is answered first, so isAvailable is never asked about it. An unavailable
            // instrument takes precedence over a muted row, and an empty isAvailable counts as
            // available.
            if (r == 8)
                click.kind = GridClick::shakerUnavailable;
            else if (isAvailable && ! isAvailable (r))
                click.kind = GridClick::instrumentUnavailable;
            else if (mutes[(size_t) r])
                click.kind = GridClick::mutedRow;
            else
            {
                click.kind = GridClick::cellEdited;
                click.newCount = nextCellCount (grid.get (r, click.step), rightButton);
            }
            return click;
        }
    }
    return {};
}

//==============================================================================
namespace
{
    // The strips are integer rectangles, so the press loses its fraction first: 99.7 is tested as
    // 99.
    bool inAnyStrip (const WaveformPressInput& in)
    {
        const auto p = in.press.toInt();
        return in.waveform.contains (p) || in.beatStrip.contains (p) || in.timeStrip.contains (p);
    }

    double xOf (const WaveformPressInput& in, double t)
    {
        return WaveformGeometry::timeToX (t, in.visibleStart, in.visibleEnd - in.visibleStart, in.waveform.getX(),
                                          in.waveform.getWidth());
    }

    // Beats can be grabbed on tab 0 alone, while less than 20 seconds are visible, and from the
    // beat strip or the part of the press range above 30 pixels below the waveform's top. The
    // first beat in list order within 12 pixels is returned, without looking for a nearer one.
    std::optional<double> grabbableBeat (const WaveformPressInput& in)
    {
        const double span = in.visibleEnd - in.visibleStart;
        if (in.activeTab != 0 || ! (span < 20.0))
            return std::nullopt;
        const bool nearTop =
            in.beatStrip.contains (in.press.toInt()) || in.press.y < (float) in.waveform.getY() + 30.0f;
        if (! nearTop)
            return std::nullopt;
        for (auto beat : in.activeBeats)
            if (beat >= in.visibleStart && beat <= in.visibleEnd && std::abs (xOf (in, beat) - in.press.x) < 12.0)
                return beat;
        return std::nullopt;
    }

    // Besides the tab and strip tests, this guards the time and position conversions against a
    // zero width or an almost empty visible range.
    bool usable (const WaveformPressInput& in)
    {
        return in.activeTab != 1 && inAnyStrip (in) && in.trackLength > 0.0 && in.waveform.getWidth() > 0
            && in.visibleEnd - in.visibleStart > 0.000001;
    }
}

// Where targets overlap, the order of the tests settles it: a beat first, then a trim handle
// (states 1 and 2), then the playhead, and a plain seek last. An unusable input returns a default
// WaveformPress.
WaveformPress waveformPress (const WaveformPressInput& in)
{
    if (! usable (in))
        return {};
    const double span = in.visibleEnd - in.visibleStart;
    WaveformPress result;
    result.time =
        WaveformGeometry::xToTime (in.press.x, in.visibleStart, span, in.waveform.getX(), in.waveform.getWidth());

    if (const auto beat = grabbableBeat (in))
    {
        result.kind = WaveformPress::gridGrab;
        result.beatTime = *beat;
        return result;
    }
    if (in.viewState == 1 || in.viewState == 2)
    {
        const auto handle =
            WaveformGeometry::pickTrimHandle (in.press.x, xOf (in, in.trimStart), xOf (in, in.trimEnd), 15.0);
        if (handle != WaveformGeometry::TrimHandle::none)
        {
            result.kind =
                handle == WaveformGeometry::TrimHandle::start ? WaveformPress::trimStart : WaveformPress::trimEnd;
            return result;
        }
    }
    if (std::abs (in.press.x - xOf (in, in.playhead)) <= 15.0)
    {
        result.kind = WaveformPress::scrub;
        return result;
    }
    result.kind = WaveformPress::seek;
    // A seek stays within the trimmed part: with a trim of 2 to 8, a press at 9.5 seeks to 8. jmax
    // keeps the upper limit from falling below the lower one, which jlimit requires.
    result.time = juce::jlimit (in.trimStart, juce::jmax (in.trimStart, in.trimEnd), result.time);
    return result;
}

WaveformHover waveformHover (const WaveformPressInput& in)
{
    WaveformHover h;
    if (in.activeTab == 1 || ! inAnyStrip (in) || in.trackLength <= 0.0 || in.waveform.getWidth() <= 0)
        return h;
    // Set before the range test, so the pointer still counts as over the area when the visible
    // range is too short to place handles.
    h.overArea = true;
    if (! (in.visibleEnd - in.visibleStart > 0.000001))
        return h;
    if (in.viewState == 1 || in.viewState == 2)
    {
        const auto handle =
            WaveformGeometry::pickTrimHandle (in.press.x, xOf (in, in.trimStart), xOf (in, in.trimEnd), 14.0);
        h.trimStart = handle == WaveformGeometry::TrimHandle::start;
        h.trimEnd = handle == WaveformGeometry::TrimHandle::end;
    }
    h.resizeCursor = grabbableBeat (in).has_value() || h.trimStart || h.trimEnd
        || std::abs (in.press.x - xOf (in, in.playhead)) <= 15.0;
    return h;
}

// Pulls the dragged beat onto a nearby hit. With a beat at 10.0 and a delta of 0.22 the target is
// 10.22; a kick at 10.25 is within 0.05, so the result is 0.25. The raw peaks are consulted just
// when the first list has no match, even if a peak lies closer. Without a match in either list the
// delta comes back unchanged.
double snapGridDelta (double grabbedBeat, double delta, const std::vector<double>& kickAndSnare,
                      const std::vector<double>& rawPeaks)
{
    const double target = grabbedBeat + delta;
    for (const auto* list : { &kickAndSnare, &rawPeaks })
    {
        double best = 0.0, bestDistance = 0.05;
        bool found = false;
        for (auto t : *list)
        {
            const double d = std::abs (t - target);
            if (d <= bestDistance)
            {
                best = t;
                bestDistance = d;
                found = true;
            }
        }
        if (found)
            return best - grabbedBeat;
    }
    return delta;
}

// Gives the distance from the anchor after whole bars are removed, at most half a bar either way.
// At 120 BPM a bar lasts 2.0 seconds; with the anchor at 0.5 and a = 7.0, 6.5 / 2 rounds to 3
// bars, leaving 7.0 - 6.0 - 0.5 = 0.5. A base tempo of zero or less falls back to the tempo box, a
// negative anchor to the first analysis beat, and without any positive tempo the offset is 0.
double gridOffsetAfterDrag (double a, double baseGridBpm, double tempoBoxBpm, double anchorTime,
                            double firstAnalysisBeat)
{
    const double b = baseGridBpm > 0.0 ? baseGridBpm : tempoBoxBpm;
    const double anchor0 = anchorTime >= 0.0 ? anchorTime : firstAnalysisBeat;
    if (! (b > 0.0))
        return 0.0;
    // A bar is counted as four beats here, whatever the time signature.
    const double bar = 4.0 * 60.0 / b;
    const double c = std::round ((a - anchor0) / bar);
    return a - c * bar - anchor0;
}

//==============================================================================
KeyAction keyAction (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    // Space with the command modifier gets past this test and ends as none in the switch. Escape
    // and F1 work with any modifiers, so they are tested before the command check.
    if (code == juce::KeyPress::spaceKey && ! mods.isCommandDown())
        return KeyAction::space;
    if (code == juce::KeyPress::escapeKey)
        return KeyAction::escape;
    if (code == juce::KeyPress::F1Key)
        return KeyAction::help;
    if (! mods.isCommandDown())
        return KeyAction::none;

    // With the command modifier held, the typed character may be a control code, so the key code
    // is preferred while it is in the ASCII range. Upper-casing lets one case label serve both
    // letter forms.
    const auto letter =
        juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) (code < 128 ? code : key.getTextCharacter()));
    switch (letter)
    {
        case 'Z': return mods.isShiftDown() ? KeyAction::redo : KeyAction::undo;
        case 'O': return KeyAction::open;
        case 'N': return KeyAction::newSession;
        case 'S': return KeyAction::save;
        case 'L': return KeyAction::revealLibrary;
        case 'R': return KeyAction::refreshLibrary;
        default: return KeyAction::none;
    }
}

juce::String howToUseAddress()
{
    return juce::String (ZORVEL_WEBSITE_URL) + "/how-to-use";
}

// Whatever is already running gets the key first, so space reaches the button that started it. The
// tab and the last active area matter just when nothing plays.
SpaceTarget spaceTarget (bool isPlaying, bool patternPlayLit, int activeTab, bool activeIsPattern)
{
    if (isPlaying)
        return SpaceTarget::playButton;
    if (patternPlayLit)
        return SpaceTarget::patternPlayButton;
    if (activeTab == 0 && activeIsPattern)
        return SpaceTarget::patternPlayButton;
    return SpaceTarget::playButton;
}

// An empty result means the press fell outside the listed areas and says nothing about either
// button. gridArea is tested first, so it wins wherever it overlaps patternPanel.
std::optional<SpaceTarget> activePlayButtonAfterPress (int activeTab, juce::Point<int> p, const PlayAreas& a)
{
    if (activeTab != 0)
        return SpaceTarget::playButton;
    if (a.gridArea.contains (p))
        return SpaceTarget::patternPlayButton;
    for (const auto& r : { a.waveform, a.timeStrip, a.overviewStrip, a.beatStrip, a.patternPanel, a.padsArea })
        if (r.contains (p))
            return SpaceTarget::playButton;
    return std::nullopt;
}

// Tab 1 never zooms, and neither does an editor without a track, where there is no length to zoom
// into.
bool wheelZoomsWaveform (int activeTab, juce::Point<int> p, juce::Rectangle<int> waveform, double trackLength)
{
    return activeTab != 1 && waveform.contains (p) && trackLength > 0.0;
}
}
