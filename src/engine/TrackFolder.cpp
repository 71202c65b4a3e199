#include "engine/TrackFolder.h"
#include "core/OutsideFile.h"
#include "core/SafeJson.h"
#include "core/AnalysisJson.h"
#include "core/AudioFileHelpers.h"
#include "engine/LocalOnsets.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
juce::String findStemFile (const juce::File& folder, const juce::String& singular, const juce::String& plural)
{
    const juce::String candidates[] = { singular + ".flac", plural + ".flac", singular + ".wav",
                                        singular + ".mp3",  plural + ".wav",  plural + ".mp3" };

    for (const auto& name : candidates)
    {
        const auto file = folder.getChildFile (name);
        if (file.existsAsFile())
            return file.getFullPathName();
    }

    // Files written on another system may differ in case ("Kick.WAV").
    if (! folder.isDirectory())
        return {};

    const auto files = folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no);
    for (const auto& name : candidates)
        for (const auto& file : files)
            if (file.getFileName().equalsIgnoreCase (name))
                return file.getFullPathName();

    return {};
}

namespace TrackFolder
{
namespace
{
    namespace fs = std::filesystem;

    fs::path resolvedPath (const juce::String& path)
    {
        std::error_code error;
        auto resolved = fs::weakly_canonical (fs::path (path.toStdString()), error);
        if (error)
            return fs::path (path.toStdString()).lexically_normal();
        return resolved;
    }

    bool liesInside (const fs::path& candidate, const fs::path& root)
    {
        auto c = candidate.begin();
        for (auto r = root.begin(); r != root.end(); ++r, ++c)
        {
            if (r->empty())   // a trailing separator of the root
                continue;
            if (c == candidate.end() || *c != *r)
                return false;
        }
        return c != candidate.end() && ! c->empty();
    }

    // A subfolder of a folder, found by its exact name first and then ignoring case.
    juce::File findSubfolder (const juce::File& parent, const juce::String& name)
    {
        const auto exact = parent.getChildFile (name);
        if (exact.isDirectory() || ! parent.isDirectory())
            return exact;

        for (const auto& folder :
             parent.findChildFiles (juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::no))
            if (folder.getFileName().equalsIgnoreCase (name))
                return folder;
        return exact;
    }

