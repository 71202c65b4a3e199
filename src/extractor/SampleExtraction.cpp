/*
 * Turns a track's decoded drum channels and hit lists into up to four sample versions per
 * instrument. Hit times are classified first, the survivors become feature candidates, and the
 * candidates are clustered into groups ranked by size. Slot 0 then holds one real hit cut from the
 * largest group, and slots 1 to 3 hold reconstructions of the three largest groups. A second path
 * serves re-analysis: detectSampleChanges compares thresholds and accepted notes with the last
 * run, reanalysisPrompt words the question, and reanalyseSamples rebuilds the reconstructions. No
 * state lives here, so callers carry the last thresholds and note counts between runs.
 */
#include "extractor/SampleExtraction.h"
#include "extractor/ClassifiedHit.h"
#include "extractor/HitClustering.h"
#include "extractor/VersionSynthesis.h"
#include "core/AudioFileHelpers.h"
#include <algorithm>
#include <cmath>

namespace SampleExtraction
{
namespace
{
    juce::String nameOf (DrumChannel c)
    {
        return InstrumentTable::info (c).displayName;
    }

    const std::vector<double>& hitsOf (const TrackSampleInput& track, DrumChannel c)
    {
        return track.channel (c).hitTimes;
    }

    // The Kick, Snare and Toms hit lists go along whatever channel is classified. The last
    // argument is the channel length in seconds, so sr must not be zero; the callers here pass a
    // rate from effectiveSampleRate.
    std::vector<ClassifiedHit> classifyChannel (DrumChannel channel, const TrackSampleInput& track,
                                                const std::vector<double>& times, float sensitivity, double sr)
    {
        const auto& ch = track.channel (channel);
        return classifyDrumHits (nameOf (channel), times, hitsOf (track, DrumChannel::Kick),
                                 hitsOf (track, DrumChannel::Snare), hitsOf (track, DrumChannel::Toms), sensitivity,
                                 ch.onsetEnvelope, (double) ch.numSamples() / sr);
    }

    // Truncates toward zero, so 0.5 s at 44100 Hz gives 22050. Converting an out-of-range double
    // to an integer is undefined, so large values are clamped first. Infinity becomes a huge index
    // of the same sign, and NaN fails x > 0 and becomes a huge negative one. Both stay small
    // enough for a window length to be added without overflow.
    long long sampleIndex (double seconds, double sr)
    {
        const double x = seconds * sr;
        if (! std::isfinite (x))
            return x > 0 ? (1LL << 50) : -(1LL << 50);
        return (long long) std::trunc (juce::jlimit (-1.0e15, 1.0e15, x));
    }

    // Each slot exists from the start as a zero-length buffer, so a slot that is never filled
    // reads as empty and indices keep their meaning.
    std::vector<juce::AudioBuffer<float>> emptyVersions()
    {
        return std::vector<juce::AudioBuffer<float>> ((size_t) SampleMaps::numVersions);
    }

