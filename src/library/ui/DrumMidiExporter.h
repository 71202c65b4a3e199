#pragma once

#include "editor/services/EditorServices.h"
#include "library/export/DrumMidiExport.h"
#include <functional>

// The drum editor's MIDI download and drag flows: folder chooser, overwrite prompt, the
// write, and the box that says what happened. Downloads report a failed write instead of
// claiming success; drags stage their files under the private temporary root and hand
// them to the external drag (copy only).
class DrumMidiExporter
{
public:
    // Where the song lives, read at the moment of an export.
    struct SongContext
    {
        juce::String activeSongName;
        juce::File trackFolder;
        juce::File libraryRoot;
        bool drumsOnly = false;
    };

    DrumMidiExporter (EditorServices& services, std::function<DrumMidiExport::Input()> readInput,
                      std::function<SongContext()> readContext);

    // The lane's download button (drag false) or its drag button (drag true). True when a
    // drag's file was written and handed to the drag, or a download's chooser opened (the
    // download then reports its own outcome in a box).
    bool exportChannelMidi (int laneIndex, bool drag, juce::Component* dragSource = nullptr);
    // The export-all buttons; oneFile (SHIFT held) drags one drum-kit file. Returns as above.
    bool exportAllChannelsMidi (bool drag, bool oneFile, juce::Component* dragSource = nullptr);

    // Where the downloads' folder chooser opens.
    juce::File defaultStartFolder() const;

private:
    void writeChannel (juce::File targetFolder, DrumMidiExport::Input input, int laneIndex);
    void writeAllChannels (juce::File targetFolder);
    void reportResult (const DrumMidiExport::WriteResult& result, const juce::String& successText);

    EditorServices& services;
    std::function<DrumMidiExport::Input()> readInput;
    std::function<SongContext()> readContext;

    JUCE_DECLARE_WEAK_REFERENCEABLE (DrumMidiExporter)
};
