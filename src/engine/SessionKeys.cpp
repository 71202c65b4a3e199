/*
 * Turns the editor's session into JSON text and back. Saving goes through toJson, which picks the
 * root object and lets addTo write the keys; restoring goes through parse and then fromVar, which
 * lays the values over the current session. The helpers at the top check the type of saved values,
 * so a wrong type gives an empty text or the fallback instead of a converted value.
 */
#include "engine/SessionKeys.h"
#include "core/SafeJson.h"
#include "core/JsonValues.h"
#include <cmath>

namespace
{
// Always gives exactly count entries: a shorter list is padded with empty strings and a longer one
// is cut, so an entry's index keeps its meaning.
juce::var strings (const juce::StringArray& values, int count)
{
    juce::Array<juce::var> a;
    for (int i = 0; i < count; ++i)
        a.add (i < values.size() ? values[i] : juce::String());
    return a;
}

// Text only from a string: a number, an object or an array where text belongs is no text.
juce::String textOf (const juce::var& v)
{
    return v.isString() ? v.toString() : juce::String();
}

// A path only from a string holding an absolute path: anything else would name a file
// relative to wherever the host runs.
juce::String pathOf (const juce::var& v)
{
    const auto text = textOf (v);
    return juce::File::isAbsolutePath (text) ? text : juce::String();
}

// A finite number only from a number: text, objects, infinities and NaN keep the fallback.
double numberOf (const juce::var& v, double fallback)
{
    // A bool is not accepted as a number either.
    if (! (v.isInt() || v.isInt64() || v.isDouble()))
        return fallback;
    const auto d = (double) v;
    return std::isfinite (d) ? d : fallback;
}

// The saved stem and channel paths are kept as the session wrote them; only text counts.
juce::StringArray readStrings (const juce::var& v, const juce::StringArray& fallback)
{
    if (! v.isArray())
        return fallback;
    juce::StringArray result;
    // An entry that is not text becomes an empty string rather than being dropped, so the entries
    // after it keep their index. The length is not adjusted here; addTo does that on the next
    // save.
    for (const auto& s : *v.getArray())
        result.add (textOf (s));
    return result;
}
}

void SessionKeys::addTo (juce::var& root) const
{
    auto* o = root.getDynamicObject();
    jassert (o != nullptr);
    if (o == nullptr)
        return;
    o->setProperty ("app_state", appState);
    o->setProperty ("active_tab", activeTab);
    o->setProperty ("active_sub_tab", activeSubTab);
    o->setProperty ("project_folder", projectFolder);
    o->setProperty ("loaded_file_path", loadedFilePath);
    o->setProperty ("selected_audio_type", selectedAudioType);
    o->setProperty ("active_song_name", activeSongName);
    o->setProperty ("has_unsaved_edits", hasUnsavedEdits);
    o->setProperty ("visible_start", visibleStart);
    o->setProperty ("visible_end", visibleEnd);
    o->setProperty ("trim_start_top", trimStart);
    o->setProperty ("trim_end_top", trimEnd);
    o->setProperty ("playhead_pos", playheadPos);
    o->setProperty ("repeat_on", repeatOn);
    o->setProperty ("metronome_vol_top", metronomeVol);
    o->setProperty ("summary_instrument", summaryInstrument);
    o->setProperty ("sample_extractor_mode", sampleExtractorMode);
    o->setProperty ("sample_extractor_peak_idx", sampleExtractorPeakIdx);
    o->setProperty ("stem_paths", strings (stemPaths, 4));
    o->setProperty ("drum_paths", strings (drumPaths, 9));
}

juce::String SessionKeys::toJson (const juce::var& userEdits) const
{
    juce::var root;
    // The var shares the object with userEdits rather than copying it, so addTo also writes the
    // session keys into the caller's object. Outside the results view, or when userEdits holds no
    // object, a fresh one is used.
    if (appState == resultsView && userEdits.getDynamicObject() != nullptr)
        root = userEdits;
    else
        root = juce::var (new juce::DynamicObject());
    addTo (root);
    return juce::JSON::toString (root, false, 15);
}