    juce::String percent (float share)
    {
        return juce::String (juce::roundToInt (100.0f * share));
    }
}

double effectiveSampleRate (double engineRate) noexcept
{
    // NaN fails the first comparison, and infinity fails the second, so both fall back to the
    // default just as zero and negative rates do.
    return engineRate > 0.0 && std::isfinite (engineRate) ? engineRate : defaultSampleRate;
}

CaptureWindow captureWindowFor (const juce::String& name)
{
    // The extraction's own name tests (a snap takes the snare's window, only a whole "O HAT"
    // is an open hat); the windows are the instruments' extraction windows.
    const auto upper = name.toUpperCase();
    const auto windowOf = [] (DrumChannel c)
    {
        const auto& w = InstrumentTable::info (c).extractionWindow;
        return CaptureWindow{ w.preMs, w.postMs };
    };
    // The first match wins, so the order matters: "OPEN HAT" also contains "HAT" and would take
    // the Hi-Hats window if that test came before the open hat one.
    if (upper.contains ("KICK"))
        return windowOf (DrumChannel::Kick);
    if (upper.contains ("SNARE") || upper.contains ("SNAP"))
        return windowOf (DrumChannel::Snare);
    if (upper.contains ("CLAP"))
        return windowOf (DrumChannel::Clap);
    if (upper.contains ("OPEN") || upper == "O HAT")
        return windowOf (DrumChannel::OpenHat);
    if (upper.contains ("HAT"))
        return windowOf (DrumChannel::HiHats);
    if (upper.contains ("TOM"))
        return windowOf (DrumChannel::Toms);
    if (upper.contains ("RIDE"))
        return windowOf (DrumChannel::Ride);
    if (upper.contains ("CRASH"))
        return windowOf (DrumChannel::Crash);
    if (upper.contains ("SHAKER"))
        return windowOf (DrumChannel::Shaker);
    // A name that matches no instrument still gets a usable window, 40 ms before and 200 ms after
    // the hit.
    return { 40.0, 200.0 };
}

float extractionSensitivity (DrumChannel channel) noexcept
{
    return InstrumentTable::info (channel).extractionSensitivity;
}

float channelPeak (const juce::AudioBuffer<float>& buffer)
{
    // JUCE flags a buffer that was cleared and not written since, which lets a known silent buffer
    // skip the scan.
    if (buffer.getNumSamples() <= 0 || buffer.hasBeenCleared())
        return 0.0f;
    float peak = 0.0f;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        peak = std::max (peak, buffer.getMagnitude (ch, 0, buffer.getNumSamples()));
    return peak;
}

std::vector<std::vector<int>> rankGroups (const std::vector<HitCandidate>& candidates)
{
    // The highest group number decides how many lists there are, so a gap in the numbering yields
    // an empty list. Groups 0, 2, 2, -1 give {0}, {}, {1, 2}, which sort to {1, 2}, {0}, {}.
    // Candidates with a negative group belong to no list, and if all are negative the result is
    // empty.
    int groups = 0;
    for (const auto& c : candidates)
        groups = std::max (groups, c.group + 1);

    std::vector<std::vector<int>> members ((size_t) groups);
    for (size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].group >= 0)
            members[(size_t) candidates[i].group].push_back ((int) i);

    std::stable_sort (members.begin(), members.end(),
                      [] (const std::vector<int>& a, const std::vector<int>& b) { return a.size() > b.size(); });
    return members;
}

bool isGroupAudible (const juce::AudioBuffer<float>& audio, const std::vector<int>& members,
                     const std::vector<HitCandidate>& candidates, double sr, CaptureWindow window, float floor)
{
    const long long length = audio.getNumSamples();
    // Window lengths in whole samples: 200 ms at 44100 Hz is 8820.
    const long long pre = (long long) std::trunc (window.preMs / 1000.0 * sr);
    const long long post = (long long) std::trunc (window.postMs / 1000.0 * sr);
    if (audio.hasBeenCleared())
        return false;

    for (int i : members)
    {
        // Indices that do not fit the candidate list are skipped, so members and candidates should
        // come from the same clustering.
        if (i < 0 || i >= (int) candidates.size())
            continue;
        // Clamping both ends to the buffer shortens windows at the track's edges and makes the int
        // casts below fit. With 40 ms before and 200 ms after at 44100 Hz, a hit at 0.01 s (sample
        // 441) covers samples 0 to 9261. A hit beyond either end, or one with a NaN time, ends up
        // with an empty window and is skipped.
        const long long at = sampleIndex (candidates[(size_t) i].time, sr);
        const long long start = juce::jlimit (0LL, length, at - pre);
        const long long end = juce::jlimit (0LL, length, at + post);
        if (end <= start)
            continue;
        float peak = 0.0f;
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            peak = std::max (peak, audio.getMagnitude (ch, (int) start, (int) (end - start)));
        // One loud enough member settles it for the group, so the rest need not be scanned.
        if (peak >= floor)
            return true;
    }
    return false;
}

