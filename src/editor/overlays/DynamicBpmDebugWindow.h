#pragma once

#include "engine/MeasureTempo.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// A desktop window listing the song's measure-by-measure tempo: a header with the measure
// under the playhead and one row per measure. The editor creates it on first use, feeds it
// the measure list, follows the playhead in it and seeks when a row is clicked.
class DynamicBpmDebugWindow : public juce::DocumentWindow
{
public:
    class ContentComponent : public juce::Component, public juce::ListBoxModel
    {
    public:
        ContentComponent();
        ~ContentComponent() override;

        // -1 for an empty list; else the first measure with start - 0.001 <= time < end;
        // else 0 before the first measure, the last index after the last.
        static int measureIndexAt (const std::vector<MeasureTempo>& measures, double time);
        int measureIndexAt (double time) const { return measureIndexAt (measures, time); }

        static juce::String formatPercent (double value);
        static juce::String formatTime (double seconds);
        static juce::Colour barColour (double barChangePercent);
        static juce::Colour stepColour (double stepChangePercent);
        static juce::Colour typeColour (const juce::String& type);
        static juce::String trendText (double stepChangePercent);
        juce::String titleText() const;
        juce::String baseLineText() const;

        void setMeasures (const std::vector<MeasureTempo>& list, double baseBpm, double anchorTime, bool dynamic,
                          double highlightTime);
        // Returns whether the highlighted row changed (and so what was repainted).
        bool highlightTime (double time);

        int getHighlightedRow() const noexcept { return highlightedRow; }
        const std::vector<MeasureTempo>& getMeasures() const noexcept { return measures; }
        juce::ListBox& getListBox() noexcept { return list; }
        juce::ToggleButton& getAutoScrollBox() noexcept { return autoScroll; }
        juce::ToggleButton& getAlwaysOnTopBox() noexcept { return alwaysOnTop; }

        std::function<void (double seconds)> onMeasureClicked;

        int getNumRows() override;
        void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
        void listBoxItemClicked (int row, const juce::MouseEvent&) override;

        void paint (juce::Graphics&) override;
        void resized() override;

    private:
        std::vector<MeasureTempo> measures;
        double baseBpm = 0.0, anchorTime = -1.0;
        bool dynamic = true;
        int highlightedRow = -1;
        juce::ListBox list;
        juce::ToggleButton autoScroll, alwaysOnTop;
    };

    DynamicBpmDebugWindow (std::function<void()> onClose, std::function<void (double)> onMeasureClicked);
    ~DynamicBpmDebugWindow() override;

    void closeButtonPressed() override;

    void setMeasures (const std::vector<MeasureTempo>& list, double baseBpm, double anchorTime, bool dynamic,
                      double highlightTime);
    void highlightTime (double time);   // only while the window is visible

    ContentComponent* getContent() const;

    std::function<void()> onClose;
};