juce::var SessionKeys::parse (const juce::String& text)
{
    if (text.isEmpty())
        return {};
    auto root = SafeJson::parse (text);
    // Valid JSON that is an array or a plain value is turned into void too, as callers need an
    // object.
    return root.getDynamicObject() != nullptr ? root : juce::var();
}

SessionKeys SessionKeys::fromVar (const juce::var& root, const SessionKeys& current)
{
    using JsonValues::find;
    using JsonValues::toInt;
    // Starting from a copy means a key that is skipped below leaves the current value in place.
    SessionKeys s = current;

    const auto* app = find (root, "app_state");
    // Unlike the tabs, this value is not clamped.
    s.appState = app != nullptr ? toInt (*app) : 0;
    if (auto* v = find (root, "active_tab"))
        s.activeTab = juce::jlimit (0, 2, toInt (*v));
    if (auto* v = find (root, "active_sub_tab"))
        s.activeSubTab = juce::jlimit (0, 1, toInt (*v));
    // A key that is present but holds no absolute path clears the current folder; only a missing
    // key keeps it.
    if (auto* v = find (root, "project_folder"))
        s.projectFolder = pathOf (*v);
    if (auto* v = find (root, "loaded_file_path"))
        s.loadedFilePath = pathOf (*v);
    if (auto* v = find (root, "selected_audio_type"))
        s.selectedAudioType = textOf (*v);
    if (auto* v = find (root, "active_song_name"))
        s.activeSongName = textOf (*v);
    const auto* unsaved = find (root, "has_unsaved_edits");
    s.hasUnsavedEdits = unsaved != nullptr && (bool) *unsaved;

    const auto* vs = find (root, "visible_start");
    const auto* ve = find (root, "visible_end");
    // Start and end are taken as a pair or not at all: a saved 5 to 5 leaves both current values.
    // A value that is not a number counts as 0.0.
    if (vs != nullptr && ve != nullptr && numberOf (*ve, 0.0) > numberOf (*vs, 0.0))
    {
        s.visibleStart = numberOf (*vs, 0.0);
        s.visibleEnd = numberOf (*ve, 0.0);
    }
    if (auto* v = find (root, "trim_start_top"))
        s.trimStart = numberOf (*v, s.trimStart);
    // Must come after the trim start, because the end is compared with the start just read. With a
    // saved start of 3 and end of 2, the start becomes 3 and the end keeps its current value. A
    // value that is not a number falls back to the start itself and so fails the test.
    if (auto* v = find (root, "trim_end_top"); v != nullptr && numberOf (*v, s.trimStart) > s.trimStart)
        s.trimEnd = numberOf (*v, s.trimEnd);
    if (auto* v = find (root, "playhead_pos"))
        s.playheadPos = numberOf (*v, s.playheadPos);
    if (auto* v = find (root, "repeat_on"))
        s.repeatOn = (bool) *v;
    if (auto* v = find (root, "metronome_vol_top"))
        s.metronomeVol = numberOf (*v, s.metronomeVol);
    if (auto* v = find (root, "summary_instrument"); v != nullptr && textOf (*v).isNotEmpty())
        s.summaryInstrument = textOf (*v);
    if (auto* v = find (root, "sample_extractor_mode"))
        s.sampleExtractorMode = juce::jlimit (0, 1, toInt (*v));
    // There is no upper limit here, since the number of peaks is not known at this point.
    if (auto* v = find (root, "sample_extractor_peak_idx"))
        s.sampleExtractorPeakIdx = juce::jmax (0, toInt (*v));
    if (auto* v = find (root, "stem_paths"))
        s.stemPaths = readStrings (*v, s.stemPaths);
    if (auto* v = find (root, "drum_paths"))
        s.drumPaths = readStrings (*v, s.drumPaths);
    return s;
}