void fillReconstructionSlots (std::vector<juce::AudioBuffer<float>>& versions, const juce::AudioBuffer<float>& audio,
                              const std::vector<HitCandidate>& candidates, double sr, CaptureWindow window, float floor,
                              bool withEdgeFades)
{
    // The writes below reach index 3, so a shorter vector is grown first; the slots it already has
    // keep their content.
    if (versions.size() < (size_t) SampleMaps::numVersions)
        versions.resize ((size_t) SampleMaps::numVersions);

    const auto ranking = rankGroups (candidates);
    // The three groups are chosen by size before audibility is tested. A silent group therefore
    // keeps its place in the ranking, and a fourth group does not move up to replace it.
    const size_t slots = std::min<size_t> (3, ranking.size());
    for (size_t r = 0; r < slots; ++r)
    {
        if (! isGroupAudible (audio, ranking[r], candidates, sr, window, floor))
            continue;
        auto built = reconstructGroupSample (audio, ranking[r], candidates, sr, window.preMs, window.postMs);
        if (built.getNumSamples() <= 0)
            continue;
        if (withEdgeFades)
            applyEdgeFades (built, sr);
        // Rank 0 goes to slot 1, because slot 0 belongs to the real hit.
        versions[r + 1] = std::move (built);
    }
}

// Each early return hands back a result with extracted still false, and extracted is set only once
// V1 has proved loud enough. An instrument thus gets either a V1 with its reconstructions or
// nothing.
InstrumentVersions extractInstrumentVersions (DrumChannel channel, const TrackSampleInput& track)
{
    InstrumentVersions result;
    const auto name = nameOf (channel);
    const auto& ch = track.channel (channel);
    const double sr = effectiveSampleRate (track.sampleRate);
    const float floor = silenceFloorForDrum (name);

    // The length test has to come first, since the next operand dereferences the audio pointer.
    if (ch.numSamples() <= 0 || channelPeak (*ch.audio) < floor || ch.hitTimes.empty())
        return result;

    std::vector<double> kept;
    // Overlapped hits are dropped here as well as rejected ones; reanalyseSamples drops only the
    // rejected ones.
    for (const auto& hit : classifyChannel (channel, track, ch.hitTimes, extractionSensitivity (channel), sr))
        if (! hit.isRejected() && ! hit.overlapped)
            kept.push_back (hit.time);
    if (kept.empty())
        return result;

    const auto window = captureWindowFor (name);
    auto candidates = extractHitFeatures (*ch.audio, kept, sr, window.preMs);
    clusterHits (candidates);
    const auto ranking = rankGroups (candidates);
    // Also protects the front() call below from an empty ranking, which occurs when no candidate
    // belongs to a group.
    if (ranking.empty() || ranking.front().empty())
        return result;

    double v1Time = 0.0;
    auto v1 = pickRepresentativeHit (*ch.audio, ranking.front(), candidates, sr, window.preMs, window.postMs, v1Time);
    applyEdgeFades (v1, sr);
    // The level is judged after the fades, on the sample as it will be stored, because fading can
    // lower a peak near the edge.
    if (channelPeak (v1) < floor)
        return result;

    result.extracted = true;
    // The copy must be made before v1 is moved into slot 0, otherwise best would take a moved-from
    // buffer.
    result.best = v1;
    result.v1Time = v1Time;
    result.versions = emptyVersions();
    result.versions[0] = std::move (v1);
    fillReconstructionSlots (result.versions, *ch.audio, candidates, sr, window, floor, true);
    return result;
}

