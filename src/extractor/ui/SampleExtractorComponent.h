#pragma once

#include "extractor/ExtractorLayout.h"
#include "extractor/ExtractorNames.h"
#include "extractor/HitBrowser.h"
#include "extractor/PadStore.h"
#include "extractor/SampleAvailability.h"
#include "extractor/WaveformViewKey.h"
#include "extractor/ui/InteractiveEQComponent.h"
#include "lookandfeel/ActionPadButtonLF.h"
#include "lookandfeel/CustomFaderLookAndFeel.h"
#include "lookandfeel/CustomRotaryKnobLookAndFeel.h"
#include "lookandfeel/EmbeddedPadLF.h"
#include "lookandfeel/ExportBtnLF.h"
#include "lookandfeel/ExtractorMenuLF.h"
#include "lookandfeel/FpcPadLF.h"
#include "lookandfeel/HitBrowserComboLF.h"
#include "lookandfeel/HitBrowserDigitalScreenLF.h"
#include "lookandfeel/HitBrowserScreenBtnLF.h"
#include "lookandfeel/LeftScrollbarLF.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include "lookandfeel/NoArrowTreeViewLF.h"
#include "lookandfeel/VersionCardLF.h"
#include "lookandfeel/widgets/LedDisplayBox.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

class DialogService;
class ExternalDragService;
namespace juce
{
class AudioThumbnail;
}

// The sample extractor workspace: sample tree, pads, version cards, sample view with trim
// and envelope, edit controls, EQ view, hit browser and hit inspector. Shown in a full form
// (its own tab) and a compact form (eight pads, sample view and controls). It talks to the
// editor only through its callback members; every one may be left unbound.
class SampleExtractorComponent : public juce::Component, private juce::Timer, private juce::ScrollBar::Listener
{
public:
    explicit SampleExtractorComponent (DialogService* dialogs = nullptr, ExternalDragService* drag = nullptr);
    ~SampleExtractorComponent() override;

    // The owner's frame clock can drive the panel instead of its own timers: after
    // useFrameClock(), each frameTick steps the EQ display and every second one refreshes
    // the read-outs (as the panel's own timer does at half the frame rate).
    void useFrameClock();
    void frameTick (long frame);

    //==========================================================================
    // Look-and-feels of the panel's controls: the family's classes, under the names the
    // panel knows them by.
    using ExportBtnLF = ::ExportBtnLF;
    using ExtractorMenuLF = ::ExtractorMenuLF;
    using VersionCardLF = ::VersionCardLF;
    using NoArrowTreeViewLF = ::NoArrowTreeViewLF;
    using FpcPadLF = ::FpcPadLF;
    using EmbeddedPadLF = ::EmbeddedPadLF;
    using KnobLF = CustomRotaryKnobLookAndFeel;
    using FaderLF = CustomFaderLookAndFeel;
    using ActionPadLF = ActionPadButtonLF;
    using HitBrowserComboLF = ::HitBrowserComboLF;
    using HitBrowserScreenBtnLF = ::HitBrowserScreenBtnLF;
    using HitBrowserDigitalScreenLF = ::HitBrowserDigitalScreenLF;
    using LeftScrollbarLF = ::LeftScrollbarLF;

    // One item of the sample tree: the song root, an instrument folder or a version leaf.
    class ExtractorTreeItem : public juce::TreeViewItem
    {
    public:
        using Callback = std::function<void (const juce::String& itemName, const juce::String& parentName)>;
        ExtractorTreeItem (juce::String itemName, bool folder, Callback cb, bool available = true);

        bool mightContainSubItems() override { return getNumSubItems() > 0; }
        void paintItem (juce::Graphics&, int width, int height) override;
        void itemClicked (const juce::MouseEvent&) override;
        void itemSelectionChanged (bool isNowSelected) override;

        const juce::String name;
        const bool isFolder;
        const bool isAvailable;
        Callback callback;
        bool justSelected = false;