    juce::String drumChannelPath (const juce::File& drumFolder, const juce::File& libraryRoot, int channel)
    {
        const auto& info = InstrumentTable::info (InstrumentTable::channelAt (channel));
        const auto found = findStemFile (drumFolder, info.fileSingular, info.filePlural);
        if (found.isEmpty())
            return {};

        // A channel file may be a link: it still has to lie inside the library.
        return liesInside (resolvedPath (found), resolvedPath (libraryRoot.getFullPathName())) ? found : juce::String();
    }
}

juce::String resolveLibraryPath (const juce::File& libraryRoot, const juce::String& relativePath)
{
    const auto normalised = relativePath.trim().replaceCharacter ('\\', '/');
    if (normalised.isEmpty() || libraryRoot == juce::File())
        return {};

    // An absolute path or one with a drive letter never names a file of the library.
    if (normalised.startsWithChar ('/') || normalised.startsWithChar ('~')
        || (normalised.length() >= 2 && normalised[1] == ':'))
        return {};

    const auto root = resolvedPath (libraryRoot.getFullPathName());
    const auto candidate = resolvedPath (libraryRoot.getFullPathName() + "/" + normalised);
    if (! liesInside (candidate, root))
        return {};

    // The checked path is the one handed on, so a link cannot change what it names.
    return juce::String::fromUTF8 (candidate.string().c_str());
}

ReadResult read (const juce::File& trackFolder, const juce::File& libraryRoot)
{
    ReadResult result;
    const auto file = trackFolder.getChildFile (analysisFileName);

    if (! file.existsAsFile())
    {
        result.errorTitle = errorTitle;
        result.errorMessage = missingFileMessage;
        return result;
    }

    // The file comes from outside: only a regular file (a FIFO would block the open for
    // ever, a device would be read until memory runs out), and no larger than what a
    // 24-hour track's arrays can fill.
    juce::MemoryBlock bytes;
    if (OutsideFile::readBytes (file, maxAnalysisFileBytes, bytes).failed())
    {
        result.errorTitle = errorTitle;
        result.errorMessage = corruptFileMessage;
        return result;
    }

    return parse (jsonTextFromBytes (bytes.getData(), bytes.getSize()), trackFolder, libraryRoot);
}

ReadResult parse (const juce::String& analysisText, const juce::File& trackFolder, const juce::File& libraryRoot)
{
    ReadResult result;
    const auto parsed = SafeJson::parse (analysisText);
    if (parsed.isArray() || parsed.getDynamicObject() == nullptr)
    {
        result.errorTitle = errorTitle;
        result.errorMessage = corruptFileMessage;
        return result;
    }

    auto& c = result.contents;
    c.trackFolder = trackFolder;
    c.analysis = parsed;

    c.bpm = readBoundedNumber (parsed, "bpm", minBpm, maxBpm);
    if (auto anchor = readBoundedNumber (parsed, "anchor_time", 0.0, maxTrackSeconds))
        c.anchorTime = *anchor;
    c.hasGrid = parsed.hasProperty ("grid");

    c.userBpm = readBoundedNumber (parsed, "user_bpm", minBpm, maxBpm);
    c.userGridShift = readBoundedNumber (parsed, "user_grid_shift", -maxTrackSeconds, maxTrackSeconds);
    c.userPivotTime = readBoundedNumber (parsed, "user_pivot_time", -1.0, maxTrackSeconds);

    const auto stems = parsed.getProperty ("stems", juce::var());
    c.hasStems = parsed.hasProperty ("stems");
    if (c.hasStems)
    {
        for (int i = 0; i < kNumStems; ++i)
        {
            const auto value = stems.getProperty (InstrumentTable::stemKey (i), juce::var());
            c.stemPaths.add (value.isString() ? resolveLibraryPath (libraryRoot, value.toString()) : juce::String());
        }

        const bool fullMix = c.stemPaths[1].isNotEmpty() || c.stemPaths[2].isNotEmpty() || c.stemPaths[3].isNotEmpty();
        c.audioType = fullMix ? "FULL_MIX" : "DRUMS_ONLY";

        // The channel files lie next to the drums stem, not necessarily in the track folder.
        const auto drumFolder = c.stemPaths[0].isNotEmpty()
            ? findSubfolder (juce::File (c.stemPaths[0]).getParentDirectory(), drumFolderName)
            : juce::File();
        for (int ch = 0; ch < kNumDrumChannels; ++ch)
            c.drumPaths.add (drumFolder != juce::File() ? drumChannelPath (drumFolder, libraryRoot, ch)
                                                        : juce::String());
    }

    result.ok = true;
    return result;
}

namespace
{
    // Leaves the engine holding no track at all.
    void unloadEngine (TrackEngine& engine)
    {
        engine.loadStems ({}, {}, {}, {});
        juce::StringArray none;
        for (int i = 0; i < kNumDrumChannels; ++i)
            none.add ({});
        engine.loadDrumChannels (none);
        for (int ch = 0; ch < kNumDrumChannels; ++ch)
            engine.loadChannelAudio (ch, {});
        engine.setLoadedTrackFolder ({});
    }

    // Times from the file: only those inside the track, ascending. Everything that reads a
    // hit list (lanes, picking, extraction, export) relies on that.
    void keepTimesWithin (juce::Array<double>& times, double trackSeconds)
    {
        times.removeIf ([trackSeconds] (double t) { return t < 0.0 || t > trackSeconds; });
        if (! std::is_sorted (times.begin(), times.end()))
            std::sort (times.begin(), times.end());
    }

    // Envelope values are levels per frame: no longer than the track's frames, none negative.
    void keepEnvelopeWithin (juce::Array<double>& envelope, double trackSeconds)
    {
        const auto maxFrames = (int) juce::jmin (std::ceil (trackSeconds / LocalOnsets::frameSeconds) + 2.0,
                                                 (double) std::numeric_limits<int>::max());
        if (envelope.size() > maxFrames)
            envelope.removeRange (maxFrames, envelope.size() - maxFrames);
        for (auto& v : envelope)
            v = juce::jmax (0.0, v);
    }

    // The length of the track the engine now holds, else the longest a track may be.
    double loadedTrackSeconds (TrackEngine& engine)
    {
        double seconds = engine.getStemLengthSeconds (0);
        for (int ch = 0; ch < kNumDrumChannels; ++ch)
            seconds = juce::jmax (seconds, engine.getChannelLengthSeconds (ch));
        return seconds > 0.0 && std::isfinite (seconds) ? juce::jmin (seconds, maxTrackSeconds) : maxTrackSeconds;
    }

