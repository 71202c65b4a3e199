#pragma once

#include "editor/services/EditorServices.h"
#include "library/export/BestSampleExport.h"
#include "library/ui/DrumMidiExporter.h"
#include <juce_audio_formats/juce_audio_formats.h>

// The WAV exports the user starts from the editor: the stems, the best samples (to a folder,
// as a dragged folder, as one dragged version) and the Hit Inspector's slice. Each returns
// or reports only what was really written.
class SampleExporter
{
public:
    // What the sample extractor and the editor hold at the moment of an export.
    struct Sources
    {
        DrumMidiExporter::SongContext song;
        juce::StringArray stemPaths;   // drums, bass, other, vocals
        juce::StringArray drumPaths;   // DrumChannel order
        int bitDepth = 24;             // 16, 24, or 32 (float)
        double sampleRate = 44100.0;   // the processor's rate
        std::vector<BestSampleExport::Pad> pads;
        int selectedPad = 0;
        int activeVersion = 0;
        std::function<int (const juce::String&)> versionCount;
    };

    // The Hit Inspector: its hit's audio, handles and time, and the label to use.
    struct InspectedHit
    {
        bool hasHit = false;
        juce::AudioBuffer<float> audio;
        double inHandle = 0.0, outHandle = 1.0;
        double seconds = 0.0;
        juce::String label;
    };

    SampleExporter (EditorServices& services, juce::AudioFormatManager& formats, std::function<Sources()> readSources,
                    std::function<void()> commitPadSettings = {}, std::function<InspectedHit()> readInspectedHit = {});

    // Stems.
    void exportStems (bool drumStems);
    void exportStemsToFolder (const juce::File& chosen, bool drumStems);

    // Best samples.
    void exportBestSamples();
    void confirmBestSampleExport (const juce::File& chosen);
    DrumMidiExport::WriteResult writeBestSamples (const juce::File& target);
    // The temporary AI_Best_Samples folder, rebuilt; empty when nothing was written.
    juce::File dragBestSamples();
    bool dragBestSamplesFolder (juce::Component* source);
    // The single drag file of the selected pad's active version; empty when none was written.
    juce::File dragBestSample();

    // The inspector's slice, into the song's Samples/User_Selected_Samples or (forDrag) the
    // temporary Hit_Inspector_Export; empty, after a box saying why, when nothing was written.
    juce::File exportSelectedHit (bool forDrag);
    juce::File saveSelectedHit();
    juce::File dragSelectedHit() { return exportSelectedHit (true); }

    juce::File songSamplesFolder (const Sources&) const;

private:
    void reportFailure (const juce::String& title, const DrumMidiExport::WriteResult& result);

    EditorServices& services;
    juce::AudioFormatManager& formats;
    std::function<Sources()> readSources;
    std::function<void()> commitPads;
    std::function<InspectedHit()> readHit;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SampleExporter)
};