    private:
        juce::String parentName() const;
    };

    //==========================================================================
    // Callbacks bound by the editor; each is skipped while empty.
    std::function<void (int instrumentId)> onInstrumentSelected;
    std::function<void (double startSec, double endSec)> onAuditionRange;
    std::function<void (const juce::AudioBuffer<float>&, bool feedAnalyser)> onPlayBuffer;
    std::function<void (int pad, int version)> onPadSettingsChanged;
    std::function<void()> onEdited;
    std::function<void (double seconds)> onHitSelected;
    std::function<void()> onSetAsVersion1;
    std::function<void()> onPadsReset;
    std::function<juce::String()> getSampleDragFile;
    std::function<void (juce::Graphics&, juce::Rectangle<float>)> onPaintTimeline;
    std::function<void (juce::Rectangle<int>)> onTimelineBoundsChanged;
    std::function<void (const juce::MouseEvent&, const juce::MouseWheelDetails&, juce::Rectangle<int>)> onTimelineWheel;
    std::function<void (const juce::MouseEvent&, juce::Rectangle<int>, int phase)> onTimelineMouse;
    std::function<void (int phase, float deltaX, const juce::MouseEvent&, juce::Rectangle<int>)> onTimelineRulerDrag;
    std::function<void (float threshold)> onThresholdChanged;
    std::function<void (double seconds)> onHitNavigated;
    std::function<void (const juce::String& sampleName, bool play)> onPreviewSample;
    std::function<int (const juce::String& instrumentName)> versionCount;
    // Which of the four version slots of an instrument hold audio, in their places. When
    // bound it is used instead of versionCount, so a missing V2 does not shift V3 into it.
    std::function<SampleAvailability::VersionSlots (const juce::String& instrumentName)> versionSlots;
    std::function<bool (const juce::String& name)> isSampleAvailable;
    std::function<void (bool canUndo, bool canRedo)> onUndoRedoStateChanged;
    std::function<void()> onTimelineUndo, onTimelineRedo;
    // Hooks for the export drag widgets: the panel's export icon and its hit export button.
    std::function<void()> onExportDragStart;
    std::function<juce::String()> getHitExportFile;

    //==========================================================================
    // Hit browser (channel profile, source, valid hits, navigation, audition).
    int setChannelProfile (const juce::String& name);
    void setChannelSource (int channelId, const juce::AudioThumbnail* waveform, std::vector<double> hitTimes,
                           std::vector<double> envelope, double lengthSeconds, float threshold);
    // A lane edit changed the current channel's hit list.
    void updateHitTimes (std::vector<double> hitTimes);
    void setMaskingLists (std::vector<double> kick, std::vector<double> snare, std::vector<double> hats,
                          std::vector<double> toms);
    std::vector<bool> computeValidHits() const;
    bool selectNearestHit (double seconds, double from, double to);
    void updateHitBrowserLabels();
    void auditionHit (double seconds);
    void playInspectedHit();
    void previousHit();
    void nextHit();
    void hitFilterChanged();
    HitBrowser& hitBrowser() noexcept { return browser; }
    const HitBrowser& hitBrowser() const noexcept { return browser; }

    // Sample tree, pads and version cards.
    void rebuildSampleTree (const juce::String& rootName, int selectIndex, const juce::String& selectName);
    void selectTreeItem (const juce::String& instrumentName, int version);
    void selectSample (const juce::String& itemName, const juce::String& parentName, bool play);
    void selectPad (int pad, int version);
    bool isPadAvailable (int pad) const;
    void updatePadAvailability();
    int getActiveVersion() const;
    juce::String shortInstrumentName() const;
    void previewCurrentSample (bool play);
    void onInstrumentComboChanged();
    // The four slots of an instrument: versionSlots when bound, else the first versionCount,
    // else all four.
    SampleAvailability::VersionSlots slotsFor (const juce::String& instrument) const;
    // Toggles exactly card v on (none for v outside 0..3), without notification.
    void showVersionCard (int v);
    // Turns every pad off and selects none.
    void clearPadSelection();
    // Empties the sample views and forgets the inspected hit.
    void clearSample();
    bool isSampleAvailableFor (const juce::String& name) const
    {
        return ! isSampleAvailable || isSampleAvailable (name);
    }

