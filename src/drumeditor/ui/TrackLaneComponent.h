#pragma once

#include "drumeditor/LaneDrawingRules.h"
#include "drumeditor/LaneLayout.h"
#include "drumeditor/LaneModel.h"
#include "drumeditor/LaneRenderKey.h"
#include "drumeditor/ui/DrumEditorLook.h"
#include "lookandfeel/ChannelSnapComboLF.h"
#include "lookandfeel/Palette.h"
#include "library/ui/DragDrawableButton.h"
#include "library/ui/DragTargetLabel.h"
#include <juce_audio_utils/juce_audio_utils.h>
#include <memory>

class ExternalDragService;

// One lane of the drum editor: the header controls of a drum channel and the body with its
// waveform, onset envelope, threshold, gate regions and hits. Every change leaves through
// a callback; the model holds the data and does the editing.
class TrackLaneComponent : public juce::Component
{
public:
    explicit TrackLaneComponent (const juce::String& laneName);
    ~TrackLaneComponent() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    LaneModel model;
    const juce::String& name() const noexcept { return model.name; }

    // Data operations.
    void setHits (const juce::Array<double>& times);
    void replaceHits (const juce::Array<LaneHit>& hits);
    void setOnsetEnvelope (const juce::Array<double>& values);
    // The channel's overview, not owned; null detaches it.
    void setWaveformSource (juce::AudioThumbnail* source);
    juce::AudioThumbnail* waveformSource() const noexcept { return thumbnail; }
    void setViewRange (double start, double end, double tempo, double offset, const BeatGrid& grid);
    // True when the lane took the new playhead (moved by 1e-5 s or more).
    bool setPlayhead (double seconds);

    std::vector<LaneMidiNote> collectMidiNotes (bool wholeTrack) const { return model.collectMidiNotes (wholeTrack); }
    juce::String writeDragMidiFile() const;
    // Where the lane writes its drag file and how it starts external drags.
    void setDragOutput (ExternalDragService* service, const juce::File& folder);

    double snapBeats() const { return model.snapBeats(); }
    static juce::String gainText (double x);
    static juce::String panText (double x);

    // The header controls.
    DragTargetLabel nameLabel;
    juce::TextButton muteButton{ "M" }, soloButton{ "S" };
    juce::DrawableButton magnetButton{ "Mag", juce::DrawableButton::ImageFitted };
    juce::ComboBox snapCombo;
    juce::Label attackLabel{ {}, "ATTACK" }, releaseLabel{ {}, "RELEASE" };
    juce::Slider attackKnob, releaseKnob;
    juce::DrawableButton downloadButton{ "DL", juce::DrawableButton::ImageFitted };
    DragDrawableButton exportButton{ "EXP", juce::DrawableButton::ImageFitted };
    juce::Slider volFader, panFader;
    juce::Label volLabel{ {}, "VOL" }, panLabel{ {}, "PAN" };

    // Callbacks (an empty one is skipped).
    std::function<void (bool mute, bool solo)> onMuteSoloChanged;
    std::function<void (float)> onGainChanged, onPanChanged, onThresholdChanged;
    std::function<void (const juce::Array<double>&)> onEnvelopeChanged;
    std::function<void (float attackMs, float releaseMs)> onAttackReleaseChanged;
    std::function<void()> onDownloadMidi;
    std::function<void (const juce::MouseEvent&)> onExportDrag;
    std::function<bool (double)>& isHitMasked = model.isHitMasked;
    std::function<void()> onBeforeEdit;
    std::function<void (double seconds, float dx, float dy)> onWheel;
    std::function<void()> onStateChanged;
    // A finished hit edit (a release after a grab or an add, a right-click delete).
    std::function<void()> onHitsEdited;

    // Drawing, for tests and benchmarks.
    int imageRebuilds() const noexcept { return rebuilds; }
    int backdropImageRebuilds() const noexcept { return backdropRebuilds; }
    void renderLaneImage (juce::Graphics& g);
    void renderLaneBackground (juce::Graphics& g);
    // The beat grid and the waveform, over the background.
    void renderLaneBackdrop (juce::Graphics& g);
    // The envelope, gates, threshold, outlines and hits, over the backdrop.
    void renderLaneContent (juce::Graphics& g);
    // True when the view is zoomed out so far that hits are drawn per pixel column.
    bool drawsByColumn() const;

private:
    LaneRenderKey currentKey (float scale) const;
    // Where a hit's marker goes (its block at the quantised time); false when it is not drawn
    // (outside the view, or an analysis hit on a slot that already has one).
    bool placeHitMarker (const LaneRenderLayout& L, double t, double quantised, bool isUser,
                         std::vector<double>& drawnSlots, LaneDrawingRules::HitMark& mark) const;
    float blockWidth (const LaneRenderLayout& L) const;
    void drawHitMarker (juce::Graphics& g, const LaneRenderLayout& L, const LaneDrawingRules::HitMark& mark);
    void drawHitBlock (juce::Graphics& g, const LaneRenderLayout& L, const LaneDrawingRules::HitMark& mark);
    void drawColumnMarks (juce::Graphics& g, const LaneRenderLayout& L,
                          const std::vector<LaneDrawingRules::HitMark>& marks);
    void drawUnavailablePanel (juce::Graphics& g, juce::Rectangle<int> r);
    void syncControls();
    juce::Colour colourWithAlpha (float alpha) const;

    class PeakSource;
    std::unique_ptr<PeakSource> peakSource;
    // The zoomed-out hit marks as composed layers, kept while the marks stay the same (a
    // threshold step that hides or shows no hit leaves them).
    struct MarkLayers;
    std::unique_ptr<MarkLayers> markLayers;
    juce::AudioThumbnail* thumbnail = nullptr;
    juce::File dragFolder;

    juce::Image cachedImage, backgroundImage, backdropImage;
    float backgroundScale = 0.0f;
    static inline const juce::Colour backgroundColour = Palette::drumEditorBody;
    LaneRenderKey renderKey, backdropKey;
    int rebuilds = 0, backdropRebuilds = 0;
    juce::uint32 waveformGeneration = 0;   // advanced by every new waveform source
    juce::Image* directTarget = nullptr;   // the picture being rendered, while it is
    struct VisibleMaximum
    {
        juce::uint32 generation = 0;
        int first = -1, last = -1, frames = -1;
        double maximum = 0.0;
    } visibleMaxFor;
    bool hitEdited = false;
    DrumEditorLook controlsLook;
    ChannelSnapComboLF snapLook;   // the snap combo's screen box with the short snap name

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrackLaneComponent)
};
