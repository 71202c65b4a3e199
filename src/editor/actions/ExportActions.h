#pragma once

// The AI SUMMARY page's pattern exports: the download (ranked MIDI files of both pattern
// lengths into a chosen folder) and the drag of the current grid.
class ExportActions
{
public:
    virtual ~ExportActions() = default;
    virtual void exportFrequentPatterns() = 0;
    // oneFile: one drum-kit file instead of one file per instrument (SHIFT held).
    virtual void dragFrequentPattern (bool oneFile) = 0;
};