    void fillAnalysis (const Contents& c, const juce::StringArray& stems, const juce::StringArray& drums,
                       double trackSeconds, TrackAnalysis& analysis)
    {
        const auto& json = c.analysis;
        analysis.stemPaths.clear();
        analysis.drumPaths.clear();

        readJsonDoubleArray (json, "raw_peaks", analysis.rawPeaks);
        readJsonDoubleArray (json, "onset_env", analysis.onsetEnvelope);
        for (int ch = 0; ch < kNumDrumChannels; ++ch)
            readJsonDoubleArray (
                json, juce::String (InstrumentTable::info (InstrumentTable::channelAt (ch)).jsonPrefix) + "_peaks",
                analysis.channelPeaks[(size_t) ch]);
        for (int ch = 0; ch < kNumDrumChannels; ++ch)
            readJsonDoubleArray (
                json, juce::String (InstrumentTable::info (InstrumentTable::channelAt (ch)).jsonPrefix) + "_onset",
                analysis.channelOnsets[(size_t) ch]);

        if (c.bpm)
            analysis.detectedBpm = analysis.originalBpm = analysis.baseGridBpm = *c.bpm;

        // A file without a grid must not keep the previous track's beats.
        readJsonDoubleArray (json, "grid", analysis.analysisGrid);

        keepTimesWithin (analysis.rawPeaks, trackSeconds);
        keepTimesWithin (analysis.analysisGrid, trackSeconds);
        keepEnvelopeWithin (analysis.onsetEnvelope, trackSeconds);
        for (int ch = 0; ch < kNumDrumChannels; ++ch)
        {
            keepTimesWithin (analysis.channelPeaks[(size_t) ch], trackSeconds);
            keepEnvelopeWithin (analysis.channelOnsets[(size_t) ch], trackSeconds);
        }

        analysis.anchorTime = c.anchorTime;

        if (c.hasStems)
        {
            analysis.stemPaths = stems;
            analysis.drumPaths = drums;
        }
    }
}

bool apply (const Contents& c, TrackAnalysis& analysis, TrackEngine& engine)
{
    juce::StringArray stems = c.stemPaths, drums = c.drumPaths;
    if (! c.hasStems)
    {
        // No stems named: unload everything, so the previous track's audio does not play on.
        stems.clear();
        drums.clear();
        for (int i = 0; i < kNumStems; ++i)
            stems.add ({});
        for (int i = 0; i < kNumDrumChannels; ++i)
            drums.add ({});
    }

    // The engine is loaded first: a decode that fails leaves the analysis as it was.
    if (! engine.loadStems (stems[0], stems[1], stems[2], stems[3]))
        return false;   // nothing of the engine was touched

    engine.loadDrumChannels (drums);
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        if (! engine.loadChannelAudio (ch, drums[ch]))
        {
            // The previous track's stems are gone already; holding half of the new one would
            // play the wrong audio under the old analysis.
            unloadEngine (engine);
            return false;
        }
    }

    fillAnalysis (c, stems, drums, loadedTrackSeconds (engine), analysis);
    if (c.bpm)
        engine.setBpm (analysis.detectedBpm);

    // The engine's audio now belongs to this folder (a restore checks it before reusing it).
    engine.setLoadedTrackFolder (c.hasStems ? c.trackFolder : juce::File());
    return true;
}

void applyGridStart (const Contents& c, TrackAnalysis& analysis, TrackEngine& engine)
{
    analysis.gridOffset = 0.0;
    analysis.gridShift = 0.0;
    analysis.pivotTime = -1.0;
    analysis.primaryAnchor = -1.0;
    analysis.secondaryAnchors.clearQuick();
    analysis.matchedBpmState = false;

    if (c.userBpm)
    {
        analysis.detectedBpm = *c.userBpm;
        engine.setBpm (analysis.detectedBpm);
    }
    if (c.userGridShift)
        analysis.gridShift = *c.userGridShift;
    if (c.userPivotTime)
        analysis.pivotTime = *c.userPivotTime;
}

LoadResult load (const juce::File& trackFolder, const juce::File& libraryRoot, TrackAnalysis& analysis,
                 TrackEngine& engine)
{
    auto read = TrackFolder::read (trackFolder, libraryRoot);
    LoadResult result;
    result.ok = read.ok;
    result.errorTitle = read.errorTitle;
    result.errorMessage = read.errorMessage;
    if (! read.ok)
        return result;

    if (! apply (read.contents, analysis, engine))
    {
        result.ok = false;
        result.errorTitle = errorTitle;
        result.errorMessage = audioFailedMessage;
        return result;
    }
    result.trackLengthSeconds = engine.getStemLengthSeconds (0);
    result.contents = std::move (read.contents);
    return result;
}
}