    // Pad editing and undo.
    void commitPadSettings (int version);
    void pushUndoSnapshot();
    void undo();
    void redo();
    void updateUndoRedoButtons();
    void resetAllPads (bool undoable);
    void fitEnvelopeToLength();
    void updateEnvelopeRanges();
    void syncNormalizeToggle();
    bool isCymbalInstrument() const;
    // The sixteen sliders, the EQ bands and the two toggles as one record (finite values only).
    SampleEditParams readControls() const;
    // Shows a record in the controls without notification.
    void loadControls (const SampleEditParams& record);
    PadStore& padStore() noexcept { return store; }
    int getSelectedPad() const noexcept { return store.getSelectedPad(); }

    // Forms and layout.
    void setEmbeddedMode (bool shouldBeEmbedded);
    void refreshPanelLayout();
    bool isEmbedded() const noexcept { return embedded; }
    const ExtractorLayout& layout() const noexcept { return areas; }

    //==========================================================================
    // State (read and written by the editor's handlers).
    int mode = 0;   // 0 "AI BUILDER", 1 "EDITOR & EXPORT"
    bool suppressTreeCallbacks = false;
    bool sampleMissing = false;
    juce::String currentSampleName;
    juce::AudioBuffer<float> sampleAudio, displayAudio, hitAudio;
    double sampleRate = 44100.0;
    double capturePreMs = 40.0, capturePostMs = 200.0;
    double inspectedHitTime = -1.0;
    double hitStartFraction = 0.0, hitEndFraction = 1.0;
    double tempo = 120.0;
    const juce::AudioThumbnail* waveformSource = nullptr;
    std::array<float, 9> channelThresholds{ 0.4f, 0.4f, 0.4f, 0.4f, 0.2f, 0.2f, 0.4f, 0.2f, 0.4f };
    std::array<float, 9> lastAnalyzedThresholds{ 0.4f, 0.4f, 0.4f, 0.4f, 0.2f, 0.2f, 0.4f, 0.2f, 0.4f };
    std::array<int, 9> lastAnalyzedUserNotesCounts{};
    float currentThreshold() const noexcept { return browser.getThreshold(); }
    void setCurrentThreshold (float t) noexcept { browser.setThreshold (t); }

private:
    // The program's shared instances: they outlive every control of the panel.
    ExportBtnLF& exportBtnLF = LookAndFeelHolder::shared<ExportBtnLF>();
    ExtractorMenuLF& menuLF = LookAndFeelHolder::shared<ExtractorMenuLF>();
    VersionCardLF& versionCardLF = LookAndFeelHolder::shared<VersionCardLF>();
    NoArrowTreeViewLF& treeLF = LookAndFeelHolder::shared<NoArrowTreeViewLF>();
    FpcPadLF& fpcPadLF = LookAndFeelHolder::shared<FpcPadLF>();
    EmbeddedPadLF& embeddedPadLF = LookAndFeelHolder::shared<EmbeddedPadLF>();
    KnobLF& knobLF = LookAndFeelHolder::shared<KnobLF>();
    FaderLF& faderLF = LookAndFeelHolder::shared<FaderLF>();
    ActionPadLF& actionPadLF = LookAndFeelHolder::shared<ActionPadLF>();
    HitBrowserComboLF& hitComboLF = LookAndFeelHolder::shared<HitBrowserComboLF>();
    HitBrowserScreenBtnLF& screenButtonLF = LookAndFeelHolder::shared<HitBrowserScreenBtnLF>();
    HitBrowserDigitalScreenLF& digitalScreenLF = LookAndFeelHolder::shared<HitBrowserDigitalScreenLF>();
    LeftScrollbarLF& scrollBarLF = LookAndFeelHolder::shared<LeftScrollbarLF>();

public:
    //==========================================================================
    // Controls.
    juce::Label instrumentLabel{ {}, "INSTRUMENT:" };
    juce::ComboBox instrumentCombo;
    juce::TextButton aiBuilderButton{ "AI BUILDER" }, editorExportButton{ "EDITOR & EXPORT" };
    juce::TextButton runAnalysisButton{ "RUN AI ANALYSIS" };
    juce::Label libraryTitleLabel{ {}, "SAMPLE LIBRARY" }, inspectTitleLabel{ {}, "INSPECT WAVEFORM" };
    juce::Label selectedInstrumentLabel{ {}, "SELECTED INSTRUMENT:" }, versionCaptionLabel{ {}, "VERSION:" },
        lengthCaptionLabel{ {}, "LENGTH:" };
    LedDisplayBox instrumentLed, versionLed, lengthLed;
    juce::TreeView sampleTree;
    std::array<juce::TextButton, 16> pads;
    juce::Slider startSlider, endSlider, gainSlider, panSlider, delaySlider, attackSlider, holdSlider, decaySlider,
        sustainSlider, releaseSlider, pitchSlider, fineSlider, driveSlider, punchSlider, toneSlider, widthSlider;
    std::array<juce::Label, 16> sliderCaptions;
    InteractiveEQComponent eqView;
    juce::Label eqLabel{ {}, "PARAMETRIC EQ" };
    juce::TextButton reverseButton{ "REVERSE" }, normalizeButton{ "NORMALIZE" }, resetButton{ "RESET" };
    juce::DrawableButton undoButton{ "Undo", juce::DrawableButton::ImageFitted },
        redoButton{ "Redo", juce::DrawableButton::ImageFitted },
        downloadButton{ "Download", juce::DrawableButton::ImageFitted },
        exportButton{ "Export", juce::DrawableButton::ImageFitted },
        timelineUndoButton{ "TimelineUndo", juce::DrawableButton::ImageFitted },
        timelineRedoButton{ "TimelineRedo", juce::DrawableButton::ImageFitted };
    std::array<juce::TextButton, 4> versionCards;
    juce::DrawableButton prevHitButton{ "PrevHit", juce::DrawableButton::ImageOnButtonBackground },
        nextHitButton{ "NextHit", juce::DrawableButton::ImageOnButtonBackground };
    juce::Label hitLabel{ {}, "Sample --/--" };
    juce::Label totalCaptionLabel{ {}, "TOTAL:" }, totalCountLabel{ {}, "--" }, validCaptionLabel{ {}, "VALID:" },
        validCountLabel{ {}, "--" };
    juce::Label browseLabel{ {}, "BROWSE:" };
    juce::ComboBox hitFilterCombo;
    juce::TextButton setAsVersion1Button{ "SET AS VERSION 1 (RAW) TO EDIT SAMPLE" },
        downloadSampleButton{ "DOWNLOAD SAMPLE" }, exportHitButton{ "EXPORT (DRAG & DROP)" };
    juce::ScrollBar sideScrollBar{ true };

