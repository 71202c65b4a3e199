#pragma once

#include "editor/actions/ExportActions.h"
#include "library/ui/FrequentPatternExporter.h"

class TessikAudioProcessorEditor;

// The summary page's pattern exports, read from the summary model and the lanes.
class EditorExportActions final : public ExportActions
{
public:
    explicit EditorExportActions (TessikAudioProcessorEditor& e);

    void exportFrequentPatterns() override;
    void dragFrequentPattern (bool oneFile) override;

private:
    FrequentPatternExporter::State readState() const;

    TessikAudioProcessorEditor& editor;
    FrequentPatternExporter patterns;
};
