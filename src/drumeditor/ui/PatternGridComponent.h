#pragma once

#include "drumeditor/PatternSummaryModel.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The summary page's 9 x 16 cell view of one bar page of the pattern grid. Rows are shown
// in the instrument buttons' order; a click edits the cell through the model.
class PatternGridComponent : public juce::Component
{
public:
    explicit PatternGridComponent (PatternSummaryModel& model);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

    struct Cell
    {
        int row = -1;      // PatternRow index; -1 outside the grid
        int column = -1;   // 0..15
    };
    // The cell under a point in local coordinates.
    Cell cellAt (juce::Point<int> p) const;
    juce::Rectangle<float> cellBounds (int displayRow, int column) const;

private:
    PatternSummaryModel& model;
};