    // The sixteen sliders in SampleEditParams order (START ... WIDTH).
    std::array<juce::Slider*, 16> sliders() noexcept;

    //==========================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;

    // One timer tick (the LED read-outs and the scroll bar), callable from tests.
    void timerCallback() override;

    // The envelope handle currently held or -1.
    int heldEnvelopeHandle() const noexcept { return envelopeHandle; }

private:
    // Calls onDrag once at the first drag movement of each press on the component it listens to.
    struct DragStartListener : juce::MouseListener
    {
        std::function<void()> onDrag;
        bool started = false;
        void mouseDown (const juce::MouseEvent&) override { started = false; }
        void mouseDrag (const juce::MouseEvent&) override
        {
            if (! started && onDrag)
            {
                started = true;
                onDrag();
            }
        }
        void mouseUp (const juce::MouseEvent&) override { started = false; }
    };

    // The layers of one waveform view's picture (see WaveformViewKey), in opaque images
    // that keep their memory while the view keeps its size.
    struct WaveformViewCache
    {
        juce::Image frame, waveform, picture;
        WaveformViewKey key;
        bool valid = false;
    };

    // A control plate's outline and rounded fill, kept while its area and display scale stay.
    struct PlateCache
    {
        juce::Rectangle<float> area;
        float scale = 0.0f;
        juce::Path fill, outline;
    };

    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
    void buildControls();
    void setupSlider (juce::Slider&, int captionIndex, const juce::String& caption, double lo, double hi,
                      double initial, const juce::String& suffix, bool fader, double resetValue);
    void applyKnobStyle (juce::Slider&);
    void applyFaderStyle (juce::Slider&, bool withTextBox);
    void setPadAvailable (int pad, bool available);
    void sliderValueChanged (juce::Slider&);
    void reverseClicked();
    void normalizeClicked();
    void resetClicked();
    void detachLookAndFeels();
    const juce::AudioBuffer<float>& shownSource() const;
    double sourceLengthMs() const;

