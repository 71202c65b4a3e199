#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "drumeditor/PatternSummaryModel.h"
#include "editor/EditorControlStates.h"
#include "editor/EditorLayout.h"
#include "editor/actions/ExportActions.h"
#include "editor/actions/SummaryActions.h"
#include "lookandfeel/widgets/LedDisplayBox.h"
#include "lookandfeel/widgets/MediaButton.h"
#include <array>
#include <functional>

// The controls of the AI SUMMARY tab: the "Most Frequent MIDI Patterns" panel (preview,
// pattern stepping, MIDI/AUDIO, bar pages, the instrument rows, exports and the grid's
// history) and the "Best Samples" panel (instrument and length read-outs, versions,
// exports and history), with the extractor's RESET ALL and RE-ANALYZE SAMPLES of the
// transport row. The page is transparent: the editor paints the panels and the pattern
// grid below it, and presses between its controls reach the editor.
class SummaryPage : public juce::Component
{
public:
    SummaryPage (SummaryActions& summaryActions, ExportActions& exportActions, const PatternSummaryModel& patterns);
    ~SummaryPage() override;

    // The page covers its controls' rectangles of the editor's layout and places each
    // control on its rectangle.
    void setLayout (const EditorLayout& layout);
    // Visibility, enablement and toggles of the page's controls for the screen; the versions
    // the summary instrument has decide which version buttons take clicks.
    void applyControlStates (const EditorControlStates& states, int availableVersions);
    // The pattern panel shows the model: the pattern's label, the preview, history, bar page
    // and the instrument rows.
    void refreshPatterns();
    void resetPatternControls();   // bar page 1 (both disabled) and every row but SHAKER on

    // Best samples.
    void showBestSample (const juce::String& instrument);
    void showSampleLength (double milliseconds);
    void showVersion (int version, bool on);
    int shownVersion() const;   // the lit version button, 0 when none
    void setSampleHistory (bool canUndo, bool canRedo);
    void showBarPage (int page);

    // The controls, for the editor's keyboard and menus and for tests.
    juce::TextButton& patternPlayButton() noexcept { return patternPlay; }
    MediaButton& patternPlayFace() noexcept { return patternPlay.face; }
    juce::Button& prevPatternButton() noexcept { return prevPattern; }
    juce::Button& nextPatternButton() noexcept { return nextPattern; }
    juce::Label& patternInfoLabel() noexcept { return patternInfo; }
    juce::TextButton& midiModeButton() noexcept { return midiMode; }
    juce::TextButton& audioModeButton() noexcept { return audioMode; }
    std::array<juce::TextButton, 2>& barPageButtons() noexcept { return barPages; }
    juce::TextButton& jumpToEditorButton() noexcept { return jumpToEditor; }
    juce::TextButton& jumpToExtractorButton() noexcept { return jumpToExtractor; }
    juce::Button& patternDownloadButton() noexcept { return patternDownload; }
    juce::Button& patternDragButton() noexcept { return patternDrag; }
    juce::Button& summaryUndoButton() noexcept { return summaryUndo; }
    juce::Button& summaryRedoButton() noexcept { return summaryRedo; }
    std::array<juce::TextButton, 9>& summaryInstrumentButtons() noexcept { return instrumentRows; }
    juce::Label& patternsTitleLabel() noexcept { return patternsTitle; }
    juce::Label& samplesTitleLabel() noexcept { return samplesTitle; }
    LedDisplayBox& instrumentDisplay() noexcept { return instrumentReadout; }
    LedDisplayBox& lengthDisplay() noexcept { return lengthReadout; }
    std::array<juce::TextButton, 4>& versionButtons() noexcept { return versions; }
    juce::TextButton& resetAllButton() noexcept { return resetAll; }
    juce::TextButton& reanalyzeButton() noexcept { return reanalyze; }
    juce::Button& samplesDownloadButton() noexcept { return samplesDownload; }
    juce::Button& samplesDragButton() noexcept { return samplesDrag; }
    juce::Button& sampleUndoButton() noexcept { return sampleUndo; }
    juce::Button& sampleRedoButton() noexcept { return sampleRedo; }

private:
    // The pattern preview's button: it keeps the preview's on state, and its play icon face
    // takes the presses and lights while the state is on.
    class PatternPlayButton : public juce::TextButton
    {
    public:
        PatternPlayButton();
        void resized() override;
        void buttonStateChanged() override;
        MediaButton face{ 0 };
    };

    // An icon button that starts a drag out of the window on the first drag of a press past
    // a few pixels; a click does what onClick says.
    class DragOutButton : public juce::DrawableButton
    {
    public:
        DragOutButton (const juce::String& name, std::function<void (const juce::MouseEvent&)> startDrag);
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;

    private:
        std::function<void (const juce::MouseEvent&)> dragStarted;
        bool started = false;
    };

    void buildPatternPanel();
    void buildSamplesPanel();
    void place (juce::Component& c, juce::Rectangle<int> editorArea);

    SummaryActions& actions;
    ExportActions& exports;
    const PatternSummaryModel& model;
    juce::Point<int> origin;   // the page's top left in the editor

    // Most frequent patterns.
    PatternPlayButton patternPlay;
    juce::TextButton midiMode{ "MIDI" }, audioMode{ "AUDIO" };
    juce::DrawableButton prevPattern{ "Prev", juce::DrawableButton::ImageOnButtonBackground },
        nextPattern{ "Next", juce::DrawableButton::ImageOnButtonBackground };
    juce::Label patternInfo;
    std::array<juce::TextButton, 2> barPages;
    juce::TextButton jumpToEditor{ "JUMP TO EDITOR" };
    juce::DrawableButton patternDownload{ "Download", juce::DrawableButton::ImageFitted };
    DragOutButton patternDrag;
    juce::DrawableButton summaryUndo{ "Undo", juce::DrawableButton::ImageFitted },
        summaryRedo{ "Redo", juce::DrawableButton::ImageFitted };
    std::array<juce::TextButton, 9> instrumentRows;
    juce::Label patternsTitle;

    // Best samples.
    juce::Label samplesTitle, instrumentCaption, lengthCaption, versionsCaption;
    LedDisplayBox instrumentReadout, lengthReadout;
    std::array<juce::TextButton, 4> versions;
    juce::TextButton jumpToExtractor{ "JUMP TO EXTRACTOR" };
    juce::TextButton resetAll{ "RESET ALL" }, reanalyze{ "RE-ANALYZE SAMPLES" };
    juce::DrawableButton samplesDownload{ "Download", juce::DrawableButton::ImageFitted };
    DragOutButton samplesDrag;
    juce::DrawableButton sampleUndo{ "Undo", juce::DrawableButton::ImageFitted },
        sampleRedo{ "Redo", juce::DrawableButton::ImageFitted };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SummaryPage)
};