SampleMaps extractAllSamples (const TrackSampleInput& track)
{
    SampleMaps maps;
    for (int i = 0; i < kNumDrumChannels; ++i)
    {
        const auto channel = InstrumentTable::channelAt (i);
        if (channel == DrumChannel::Shaker)
            continue;
        auto instrument = extractInstrumentVersions (channel, track);
        // An instrument without a result gets no entry in the maps at all, rather than an empty
        // one.
        if (! instrument.extracted)
            continue;
        const auto name = nameOf (channel);
        maps.setBest (name, instrument.best, instrument.v1Time);
        maps.setVersions (name, instrument.versions);
    }
    return maps;
}

int firstAvailableInstrument (const std::function<bool (const juce::String&)>& isAvailable)
{
    // Calling an empty std::function would throw, so this case is answered before the loop.
    if (! isAvailable)
        return InstrumentTable::index (DrumChannel::Kick);
    for (int i = 0; i < kNumDrumChannels; ++i)
    {
        const auto channel = InstrumentTable::channelAt (i);
        if (channel != DrumChannel::Shaker && isAvailable (nameOf (channel)))
            return i;
    }
    return -1;
}

// Non-finite times are left out because NaN would break the ordering the sort relies on. Notes are
// compared by exact value: hits {1.0, 2.0} with notes {2.0, 0.5} give {0.5, 1.0, 2.0}. A note
// repeated in its own list is added once, while repeats among the hits stay.
std::vector<double> mergeUserNotes (const std::vector<double>& hitTimes, const std::vector<double>& notes)
{
    std::vector<double> merged;
    for (auto t : hitTimes)
        if (std::isfinite (t))
            merged.push_back (t);
    for (auto t : notes)
        if (std::isfinite (t) && std::find (merged.begin(), merged.end(), t) == merged.end())
            merged.push_back (t);
    std::stable_sort (merged.begin(), merged.end());
    return merged;
}

// Notes are classified together with the detected hits, then picked out again by exact time, so
// this relies on the classifier returning times unaltered. A note that coincides with a detected
// hit counts as a user note too.
std::vector<double> acceptedUserNotes (DrumChannel channel, const TrackSampleInput& track, float threshold)
{
    const auto& ch = track.channel (channel);
    const double sr = effectiveSampleRate (track.sampleRate);
    std::vector<double> accepted;
    for (const auto& hit : classifyChannel (channel, track, mergeUserNotes (ch.hitTimes, ch.userNotes), threshold, sr))
        if (! hit.isRejected() && std::find (ch.userNotes.begin(), ch.userNotes.end(), hit.time) != ch.userNotes.end())
            accepted.push_back (hit.time);
    return accepted;
}

SampleChangeReport detectSampleChanges (const TrackSampleInput& track,
                                        const std::array<float, kNumDrumChannels>& thresholds,
                                        const std::array<float, kNumDrumChannels>& lastThresholds,
                                        const std::array<int, kNumDrumChannels>& lastUserNotesCounts)
{
    SampleChangeReport report;
    for (size_t i = 0; i < (size_t) kNumDrumChannels; ++i)
    {
        const auto channel = InstrumentTable::channelAt ((int) i);
        // A channel without audio is never reported as changed, whatever its threshold.
        if (track.channel (channel).numSamples() <= 0)
            continue;

        // The count depends on the current threshold, so moving only the threshold can also change
        // the number of accepted notes.
        const int valid = (int) acceptedUserNotes (channel, track, thresholds[i]).size();
        report.validUserNotes[i] = valid;

        juce::String description;
        // Differences up to half a percentage point are ignored: 0.40 to 0.404 is no change, 0.40
        // to 0.42 reads "40% -> 42%".
        if (std::abs (thresholds[i] - lastThresholds[i]) > 0.005f)
            description << " threshold (" << percent (lastThresholds[i]) << "% -> " << percent (thresholds[i]) << "%)";
        if (valid != lastUserNotesCounts[i])
        {
            // Joins the two parts when both apply, as in " threshold (85% -> 80%) & user notes (2
            // -> 3)".
            if (description.isNotEmpty())
                description << " &";
            description << " user notes (" << lastUserNotesCounts[i] << " -> " << valid << ")";
        }

        if (description.isNotEmpty())
        {
            report.changed[i] = true;
            report.changeList << nameOf (channel) << ":" << description << "\n";
        }
    }
    return report;
}