    // Painting.
    void drawWaveformView (juce::Graphics&, juce::Rectangle<float>, const juce::AudioBuffer<float>&, bool hitView);
    WaveformViewKey waveformViewKey (juce::Rectangle<float>, const juce::AudioBuffer<float>&, bool hitView,
                                     float scale) const;
    void drawViewFrame (juce::Graphics&, juce::Rectangle<float>) const;
    void drawEmptyViewText (juce::Graphics&, juce::Rectangle<float>) const;
    void drawWaveformColumns (juce::Graphics&, juce::Rectangle<float>, const juce::AudioBuffer<float>&,
                              bool hitView) const;
    void drawEnvelope (juce::Graphics&, juce::Rectangle<float>, int numSamples, int highlight) const;
    void drawTrimOverlay (juce::Graphics&, juce::Rectangle<float>, double a, double b) const;
    void drawLevelMark (juce::Graphics&, float level, const juce::String& text) const;
    void drawCaptionWithNameBox (juce::Graphics&, juce::Rectangle<float>, const juce::String& prefix,
                                 const juce::String& name, const juce::String& suffix) const;
    void drawControlPlate (juce::Graphics&, juce::Rectangle<float>, PlateCache&) const;
    void drawTimeScale (juce::Graphics&, juce::Rectangle<float>, double lengthMs, bool compact) const;
    int highlightedStage() const;

    DialogService* dialogs = nullptr;
    ExternalDragService* externalDrag = nullptr;

    std::unique_ptr<juce::Drawable> libraryIcon;
    std::vector<std::unique_ptr<juce::Drawable>> icons;
    std::unique_ptr<ExtractorTreeItem> treeRoot;

    DragStartListener exportDrag, hitExportDrag;
    PadStore store;
    HitBrowser browser;
    bool embedded = false;
    bool selectingPad = false;
    ExtractorLayout areas;
    WaveformViewCache sampleCache, hitCache;
    std::array<PlateCache, 3> plateCaches;

    // Mouse state.
    bool draggingStart = false, draggingEnd = false, draggingHitStart = false, draggingHitEnd = false;
    int envelopeHandle = -1;
    bool envelopeDragging = false, thresholdDragging = false;
    bool rulerDragging = false, timelineDragging = false, externalDragStarted = false;
    float rulerPressX = 0.0f;
    juce::Rectangle<int> rulerZone, timelineZone;
    juce::Point<float> pressPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleExtractorComponent)
};
