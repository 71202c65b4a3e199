/*
 * Draws one page of nine rows by sixteen steps and turns clicks into edits of the model. Rows on
 * screen are display rows, which summaryButtonOrder maps to the model's row indexes in both
 * painting and hit testing. No pattern state is kept here: cell values, mute flags, the page and
 * the preview step are read from the model at each paint.
 */
#include "drumeditor/ui/PatternGridComponent.h"
#include "core/InstrumentTable.h"
#include "drumeditor/LaneTables.h"

namespace
{
// Goes from row to channel to lane name, whose default colour it takes. The alpha is forced to
// full because paint applies its own for muted and sounding rows.
juce::Colour rowColour (int row)
{
    const auto& info = InstrumentTable::info (InstrumentTable::channelForRow (InstrumentTable::rowAt (row)));
    return juce::Colour (LaneTables::defaultsFor (info.laneName).colourArgb).withAlpha (1.0f);
}
}

PatternGridComponent::PatternGridComponent (PatternSummaryModel& m) : model (m) {}

juce::Rectangle<float> PatternGridComponent::cellBounds (int displayRow, int column) const
{
    const float cw = getWidth() / 16.0f, ch = getHeight() / 9.0f;
    return { column * cw, displayRow * ch, cw, ch };
}

PatternGridComponent::Cell PatternGridComponent::cellAt (juce::Point<int> p) const
{
    if (getWidth() <= 0 || getHeight() <= 0 || ! getLocalBounds().contains (p))
        return {};
    // The integer inverse of cellBounds: at a height of 270 each row is 30 high, and y = 95 gives
    // 95 * 9 / 270 = 3.
    const int displayRow = juce::jlimit (0, 8, p.y * 9 / getHeight());
    const int column = juce::jlimit (0, 15, p.x * 16 / getWidth());
    return { model.summaryButtonOrder()[(size_t) displayRow], column };
}

void PatternGridComponent::mouseDown (const juce::MouseEvent& e)
{
    const auto c = cellAt (e.getPosition());
    if (c.row < 0)
        return;
    // The column is relative to the visible page, without the page offset that paint adds.
    model.gridClicked (c.row, c.column, e.mods.isRightButtonDown());
    repaint();
}

void PatternGridComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF0B0C10));
    const auto order = model.summaryButtonOrder();
    for (int d = 0; d < 9; ++d)
    {
        const int row = order[(size_t) d];
        const bool muted = model.rowMuted[(size_t) row];
        const auto colour = rowColour (row);
        for (int c = 0; c < 16; ++c)
        {
            // Column 3 on page 1 is step 19 of the grid.
            const int step = c + 16 * model.page;
            auto r = cellBounds (d, c).reduced (2.0f);
            const bool beatStart = c % 4 == 0;
            g.setColour (beatStart ? juce::Colour (0xFF1A1C23) : juce::Colour (0xFF15171C));
            g.fillRoundedRectangle (r, 3.0f);
            const int n = model.summaryGrid.get (row, step);
            if (n > 0)
            {
                const float gap = 2.0f;
                // A cell value of n is drawn as n equal bars with gaps between them: an inner
                // width of 32 with n = 3 gives (32 - 4) / 3, about 9.3 pixels each.
                const float sw = (r.getWidth() - gap * (n - 1)) / n;
                for (int j = 0; j < n; ++j)
                {
                    auto sub = juce::Rectangle<float> (r.getX() + j * (sw + gap), r.getY(), sw, r.getHeight());
                    g.setColour (colour.withAlpha (muted ? 0.25f : 0.9f));
                    g.fillRoundedRectangle (sub, 2.5f);
                }
            }
            if (model.previewStep == step)
            {
                g.setColour (juce::Colours::white.withAlpha (0.35f));
                g.drawRoundedRectangle (r, 3.0f, 1.5f);
            }
        }
    }
}
