#include "engine/SessionKeys.h"
#include "core/SafeJson.h"
#include "core/JsonValues.h"

namespace
{
juce::var strings (const juce::StringArray& values, int count)
{
    juce::Array<juce::var> a;
    for (int i = 0; i < count; ++i)
        a.add (i < values.size() ? values[i] : juce::String());
    return a;
}

juce::StringArray readStrings (const juce::var& v, const juce::StringArray& fallback)
{
    if (! v.isArray())
        return fallback;
    juce::StringArray result;
    for (const auto& s : *v.getArray())
        result.add (s.toString());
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
    return root.getDynamicObject() != nullptr ? root : juce::var();
}

SessionKeys SessionKeys::fromVar (const juce::var& root, const SessionKeys& current)
{
    using JsonValues::find;
    using JsonValues::toInt;
    SessionKeys s = current;

    const auto* app = find (root, "app_state");
    s.appState = app != nullptr ? toInt (*app) : 0;
    if (auto* v = find (root, "active_tab"))       s.activeTab = juce::jlimit (0, 2, toInt (*v));
    if (auto* v = find (root, "active_sub_tab"))   s.activeSubTab = juce::jlimit (0, 1, toInt (*v));
    if (auto* v = find (root, "project_folder"))   s.projectFolder = v->toString();
    if (auto* v = find (root, "loaded_file_path")) s.loadedFilePath = v->toString();
    if (auto* v = find (root, "selected_audio_type")) s.selectedAudioType = v->toString();
    if (auto* v = find (root, "active_song_name")) s.activeSongName = v->toString();
    const auto* unsaved = find (root, "has_unsaved_edits");
    s.hasUnsavedEdits = unsaved != nullptr && (bool) *unsaved;

    const auto* vs = find (root, "visible_start");
    const auto* ve = find (root, "visible_end");
    if (vs != nullptr && ve != nullptr && (double) *ve > (double) *vs)
    {
        s.visibleStart = (double) *vs;
        s.visibleEnd = (double) *ve;
    }
    if (auto* v = find (root, "trim_start_top")) s.trimStart = (double) *v;
    if (auto* v = find (root, "trim_end_top"); v != nullptr && (double) *v > s.trimStart)
        s.trimEnd = (double) *v;
    if (auto* v = find (root, "playhead_pos"))      s.playheadPos = (double) *v;
    if (auto* v = find (root, "repeat_on"))         s.repeatOn = (bool) *v;
    if (auto* v = find (root, "metronome_vol_top")) s.metronomeVol = (double) *v;
    if (auto* v = find (root, "summary_instrument"); v != nullptr && v->toString().isNotEmpty())
        s.summaryInstrument = v->toString();
    if (auto* v = find (root, "sample_extractor_mode"))     s.sampleExtractorMode = juce::jlimit (0, 1, toInt (*v));
    if (auto* v = find (root, "sample_extractor_peak_idx")) s.sampleExtractorPeakIdx = juce::jmax (0, toInt (*v));
    if (auto* v = find (root, "stem_paths")) s.stemPaths = readStrings (*v, s.stemPaths);
    if (auto* v = find (root, "drum_paths")) s.drumPaths = readStrings (*v, s.drumPaths);
    return s;
}