// A changed channel ends in one of three ways: its entries stay as they are, they are all removed,
// or its versions are replaced. Channels that are unchanged or have no audio keep their samples
// and their recorded values.
void reanalyseSamples (const TrackSampleInput& track, const std::array<float, kNumDrumChannels>& thresholds,
                       const std::array<bool, kNumDrumChannels>& changed,
                       std::array<float, kNumDrumChannels>& lastThresholds,
                       std::array<int, kNumDrumChannels>& lastUserNotesCounts, SampleMaps& samples)
{
    const double sr = effectiveSampleRate (track.sampleRate);
    for (size_t i = 0; i < (size_t) kNumDrumChannels; ++i)
    {
        const auto channel = InstrumentTable::channelAt ((int) i);
        const auto& ch = track.channel (channel);
        if (! changed[i] || ch.numSamples() <= 0)
            continue;

        const auto name = nameOf (channel);
        const auto accepted = acceptedUserNotes (channel, track, thresholds[i]);
        // Recorded before the early exits below, so an instrument that ends up without samples
        // still counts as analysed and is not reported again for the same settings.
        lastThresholds[i] = thresholds[i];
        lastUserNotesCounts[i] = (int) accepted.size();

        // With neither hits nor notes there is nothing to rebuild from, and the existing samples
        // stay.
        if (ch.hitTimes.empty() && accepted.empty())
            continue;

        const float floor = silenceFloorForDrum (name);
        if (channelPeak (*ch.audio) < floor)
        {
            samples.removeAll (name);
            continue;
        }

        // V1 stays as the extraction built it or the user chose it.
        auto versions = emptyVersions();
        const auto existing = samples.versionSamples.find (name);
        if (existing != samples.versionSamples.end() && ! existing->second.empty())
        {
            const auto& v1 = existing->second.front();
            // V1 is copied, since the reference points into the maps still in use. If it is empty
            // or below the floor, its best entry goes too and slot 0 stays empty.
            if (v1.getNumSamples() > 0 && channelPeak (v1) >= floor)
                versions[0] = v1;
            else
                samples.removeBest (name);
        }

        std::vector<double> kept;
        for (const auto& hit :
             classifyChannel (channel, track, mergeUserNotes (ch.hitTimes, accepted), thresholds[i], sr))
            if (! hit.isRejected())
                kept.push_back (hit.time);
        // When no hit survives the threshold, the instrument loses V1 along with its other
        // versions.
        if (kept.empty())
        {
            samples.removeAll (name);
            continue;
        }

        const auto window = captureWindowFor (name);
        auto candidates = extractHitFeatures (*ch.audio, kept, sr, window.preMs);
        clusterHits (candidates);
        // The slots start out empty here, so a group that yields nothing clears the earlier
        // reconstruction instead of keeping it. Unlike in the full extraction, no edge fades are
        // applied.
        fillReconstructionSlots (versions, *ch.audio, candidates, sr, window, floor, false);
        samples.setVersions (name, versions);
    }
}

MessageBoxRequest reanalysisPrompt (const SampleChangeReport& report)
{
    MessageBoxRequest box;
    if (report.anyChanged())
    {
        box.icon = MessageBoxRequest::Icon::warning;
        box.title = "Re-Analyze Samples?";
        // The change list already ends each entry with a line break, so the extra one leaves a
        // blank line before the question.
        box.message = "The following changes were detected:\n\n" + report.changeList + "\nProceed with analysis?";
        box.buttons = { "Yes", "Cancel" };
    }
    else
    {
        box.icon = MessageBoxRequest::Icon::information;
        box.title = "No Changes Detected";
        box.message = "Thresholds and valid user notes have not changed since the last analysis.";
        box.buttons = { "OK" };
    }
    return box;
}
}
