/*
 * Draws one drum lane and edits its hits: a strip of controls on the left, and on the right the
 * waveform, onset envelope and hit blocks over time. The lane model holds the state: setters and
 * mouse handlers change it, call the owner's callbacks and ask for a repaint. Painting first
 * copies the control values into the model, then compares a key of the drawing inputs with that of
 * the cached picture and redraws just the layers that differ. The playhead and the frame go on top
 * of the cached picture at each paint. Zoomed out, hits and gates are summed per pixel column in
 * opacity layers instead of being drawn one by one.
 */
#include "drumeditor/ui/TrackLaneComponent.h"
#include "lookandfeel/Palette.h"
#include "drumeditor/LaneClusters.h"
#include "drumeditor/LaneDrawingRules.h"
#include "drumeditor/LaneLayout.h"
#include "drumeditor/LaneTables.h"
#include "drumeditor/LaneValueText.h"
#include "drumeditor/ui/DrumEditorIcons.h"
#include "cloud/PrivateTempFolders.h"
#include "lookandfeel/ZorvelFonts.h"
#include <cmath>
#include <cstring>
#include <tuple>

// The editor's thumbnails as the lane model reads them.
class TrackLaneComponent::PeakSource : public WaveformPeakSource
{
public:
    explicit PeakSource (juce::AudioThumbnail& t)
        : thumb (t)
    {
    }
    double totalLength() const override { return thumb.getTotalLength(); }
    int numChannels() const override { return thumb.getNumChannels(); }
    juce::int64 finishedSamples() const override { return thumb.getNumSamplesFinished(); }
    void approximateMinMax (double start, double end, int channel, float& lo, float& hi) const override
    {
        thumb.getApproximateMinMax (start, end, channel, lo, hi);
    }

private:
    // Held by reference, so the thumbnail has to outlive this object. An owner that destroys a
    // thumbnail first calls setWaveformSource with another one or with null.
    juce::AudioThumbnail& thumb;
};

namespace
{
const juce::Colour grey = Palette::textGrey;
const juce::Colour iconNormal = Palette::textSoft;
const juce::Colour iconHover = Palette::accentBright;

// DrawableButton copies the drawables it is given, so both may be freed when this function
// returns. With a null `over` the button shows its normal image under the mouse too.
void setIcons (juce::DrawableButton& b, std::unique_ptr<juce::Drawable> normal, std::unique_ptr<juce::Drawable> over)
{
    b.setImages (normal.get(), over.get());
    b.setColour (juce::DrawableButton::backgroundColourId, Palette::clear);
    b.setColour (juce::DrawableButton::backgroundOnColourId, Palette::clear);
}

void setUpLabel (juce::Label& l, float height)
{
    l.setFont (DrumEditorIcons::font (height, true));
    l.setJustificationType (juce::Justification::centred);
    l.setColour (juce::Label::textColourId, grey);
    // A click on the text falls through to the lane underneath instead of stopping at the label.
    l.setInterceptsMouseClicks (false, false);
}
}

// Start values are set without notification, so building the lane does not report them to the
// owner. The snap choice is the exception, as noted where it is set.
TrackLaneComponent::TrackLaneComponent (const juce::String& laneName)
    : model (laneName)
{
    setOpaque (true);
    const auto colour = juce::Colour (model.colourArgb);
    // The control colours below derive from this one; with the stored alpha they could come out
    // transparent.
    const auto opaque = colour.withAlpha (1.0f);
    controlsLook.setColour (juce::Slider::thumbColourId, opaque.brighter (0.2f));
    controlsLook.setColour (juce::Slider::rotarySliderFillColourId, opaque);
    controlsLook.setColour (juce::ComboBox::textColourId, Palette::textWhite);
    controlsLook.setColour (juce::TextButton::buttonOnColourId, opaque.darker (0.2f));
    controlsLook.setColour (juce::TextButton::textColourOnId, Palette::textWhite);

    nameLabel.setText (model.name, juce::dontSendNotification);
    nameLabel.setFont (ZorvelFonts::arial (14.0f));
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setColour (juce::Label::textColourId, Palette::textWhite);
    nameLabel.setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    // The path is made when the label asks for it, not here, so a folder set later through
    // setDragOutput is the one used.
    nameLabel.getDragFilePath = [this] { return writeDragMidiFile(); };
    addAndMakeVisible (nameLabel);

    for (auto* b : { &muteButton, &soloButton })
    {
        // The button flips its own state before onClick runs, so the callback below reads the new
        // state.
        b->setClickingTogglesState (true);
        b->setLookAndFeel (&controlsLook);
        // Both buttons share one handler that reports both states together, so the owner does not
        // have to remember the other one.
        b->onClick = [this]
        {
            if (onMuteSoloChanged)
                onMuteSoloChanged (muteButton.getToggleState(), soloButton.getToggleState());
            if (onStateChanged)
                onStateChanged();
        };
        addAndMakeVisible (*b);
    }

    setIcons (magnetButton, DrumEditorIcons::magnet(), nullptr);
    magnetButton.setTooltip ("Smart Snap Indicator");
    addAndMakeVisible (magnetButton);

    // The ids start at 1 because a ComboBox uses 0 for "nothing selected", which syncControls
    // relies on.
    for (int id = 1; id <= LaneTables::numSnapItems; ++id)
        snapCombo.addItem (LaneTables::snapText (id), id);
    snapCombo.setLookAndFeel (&snapLook);
    snapCombo.setColour (juce::ComboBox::textColourId, Palette::clear);   // the look draws it
    snapCombo.onChange = [this]
    {
        model.snapId = snapCombo.getSelectedId();
        repaint();
        if (onStateChanged)
            onStateChanged();
    };
    // Asynchronous on purpose: the owner hears of the default once, after construction.
    snapCombo.setSelectedId (model.snapId, juce::sendNotificationAsync);
    addAndMakeVisible (snapCombo);

    setUpLabel (attackLabel, 10.0f);
    setUpLabel (releaseLabel, 10.0f);
    addAndMakeVisible (attackLabel);
    addAndMakeVisible (releaseLabel);
    for (auto* k : { &attackKnob, &releaseKnob })
    {
        k->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        k->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 44, 18);
        k->setColour (juce::Slider::textBoxTextColourId, Palette::textWhite);
        k->setColour (juce::Slider::textBoxOutlineColourId, Palette::clear);
        k->setTextValueSuffix ("ms");
        k->setLookAndFeel (&controlsLook);
        // Either knob sends both values. The model is updated before the callbacks, so an owner
        // that reads the lane from inside them sees the new times.
        k->onValueChange = [this]
        {
            model.attackMs = attackKnob.getValue();
            model.releaseMs = releaseKnob.getValue();
            repaint();
            if (onAttackReleaseChanged)
                onAttackReleaseChanged ((float) attackKnob.getValue(), (float) releaseKnob.getValue());
            if (onStateChanged)
                onStateChanged();
        };
        addAndMakeVisible (*k);
    }
    // The range has to come before the value: a new Slider spans 0 to 10, so the release default
    // of 50 would be cut to 10 if it were set first.
    attackKnob.setRange (0.0, 50.0, 1.0);
    attackKnob.setValue (2.0, juce::dontSendNotification);
    releaseKnob.setRange (0.0, 300.0, 1.0);
    releaseKnob.setValue (50.0, juce::dontSendNotification);

    setIcons (downloadButton, DrumEditorIcons::download (iconNormal), DrumEditorIcons::download (iconHover));
    downloadButton.setTooltip ("Download Channel MIDI");
    downloadButton.onClick = [this]
    {
        if (onDownloadMidi)
            onDownloadMidi();
    };
    addAndMakeVisible (downloadButton);

    setIcons (exportButton, DrumEditorIcons::exportArrow (iconNormal), DrumEditorIcons::exportArrow (iconHover));
    exportButton.setTooltip ("Export Channel MIDI");
    exportButton.onDragStart = [this] (const juce::MouseEvent& e)
    {
        if (onExportDrag)
            onExportDrag (e);
    };
    addAndMakeVisible (exportButton);

    for (auto* f : { &volFader, &panFader })
    {
        f->setSliderStyle (juce::Slider::LinearVertical);
        f->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // The faders have no text box, so this popup is where their value can be read. It uses the
        // textFromValueFunction set below, on dragging and on hovering, and goes away after 2000
        // ms of hovering.
        f->setPopupDisplayEnabled (true, true, nullptr, 2000);
        f->setLookAndFeel (&controlsLook);
        addAndMakeVisible (*f);
    }
    volFader.setRange (0.0, 1.5, 0.01);
    volFader.setValue (1.0, juce::dontSendNotification);
    volFader.textFromValueFunction = [] (double v) { return LaneValueText::gainText (v); };
    volFader.onValueChange = [this]
    {
        if (onGainChanged)
            onGainChanged ((float) volFader.getValue());
        if (onStateChanged)
            onStateChanged();
    };
    panFader.setRange (-1.0, 1.0, 0.01);
    panFader.setValue (0.0, juce::dontSendNotification);
    // A double-click, or a single click with alt held, puts the pan back to the centre.
    panFader.setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
    panFader.textFromValueFunction = [] (double v) { return LaneValueText::panText (v); };
    panFader.onValueChange = [this]
    {
        if (onPanChanged)
            onPanChanged ((float) panFader.getValue());
        if (onStateChanged)
            onStateChanged();
    };
    setUpLabel (volLabel, 9.0f);
    setUpLabel (panLabel, 9.0f);
    addAndMakeVisible (volLabel);
    addAndMakeVisible (panLabel);

    // A lane of this kind takes no edits: its controls are dimmed and disabled here, the mouse
    // editing handlers return early, and its panels are drawn as unavailable. Mute is switched on
    // without a notification, so the mute callback does not run for it.
    if (model.isShaker())
    {
        muteButton.setToggleState (true, juce::dontSendNotification);
        // The list type is written out because the controls have different classes and a plain
        // braced list could not settle on one pointer type.
        for (juce::Component* c : std::initializer_list<juce::Component*>{
                 &muteButton, &soloButton, &magnetButton, &snapCombo, &attackKnob, &releaseKnob, &attackLabel,
                 &releaseLabel, &volFader, &panFader, &volLabel, &panLabel, &downloadButton, &exportButton })
        {
            c->setEnabled (false);
            c->setAlpha (0.32f);
        }
    }
}

// Has to run before anything reads the attack, release or snap from the model; mouseDown and paint
// both call it first.
void TrackLaneComponent::syncControls()
{
    // A restored session sets the controls without notifications: drawing and editing read them.
    model.attackMs = attackKnob.getValue();
    model.releaseMs = releaseKnob.getValue();
    // With nothing selected the combo returns 0, which is no snap item, so the model keeps its
    // earlier snap.
    if (snapCombo.getSelectedId() != 0)
        model.snapId = snapCombo.getSelectedId();
}

juce::String TrackLaneComponent::gainText (double x)
{
    return LaneValueText::gainText (x);
}
juce::String TrackLaneComponent::panText (double x)
{
    return LaneValueText::panText (x);
}

// No cached picture is dropped by hand: currentKey takes in the hit count and a hash of the hits,
// so the next paint finds the difference by itself.
void TrackLaneComponent::setHits (const juce::Array<double>& times)
{
    model.setHits (times);
    repaint();
}

void TrackLaneComponent::replaceHits (const juce::Array<LaneHit>& hits)
{
    model.replaceHits (hits);
    repaint();
}

// The model is updated first, then the owner receives its own copy of the values. The envelope's
// generation is part of the render key, which makes the next paint redraw the outline.
void TrackLaneComponent::setOnsetEnvelope (const juce::Array<double>& values)
{
    model.setOnsetEnvelope (values);
    if (onEnvelopeChanged)
        onEnvelopeChanged (juce::Array<double> (values));
    repaint();
}

// Null is allowed and leaves the lane without a waveform.
void TrackLaneComponent::setWaveformSource (juce::AudioThumbnail* source)
{
    thumbnail = source;
    // Two recordings can have the same length and the same number of finished samples. The counter
    // tells them apart in the render key, where the old waveform would otherwise stay on screen.
    ++waveformGeneration;
    peakSource = source != nullptr ? std::make_unique<PeakSource> (*source) : nullptr;
    // The model holds a plain pointer to the object that peakSource owns, so it has to be renewed
    // right after each replacement; until this line it still points to the old one.
    model.peakSource = peakSource.get();
    repaint();
}

// The range is stored as given, even when empty or reversed. Drawing then uses a span of one
// second in place of end minus start, and the handlers that edit hits or report the wheel do
// nothing.
void TrackLaneComponent::setViewRange (double start, double end, double tempo, double offset, const BeatGrid& grid)
{
    model.viewStart = start;
    model.viewEnd = end;
    // Block widths are found by dividing by the tempo, so zero, a negative tempo or NaN becomes
    // 120.
    model.bpm = tempo > 0.0 ? tempo : 120.0;
    model.gridOffset = offset;
    model.setBeatGrid (grid);
    repaint();
}

bool TrackLaneComponent::setPlayhead (double seconds)
{
    // Written as a negated test so that NaN also counts as "not moved". The comparison is with the
    // stored position, so tiny steps add up: from 2.0 s, 2.000004 is ignored, and 2.000012 moves
    // the playhead.
    if (! (std::abs (seconds - model.playhead) >= 1e-5))
        return false;
    model.playhead = seconds;
    repaint();
    return true;
}

juce::String TrackLaneComponent::writeDragMidiFile() const
{
    // The shared temporary folder would give the file a name anyone can predict and
    // replace; without a folder from the owner the program's private one is used.
    return model.writeDragMidiFile (dragFolder != juce::File() ? dragFolder : PrivateTempFolders::root());
}

// The folder is just stored here and read when a drag asks for the file, so it can be changed
// between drags.
void TrackLaneComponent::setDragOutput (ExternalDragService* service, const juce::File& folder)
{
    dragFolder = folder;
    nameLabel.setDragService (service);
}

// The controls have fixed places whatever the size of the lane. The rightmost end at 133 + 24 =
// 157, inside the 160 pixels that paint leaves to the left of the time axis; anything wider would
// cover the body.
void TrackLaneComponent::resized()
{
    nameLabel.setText (model.name, juce::dontSendNotification);
    nameLabel.setBounds (5, 10, 95, 28);
    muteButton.setBounds (10, 45, 28, 28);
    soloButton.setBounds (42, 45, 28, 28);
    magnetButton.setBounds (5, 82, 20, 20);
    snapCombo.setBounds (29, 80, 71, 24);
    attackLabel.setBounds (5, 110, 45, 14);
    attackKnob.setBounds (5, 124, 45, 60);
    releaseLabel.setBounds (50, 110, 45, 14);
    releaseKnob.setBounds (50, 124, 45, 60);
    downloadButton.setBounds (105, 12, 24, 24);
    exportButton.setBounds (133, 12, 24, 24);
    volFader.setBounds (105, 40, 24, 128);
    volLabel.setBounds (105, 169, 24, 12);
    panFader.setBounds (133, 40, 24, 128);
    panLabel.setBounds (133, 169, 24, 12);
}

//==============================================================================
// Mouse editing: the mouse is turned into times here, the model edits.

void TrackLaneComponent::mouseMove (const juce::MouseEvent& e)
{
    const auto l = LaneInteractionLayout::make (0, 0, getWidth(), getHeight());
    // The cursor changes within 6 pixels of the line, while mouseDown grabs it within 10, so the
    // line can be caught slightly before the cursor shows it.
    const bool overLine = ! model.isShaker() && l.hasBody() && e.x > l.bodyLeft
        && std::abs (e.position.y - l.thresholdLineY (model.threshold)) < 6.0;
    setMouseCursor (overLine ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor);
}

// The threshold line comes first, then the hit strip: a right press removes a hit, a left press
// grabs or adds one. The removal is reported at once; a left press is reported by mouseUp, so that
// press, drag and release make one edit.
void TrackLaneComponent::mouseDown (const juce::MouseEvent& e)
{
    if (model.isShaker())
        return;
    // The model's edits may use the snap and gate times, so they are taken from the controls
    // before anything changes.
    syncControls();
    const auto l = LaneInteractionLayout::make (0, 0, getWidth(), getHeight());
    if (! l.hasBody())
        return;
    const auto& mods = e.mods;
    // Tested before the hit strip, so where both lie under the pointer the line wins and no hit is
    // added.
    if (mods.isLeftButtonDown() && e.x > l.bodyLeft
        && std::abs (e.position.y - l.thresholdLineY (model.threshold)) < 10.0)
    {
        model.thresholdDragging = true;
        return;
    }
    // An empty, reversed or NaN view has no usable time scale, so it is refused before the pointer
    // is turned into a time.
    if (! l.inHitStrip (e.x, e.y) || ! (model.viewEnd > model.viewStart))
        return;
    const double span = model.viewEnd - model.viewStart;
    const double W = l.timeAt (e.position.x, model.viewStart, model.viewEnd);
    // Four pixels expressed in seconds, the reach within which a hit counts as being under the
    // pointer. With a body of 800 pixels showing 8 seconds that is 4 / 800 x 8 = 0.04 s, so the
    // reach stays the same on screen at any zoom.
    const double px4 = 4.0 / l.bodyWidth * span;
    if (mods.isRightButtonDown())
    {
        if (model.removeHitAt (W, px4, onBeforeEdit))
        {
            repaint();
            if (onHitsEdited)
                onHitsEdited();
        }
        return;
    }
    if (! mods.isLeftButtonDown())
        return;
    model.grabOrAddAt (W, px4, onBeforeEdit);
    // Remembered so that mouseUp reports the edit even if the mouse did not move in between.
    hitEdited = true;
    repaint();
}

void TrackLaneComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (model.isShaker())
        return;
    const auto l = LaneInteractionLayout::make (0, 0, getWidth(), getHeight());
    if (! l.hasBody())
        return;
    // Once grabbed, the line follows the mouse without another distance test, even when the
    // pointer leaves its neighbourhood. The owner hears of the change at each step of the drag.
    if (model.thresholdDragging)
    {
        model.threshold = l.thresholdForY (e.position.y);
        if (onThresholdChanged)
            onThresholdChanged (model.threshold);
        if (onStateChanged)
            onStateChanged();
        repaint();
        return;
    }
    if (! e.mods.isLeftButtonDown())
        return;
    // The model says whether the drag changed anything, which saves a repaint when it did not.
    if (model.dragTo (l.timeAt (e.position.x, model.viewStart, model.viewEnd)))
        repaint();
}

void TrackLaneComponent::mouseUp (const juce::MouseEvent&)
{
    if (model.isShaker())
        return;
    // mouseDrag has already reported the threshold, so the release just ends the drag and does not
    // count as a hit edit.
    if (model.thresholdDragging)
    {
        model.thresholdDragging = false;
        return;
    }
    const bool dropped = model.dropGrabbed();
    const bool edited = dropped || hitEdited;
    // Cleared before the callback, so the flag is already down if the owner comes back into the
    // lane from onHitsEdited, and the next release starts fresh.
    hitEdited = false;
    repaint();
    if (edited && onHitsEdited)
        onHitsEdited();
}

void TrackLaneComponent::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto l = LaneInteractionLayout::make (0, 0, getWidth(), getHeight());
    if (! l.hasBody() || ! l.inBody (e.x, e.y) || ! (model.viewEnd > model.viewStart))
        return;
    // The pointer's place across the body as a fraction, which becomes the time the owner can zoom
    // around. A quarter of the way across a view from 4 to 12 s gives 4 + 0.25 x 8 = 6 s.
    const double f = juce::jlimit (0.0, 1.0, (e.position.x - l.bodyLeft) / (double) l.bodyWidth);
    if (onWheel)
        onWheel (model.viewStart + f * (model.viewEnd - model.viewStart), wheel.deltaX, wheel.deltaY);
}

//==============================================================================
// Drawing.

namespace
{
// Copies the pixels of one image into another of the same size and format that nobody else
// holds; false when that is not the case (the caller then makes a new copy).
bool copyPixelsInto (const juce::Image& from, juce::Image& to)
{
    // Images share their pixels by reference count. Writing into one that somebody else also holds
    // would change their picture, hence the test for a count above one.
    if (! to.isValid() || to.getFormat() != from.getFormat() || to.getBounds() != from.getBounds()
        || to.getReferenceCount() > 1)
        return false;
    const juce::Image::BitmapData src (from, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst (to, juce::Image::BitmapData::writeOnly);
    // Copied row by row, since the rows of an image may be padded and the two images need not be
    // padded alike.
    for (int y = 0; y < src.height; ++y)
        std::memcpy (dst.getLinePointer (y), src.getLinePointer (y), (size_t) src.width * (size_t) src.pixelStride);
    return true;
}

// One colour's share of a zoomed-out picture, composed pixel by pixel: every layer of that
// colour adds its opacity over what is there (as drawing them one by one would), and the
// result is drawn in one go. Positions are lane pixels; what falls outside the area is dropped.
class ColumnLayer
{
public:
    // Negative sizes count as zero; converted straight to size_t they would ask for an enormous
    // buffer.
    explicit ColumnLayer (juce::Rectangle<int> r)
        : area (r)
        , alpha ((size_t) juce::jmax (0, r.getWidth()) * (size_t) juce::jmax (0, r.getHeight()), 0)
        , used ((size_t) juce::jmax (0, r.getWidth()), false)
    {
    }

    // Adds an opacity over the rows [y0, y1) of the column x.
    void add (int x, int y0, int y1, float opacity)
    {
        // From here on x, y0 and y1 count from the area's corner. Rows are cut to the area, and a
        // range that ends up empty adds nothing.
        x -= area.getX();
        y0 = juce::jmax (0, y0 - area.getY());
        y1 = juce::jmin (area.getHeight(), y1 - area.getY());
        // The negated comparison also turns away a NaN opacity.
        if (x < 0 || x >= area.getWidth() || ! (opacity > 0.0f))
            return;
        // Opacities are kept as bytes: 0.2 becomes 51, and anything above 1 becomes 255.
        const int a = juce::roundToInt (juce::jmin (opacity, 1.0f) * 255.0f);
        const auto w = (size_t) area.getWidth();
        used[(size_t) x] = used[(size_t) x] || (a > 0 && y1 > y0);
        touchRows (y0, y1);
        for (int y = y0; y < y1; ++y)
            over (alpha[(size_t) y * w + (size_t) x], a);
    }

    // Sets an opacity per column (from the area's left edge) over the rows [y0, y1), in a
    // layer that nothing was added to yet.
    void setColumns (int y0, int y1, const std::vector<float>& opacity)
    {
        // These rows are overwritten, not combined, so this has to come before any add or stamp on
        // the same layer; whatever was there would be lost.
        y0 = juce::jmax (0, y0 - area.getY());
        y1 = juce::jmin (area.getHeight(), y1 - area.getY());
        const int w = juce::jmin (area.getWidth(), (int) opacity.size());
        // One row is worked out once and copied into each row of the range. If fewer opacities
        // than columns are given, the columns on the right stay empty.
        std::vector<juce::uint8> a ((size_t) juce::jmax (0, w));
        for (int x = 0; x < w; ++x)
        {
            a[(size_t) x] = (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, opacity[(size_t) x]) * 255.0f);
            used[(size_t) x] = used[(size_t) x] || (a[(size_t) x] > 0 && y1 > y0);
        }
        for (int y = y0; y < y1; ++y)
            std::memcpy (alpha.data() + (size_t) y * (size_t) area.getWidth(), a.data(), a.size());
        touchRows (y0, y1);
    }

    // Adds a coverage image (size x size bytes, `covered` listing its non-zero bytes by
    // index) with its top-left at (x, y).
    void stamp (const std::vector<juce::uint8>& coverage, const std::vector<juce::uint8>& covered, int size, int x,
                int y)
    {
        x -= area.getX();
        y -= area.getY();
        // Marks the full width of the sprite, including columns where its coverage is zero. That
        // is harmless, because draw skips pixels of zero opacity. For x = -3 the loop starts at i
        // = 3, the first sprite column inside the area.
        for (int i = juce::jmax (0, -x); i < size && x + i < area.getWidth(); ++i)
            used[(size_t) (x + i)] = true;
        touchRows (juce::jmax (0, y), juce::jmin (area.getHeight(), y + size));
        const auto w = (size_t) area.getWidth();
        if (x >= 0 && y >= 0 && x + size <= area.getWidth() && y + size <= area.getHeight())
        {
            // Wholly inside: only the covered bytes are visited.
            auto* origin = alpha.data() + (size_t) y * w + (size_t) x;
            // An index counts through the sprite row by row: with size 9, index 20 is row 2,
            // column 2.
            for (const auto index : covered)
                over (origin[(size_t) (index / size) * w + (size_t) (index % size)], coverage[index]);
            return;
        }
        // A sprite that crosses the border goes through its visible part with bounds on both axes;
        // the direct indexing above would write outside the buffer.
        for (int j = juce::jmax (0, -y); j < size && y + j < area.getHeight(); ++j)
            for (int i = juce::jmax (0, -x); i < size && x + i < area.getWidth(); ++i)
                if (const int c = coverage[(size_t) (j * size + i)]; c > 0)
                    over (alpha[(size_t) (y + j) * w + (size_t) (x + i)], c);
    }

    // Draws the layer in one colour: straight into target when it is given (the picture being
    // rendered, at one physical pixel per lane pixel and without alpha, with the layer inside
    // the clip), else as an image.
    void draw (juce::Graphics& g, juce::Colour colour, juce::Image* target) const
    {
        // An empty area would also ask for an image of no size further down.
        if (area.isEmpty())
            return;
        const auto c = colour.withAlpha (1.0f);
        // The direct way writes to the pixels past the Graphics object, so neither its clip nor
        // its transform applies. The area therefore has to lie wholly within the target, in the
        // target's own pixels.
        if (target != nullptr && target->getFormat() == juce::Image::RGB && target->getBounds().contains (area))
        {
            // Red and blue go through one 32-bit word, two 16-bit lanes: (dst x (255 - k) +
            // colour x k) / 255, rounded, with the colour's products from a table.
            const juce::uint32 colourRB = ((juce::uint32) c.getRed() << 16) | c.getBlue(), colourG = c.getGreen();
            juce::uint32 rbTimes[256], gTimes[256];
            for (juce::uint32 k = 0; k < 256; ++k)
            {
                // The rounding constant, 0x80 for each 16-bit lane, is already added here. A lane
                // reaches at most 255 x 255 + 128 = 65153, below 65536, so blue does not carry
                // into red.
                rbTimes[k] = colourRB * k + 0x00800080u;
                gTimes[k] = colourG * k + 0x80u;
            }
            // The byte order of a pixel depends on the platform, so the channels are reached
            // through JUCE's own indices.
            constexpr int ri = juce::PixelRGB::indexR, gi = juce::PixelRGB::indexG, bi = juce::PixelRGB::indexB;
            juce::Image::BitmapData d (*target, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                       juce::Image::BitmapData::readWrite);
            const auto runs = usedColumnRuns();
            // Only the rows that anything was added to.
            for (int y = firstRow; y < endRow; ++y)
            {
                const auto* a = alpha.data() + (size_t) y * (size_t) area.getWidth();
                auto* line = d.getLinePointer (y);
                for (const auto& [from, to] : runs)
                {
                    auto* p = line + (size_t) from * (size_t) d.pixelStride;
                    for (int x = from; x < to; ++x, p += d.pixelStride)
                    {
                        const juce::uint32 k = a[x];
                        if (k == 0)
                            continue;
                        // Full opacity replaces the pixel, which spares the mixing and gives the
                        // same result.
                        if (k == 255)
                        {
                            p[ri] = (juce::uint8) (colourRB >> 16);
                            p[gi] = (juce::uint8) colourG;
                            p[bi] = (juce::uint8) colourRB;
                            continue;
                        }
                        // Both parts of the mix, with the rounding included in the table. Old
                        // value 100, colour 200 and k = 51 give 100 x 204 + 200 x 51 + 128 =
                        // 30728.
                        const juce::uint32 rb = (((juce::uint32) p[ri] << 16) | p[bi]) * (255u - k) + rbTimes[k];
                        const juce::uint32 gv = (juce::uint32) p[gi] * (255u - k) + gTimes[k];
                        // Divides both lanes by 255 with shifts: 30728 + (30728 >> 8) = 30848, and
                        // 30848 >> 8 = 120. The mask keeps red's low byte, which the shift moves
                        // down, out of the blue lane.
                        const juce::uint32 rb2 = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
                        p[ri] = (juce::uint8) (rb2 >> 16);
                        p[bi] = (juce::uint8) rb2;
                        p[gi] = (juce::uint8) ((gv + (gv >> 8)) >> 8);
                    }
                }
            }
            return;
        }
        // JUCE keeps ARGB pixels premultiplied, so each of the 256 opacities gets its finished
        // pixel here and the loop below merely looks it up.
        juce::PixelARGB shades[256];
        for (int a = 0; a < 256; ++a)
        {
            shades[a] = c.getPixelARGB();
            shades[a].multiplyAlpha (a);
        }
        // Left uncleared because the loops write each of its pixels, transparent ones included.
        juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), false);
        {
            // The inner scope ends the write access before the image is drawn.
            juce::Image::BitmapData d (image, juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < area.getHeight(); ++y)
            {
                auto* line = d.getLinePointer (y);
                const auto* a = alpha.data() + (size_t) y * (size_t) area.getWidth();
                for (int x = 0; x < area.getWidth(); ++x)
                    std::memcpy (line + (size_t) x * (size_t) d.pixelStride, &shades[a[x]], sizeof (juce::PixelARGB));
            }
        }
        g.setOpacity (1.0f);   // an image is drawn at the opacity of the current colour
        g.drawImageAt (image, area.getX(), area.getY());
    }

private:
    void touchRows (int y0, int y1) noexcept
    {
        // An empty range must not widen the touched rows: after clipping, y1 can lie above y0, and
        // taking either in would make draw visit rows that hold nothing.
        if (y1 <= y0)
            return;
        firstRow = juce::jmin (firstRow, y0);
        endRow = juce::jmax (endRow, y1);
    }

    // dst + a - dst x a / 255, rounded.
    static void over (juce::uint8& dst, int a) noexcept
    {
        // The shifts stand for a rounded division by 255. For dst = 128 and a = 128, t is 16512
        // and the product part 64, so the result is 192. The sum stays within a byte, and layers
        // can pile up without wrapping round.
        const int t = dst * a + 128;
        dst = (juce::uint8) (dst + a - ((t + (t >> 8)) >> 8));
    }

    // The runs [from, to) of columns that anything was added to.
    std::vector<std::pair<int, int>> usedColumnRuns() const
    {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < area.getWidth(); ++x)
            if (used[(size_t) x])
            {
                // A column that touches the last run extends it; another opens a new one. Used
                // columns 3, 4, 5 and 9 give [3, 6) and [9, 10).
                if (! runs.empty() && runs.back().second == x)
                    runs.back().second = x + 1;
                else
                    runs.push_back ({ x, x + 1 });
            }
        return runs;
    }

    // In lane coordinates; the two buffers below start at its top-left corner, with the opacities
    // stored row after row.
    juce::Rectangle<int> area;
    std::vector<juce::uint8> alpha;
    std::vector<bool> used;
    // These start values make an empty range, so a layer that nothing was added to skips the row
    // loop in draw.
    int firstRow = std::numeric_limits<int>::max(), endRow = 0;   // the rows [first, end) added to
};

// A hit dot (7 px across) as the framework draws it, at a quarter-pixel grid of offsets:
// coverage images of dotSpriteSize squared bytes, indexed by 4 x the y offset plus the x offset.
constexpr int dotSpriteSize = 9;
// At the largest offset of 0.75 a dot ends at 7.75, so nine pixels hold it whole. The 81 indices
// run from 0 to 80 and fit in the bytes that dotSpriteCover stores.
static_assert (dotSpriteSize * dotSpriteSize <= 256, "sprite indices are bytes");
const std::vector<std::vector<juce::uint8>>& dotSprites()
{
    // Built once, at the first call, and kept for the life of the program.
    static const auto sprites = []
    {
        std::vector<std::vector<juce::uint8>> all;
        for (int k = 0; k < 16; ++k)
        {
            juce::Image image (juce::Image::SingleChannel, dotSpriteSize, dotSpriteSize, true);
            {
                // The Graphics object lives in its own scope so that drawing has ended before the
                // pixels are read.
                juce::Graphics g (image);
                g.setColour (Palette::textWhite);
                // k runs through the x offsets first: k = 6 is shifted by 0.5 to the right and
                // 0.25 down. stampDot computes its index in the same order.
                g.fillEllipse ((float) (k % 4) * 0.25f, (float) (k / 4) * 0.25f, 7.0f, 7.0f);
            }
            std::vector<juce::uint8> coverage ((size_t) (dotSpriteSize * dotSpriteSize));
            const juce::Image::BitmapData d (image, juce::Image::BitmapData::readOnly);
            for (int y = 0; y < dotSpriteSize; ++y)
                for (int x = 0; x < dotSpriteSize; ++x)
                    coverage[(size_t) (y * dotSpriteSize + x)] = *d.getPixelPointer (x, y);
            all.push_back (std::move (coverage));
        }
        return all;
    }();
    return sprites;
}

// The indices of each sprite's non-zero bytes.
const std::vector<std::vector<juce::uint8>>& dotSpriteCover()
{
    // Follows the order of dotSprites, so one index picks a sprite and its list of covered bytes.
    static const auto cover = []
    {
        std::vector<std::vector<juce::uint8>> all;
        for (const auto& sprite : dotSprites())
        {
            std::vector<juce::uint8> indices;
            for (size_t i = 0; i < sprite.size(); ++i)
                if (sprite[i] > 0)
                    indices.push_back ((juce::uint8) i);
            all.push_back (std::move (indices));
        }
        return all;
    }();
    return cover;
}

// Stamps a dot whose top-left corner is at (x, y).
void stampDot (ColumnLayer& layer, float x, float y)
{
    // Converting a NaN, an infinity or a float beyond the range of int is undefined. Dots that far
    // out are not visible anyway.
    if (! std::isfinite (x) || ! std::isfinite (y) || std::abs (x) > 1.0e6f || std::abs (y) > 1.0e6f)
        return;
    int ix = (int) std::floor (x), iy = (int) std::floor (y);
    // The position is split into whole pixels and the nearest quarter. floor, unlike a plain cast,
    // also works left of zero: -0.3 becomes pixel -1 plus 0.75.
    int fx = juce::roundToInt ((x - (float) ix) * 4.0f), fy = juce::roundToInt ((y - (float) iy) * 4.0f);
    // The remainder may round up to a full pixel: 10.9 gives 10 and four quarters, which is pixel
    // 11 with no offset. Without the carry the index would pick a wrong sprite or run past the
    // table.
    if (fx == 4)
    {
        ++ix;
        fx = 0;
    }
    if (fy == 4)
    {
        ++iy;
        fy = 0;
    }
    const auto k = (size_t) (fy * 4 + fx);
    layer.stamp (dotSprites()[k], dotSpriteCover()[k], dotSpriteSize, ix, iy);
}
}

juce::Colour TrackLaneComponent::colourWithAlpha (float alpha) const
{
    return juce::Colour (model.colourArgb).withAlpha (alpha);
}

// Gathers what the cached picture depends on. Whatever new value the drawing reads has to be added
// here, or the lane keeps showing the old picture after it changes. The playhead is left out on
// purpose, since paint draws it afterwards.
LaneRenderKey TrackLaneComponent::currentKey (float scale) const
{
    LaneRenderKey k;
    k.width = getWidth();
    k.height = getHeight();
    k.scalePercent = juce::roundToInt (100.0f * scale);
    k.viewStart = model.viewStart;
    k.viewEnd = model.viewEnd;
    k.bpm = model.bpm;
    k.gridOffset = model.gridOffset;
    k.threshold = model.threshold;
    k.attack = model.attackMs;
    k.release = model.releaseMs;
    // -1 sets a lane without a thumbnail apart from one whose thumbnail is still empty.
    k.totalLength = thumbnail != nullptr ? thumbnail->getTotalLength() : -1.0;
    // Grows while a file is being read, so the waveform is redrawn as more of it arrives.
    k.finishedSamples = thumbnail != nullptr ? thumbnail->getNumSamplesFinished() : -1;
    k.snapId = model.snapId;
    k.envelopeFrames = model.envelope.size();
    k.hitCount = model.hits.size();
    k.hitsHash = LaneRenderKey::hashHits (model.hits, model.viewStart, model.viewEnd);
    k.gridHasBeats = model.beatGrid.beats.size() >= 2;
    k.envelopeGeneration = model.envelope.generation();
    k.beatTimesHash = model.beatTimesHash;
    k.waveformGeneration = waveformGeneration;
    return k;
}

// Brings the cached picture up to date if its key changed, copies it to the screen, and then draws
// the playhead and the frame over it. Playback thus costs a copy and a few small shapes per step.
void TrackLaneComponent::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const double span = model.viewEnd > model.viewStart ? model.viewEnd - model.viewStart : 1.0;
    // Comes before the key is made, because the key reads the attack, release and snap from the
    // model.
    syncControls();
    // The picture is rendered at the screen's own resolution, and at no less than one pixel per
    // lane pixel when the context is scaled down.
    const float s = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto key = currentKey (s);
    if (! cachedImage.isValid() || ! key.matches (renderKey))
    {
        // At least one pixel each way, since an image of no size is not valid and the test above
        // would fail at each paint.
        const int iw = juce::jmax (1, juce::roundToInt (w * s)), ih = juce::jmax (1, juce::roundToInt (h * s));
        // Three layers, each redrawn only when its own inputs change: the panels' backgrounds
        // (the size), the backdrop of grid and waveform (the view, grid and audio), and the
        // envelope, gates, threshold and hits over a copy of the backdrop.
        if (backgroundImage.getWidth() != iw || backgroundImage.getHeight() != ih || backgroundScale != s)
        {
            backgroundImage = juce::Image (juce::Image::RGB, iw, ih, true);
            juce::Graphics bg (backgroundImage);
            bg.addTransform (juce::AffineTransform::scale (s));
            renderLaneBackground (bg);
            backgroundScale = s;
            // The backdrop was copied from the old background, so it goes with it.
            backdropImage = {};
        }
        const auto backdrop = key.backdropInputs();
        if (! backdropImage.isValid() || ! backdrop.matches (backdropKey))
        {
            // A deep copy: an Image assigned plainly would share its pixels, and the grid would be
            // drawn into the stored background as well.
            backdropImage = backgroundImage.createCopy();
            juce::Graphics bg (backdropImage);
            bg.addTransform (juce::AffineTransform::scale (s));
            renderLaneBackdrop (bg);
            backdropKey = backdrop;
            ++backdropRebuilds;
        }
        // Reuses the memory of the last picture where possible, so dragging a hit or the threshold
        // does not allocate a new image at each step.
        if (! copyPixelsInto (backdropImage, cachedImage))
            cachedImage = backdropImage.createCopy();
        juce::Graphics ig (cachedImage);
        ig.addTransform (juce::AffineTransform::scale (s));
        // At one physical pixel per lane pixel the zoomed-out layers go straight into the picture.
        directTarget = s == 1.0f ? &cachedImage : nullptr;
        renderLaneContent (ig);
        // Cleared straight away, so that a later renderLaneImage, which draws into its caller's
        // context, does not write into the cached picture.
        directTarget = nullptr;
        renderKey = key;
        ++rebuilds;
    }
    g.setOpacity (1.0f);
    // At equal size the pixels are copied one to one; on a scaled display the larger picture is
    // fitted into the lane's bounds.
    if (cachedImage.getWidth() == w && cachedImage.getHeight() == h)
        g.drawImageAt (cachedImage, 0, 0);
    else
        g.drawImage (cachedImage, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    // The lowest 8 pixels of the component are the gap below the lane and belong neither to the
    // playhead nor to the frame.
    const int I = juce::jmax (h - 8, 0);
    if (! model.isShaker() && model.playhead >= model.viewStart && model.playhead <= model.viewEnd && w > 160)
    {
        // The time axis begins 160 pixels from the left. With a width of 960 and a view from 10 to
        // 20 s, a playhead at 12.5 s stands at 160 + 0.25 x 800 = 360.
        const float px = (float) (160.0 + (model.playhead - model.viewStart) / span * juce::jmax (w - 160, 0));
        const int K = juce::jmin (I, (int) (0.75 * I));
        const float bottom = (float) (K + 6 + juce::jmax (I - K - 6, 0));
        const juce::Colour yellow = Palette::yellow;
        g.setColour (yellow.withAlpha (0.2f));
        g.fillRect (px - 1.5f, 0.0f, 3.0f, bottom);
        g.setColour (yellow);
        g.fillRect (px - 0.25f, 0.0f, 0.5f, bottom);
        juce::Path tri;
        tri.addTriangle (px - 4.0f, 0.0f, px + 4.0f, 0.0f, px, 6.0f);
        g.fillPath (tri);
    }
    g.setColour (Palette::sheen.withAlpha (0.12f));
    g.drawRect (juce::Rectangle<float> (0.5f, 0.5f, (float) juce::jmax (w - 1, 0), (float) juce::jmax (I - 1, 0)),
                1.0f);
}

// Draws the same three layers in the same order straight into the given context, without the
// caches and without the playhead and frame. It uses the attack, release and snap that the model
// holds at that moment.
void TrackLaneComponent::renderLaneImage (juce::Graphics& g)
{
    renderLaneBackground (g);
    renderLaneBackdrop (g);
    renderLaneContent (g);
}

// In paint this layer is redrawn just for a new size or scale. Anything that depends on the view,
// the hits or the audio belongs in one of the other two layers, or it would go stale here.
void TrackLaneComponent::renderLaneBackground (juce::Graphics& g)
{
    const auto L = LaneRenderLayout::make (0, 0, getWidth(), getHeight());
    const int x = 0, y = 0;

    // The gaps between the panels and the strip below them show the drum editor's own
    // background; painting it here makes the lane opaque, so a playhead move repaints the
    // lane alone and the picture is copied rather than blended.
    g.fillAll (backgroundColour);

    g.setColour (Palette::laneHeader);
    g.fillRect (x, y, L.hw, L.I);
    // The channel colour marks the header (the stored colour has no alpha of its own).
    g.setColour (colourWithAlpha (1.0f));
    g.fillRect (x, y, juce::jmin (L.hw, 4), L.I);
    g.setColour (Palette::sheen.withAlpha (0.08f));
    // In a very narrow header the line shrinks or disappears, so it does not cover the colour
    // stripe.
    const int sepWidth = juce::jmin (L.hw - 4, 2);
    if (sepWidth > 0)
        g.fillRect (x + L.hw - sepWidth, y, sepWidth, L.I);

    if (! L.hasBody())
        return;

    juce::Graphics::ScopedSaveState bodyState (g);
    g.reduceClipRegion (L.x0, y, L.bw, L.I);
    const auto& A = L.waveform;
    const auto& B = L.onset;
    const auto& C = L.upper;
    const auto& D = L.blocks;
    // One gradient runs over the height of both upper panels, so the waveform panel and the onset
    // panel look like one surface despite the gap between them.
    juce::ColourGradient upper (Palette::lanePaneTop, 0.0f, (float) C.y, Palette::lanePaneBottom, 0.0f,
                                (float) C.bottom(), false);
    g.setGradientFill (upper);
    g.fillRect (A.x, A.y, A.w, A.h);
    g.fillRect (B.x, B.y, B.w, B.h);
    juce::ColourGradient lower (Palette::lanePaneTop, 0.0f, (float) D.y, Palette::lanePaneBottom, 0.0f,
                                (float) D.bottom(), false);
    g.setGradientFill (lower);
    g.fillRect (D.x, D.y, D.w, D.h);
    juce::ColourGradient shadow (Palette::shade.withAlpha (0.5f), 0.0f, (float) D.y, Palette::clear, 0.0f,
                                 (float) D.y + 10.0f, false);
    g.setGradientFill (shadow);
    g.fillRect (D.x, D.y, D.w, juce::jmin (10, D.h));
    g.setColour (Palette::sheen.withAlpha (0.04f));
    g.fillRect (D.x, D.y, D.w, 1);

    if (model.isShaker())
    {
        drawUnavailablePanel (g, { A.x, A.y, A.w, A.h });
        drawUnavailablePanel (g, { B.x, B.y, B.w, B.h });
        drawUnavailablePanel (g, { D.x, D.y, D.w, D.h });
    }
}

// Decided by the number of beats in view against the width of the body, so the same stretch can
// switch over when the lane is resized.
bool TrackLaneComponent::drawsByColumn() const
{
    const auto L = LaneRenderLayout::make (0, 0, getWidth(), getHeight());
    const auto& grid = model.beatGrid;
    return LaneDrawingRules::drawsByColumn (grid.secondsToBeat (model.viewStart), grid.secondsToBeat (model.viewEnd),
                                            L.bw);
}

// Holds what stays the same while hits, threshold or gate times are edited: first the grid lines,
// then the waveform over them.
void TrackLaneComponent::renderLaneBackdrop (juce::Graphics& g)
{
    const auto L = LaneRenderLayout::make (0, 0, getWidth(), getHeight());
    const int y = 0;
    if (! L.hasBody() || model.isShaker())
        return;

    const double vs = model.viewStart, ve = model.viewEnd;
    const double span = ve > vs ? ve - vs : 1.0;
    auto xOf = [&] (double t, double left, double width) { return (float) (left + (t - vs) / span * width); };

    juce::Graphics::ScopedSaveState bodyState (g);
    g.reduceClipRegion (L.x0, y, L.bw, L.I);

    const auto& A = L.waveform;
    const auto& B = L.onset;
    const auto& C = L.upper;
    const auto& D = L.blocks;

    // Beat grid across all three panels.
    {
        const auto& grid = model.beatGrid;
        const double sub = model.snapBeats();
        // A snap without a length of its own still needs a subdivision for judging which lines
        // show; a quarter of a beat is used.
        const double sb = sub > 0.0 ? sub : 0.25;
        const double b0 = grid.secondsToBeat (vs), b1 = grid.secondsToBeat (ve);
        const auto step = LaneDrawingRules::gridLineStep (sub, b0, b1, L.bw);
        const double pps = L.bw / span;
        // The small margin keeps the last line when the repeated additions land a hair past the
        // end of the view.
        for (double p = step.start; p <= b1 + 1e-5; p += step.step)
        {
            // Goes through the beat grid instead of assuming a fixed beat length, so the lines
            // follow a tempo that drifts.
            const float px = xOf (grid.beatToSeconds (p), L.x0, L.bw);
            if (px < (float) L.x0 || px > (float) (L.x0 + L.bw))
                continue;
            const auto tick = grid.tickVisibility (p, sb, pps, sub > 0.0);
            juce::Colour c;
            float thickness = 0.0f;
            // Bars are tested before beats because each bar line is also a whole beat. p = 8 gives
            // 2 and is a bar, p = 6 gives 1.5 and falls through to the beats, and 6.25 is a
            // subdivision. A bar has four beats here.
            if (std::abs (std::round (p / 4.0) - p / 4.0) < 0.01)
            {
                if (! tick.bar)
                    continue;
                c = Palette::sheen.withAlpha (0.45f);
                thickness = 2.0f;
            }
            else if (std::abs (std::round (p) - p) < 0.01)
            {
                if (! tick.beat)
                    continue;
                c = Palette::accent.withAlpha (0.35f);
                thickness = 1.5f;
            }
            else
            {
                if (! tick.subBeat)
                    continue;
                c = Palette::sheen.withAlpha (0.12f);
                thickness = 1.0f;
            }
            g.setColour (c);
            // Drawn panel by panel, centred on the position, so the gaps between the panels stay
            // free of lines.
            for (const auto* r : { &A, &B, &D })
                g.fillRect (px - thickness * 0.5f, (float) r->y, thickness, (float) r->h);
        }
    }

    juce::Graphics::ScopedSaveState upperState (g);
    g.reduceClipRegion (C.x, C.y, C.w, C.h);
    if (thumbnail != nullptr && thumbnail->getTotalLength() > 0.0 && A.h > 0)
    {
        g.setColour (colourWithAlpha (0.9f));
        thumbnail->drawChannel (g, { A.x, A.y, A.w, A.h }, vs, ve, 0, 1.0f);
    }
}

// Draws the envelope, gates, threshold and hits. The order matters beyond what covers what: the
// envelope part stores its length and scale in the model, and placeHitMarker later reads both to
// set the dots on the curve.
void TrackLaneComponent::renderLaneContent (juce::Graphics& g)
{
    const auto L = LaneRenderLayout::make (0, 0, getWidth(), getHeight());
    const int y = 0;
    // Without a body there is nothing to place: every x below would divide by its width.
    if (! L.hasBody() || model.isShaker())
        return;

    const double vs = model.viewStart, ve = model.viewEnd;
    const double span = ve > vs ? ve - vs : 1.0;
    auto xOf = [&] (double t, double left, double width) { return (float) (left + (t - vs) / span * width); };
    // Zoomed out, the hits and gates are drawn as what each pixel column holds.
    const bool byColumn = drawsByColumn();

    juce::Graphics::ScopedSaveState bodyState (g);
    g.reduceClipRegion (L.x0, y, L.bw, L.I);

    const auto& A = L.waveform;
    const auto& B = L.onset;
    const auto& C = L.upper;
    const auto& D = L.blocks;

    const auto& env = model.envelope.values();
    const int n = env.size();
    {
        juce::Graphics::ScopedSaveState upperState (g);
        g.reduceClipRegion (C.x, C.y, C.w, C.h);

        model.envelopeSeconds = n * OnsetEnvelope::frameSeconds;
        // A small positive start value, so that without an envelope there is still a scale that
        // can be divided by.
        model.visibleEnvelopeMax = 1e-4;
        if (n > 0 && model.envelopeSeconds > 0.0)
        {
            const double es = model.envelopeSeconds;
            // The inner limit keeps the product within the range of int before the cast, and the
            // outer one picks an existing frame. With 1000 frames over 10 seconds, a view that
            // starts at 2 s begins at frame 200.
            const int i0 = juce::jlimit (0, n - 1, (int) juce::jlimit (-1.0e9, 1.0e9, vs / es * n));
            const int i1 = juce::jlimit (0, n - 1, (int) juce::jlimit (-1.0e9, 1.0e9, ve / es * n));
            // The largest value in view, kept while the envelope and the frames in view stay.
            if (visibleMaxFor.generation != model.envelope.generation() || visibleMaxFor.first != i0
                || visibleMaxFor.last != i1 || visibleMaxFor.frames != n)
            {
                // Starting above zero keeps silence from giving a maximum of zero.
                double m = 1e-4;
                for (int i = i0; i <= i1; ++i)
                    m = juce::jmax (m, env.getUnchecked (i));
                visibleMaxFor = { model.envelope.generation(), i0, i1, n, m };
            }
            model.visibleEnvelopeMax = OnsetEnvelope::scaleForMaximum (visibleMaxFor.maximum);
            const double vmax = model.visibleEnvelopeMax;

            const float bottom = (float) B.bottom();
            // Roughly one point per pixel: 4000 frames on 800 pixels are read in steps of 5. With
            // fewer frames than pixels the division gives 0, and the step becomes 1 so that the
            // loops advance.
            const int frameStep = juce::jmax (1, B.w > 0 ? (i1 - i0) / B.w : 1);
            // Five pixels stay free at the top: in a panel 65 pixels high a value equal to vmax
            // rises 60 pixels. The threshold line and the hit dots use the same scale and have to
            // change with it.
            auto yOf = [&] (int i) { return (float) (bottom - (B.h - 5) * (env.getUnchecked (i) / vmax)); };

            const auto regions =
                LaneDrawingRules::gateRegions (env, es, vmax, model.threshold, vs, ve, model.attackMs, model.releaseMs);
            // Each region as a bar along the bottom of the panel and as whole columns of the
            // panel, which the gated and open parts of the outline are drawn in.
            auto spansOf = [&] (const std::vector<LaneDrawingRules::TimeRegion>& list, float alpha)
            {
                // Does two jobs: it draws the bars at once, unless the columns are going to do so,
                // and returns the pixel spans for the outline.
                std::vector<LaneDrawingRules::PixelSpan> spans;
                spans.reserve (list.size());
                g.setColour (colourWithAlpha (alpha));
                for (const auto& r : list)
                {
                    if (r.end < vs || r.start > ve)
                        continue;
                    const float x1 = juce::jlimit ((float) B.x, (float) (B.x + B.w), xOf (r.start, L.x0, L.bw));
                    const float x2 = juce::jlimit ((float) B.x, (float) (B.x + B.w), xOf (r.end, L.x0, L.bw));
                    if (! byColumn)
                        g.fillRect (x1, bottom - 3.0f, juce::jmax (x2 - x1, 0.0f), 3.0f);
                    // Rounded outwards, so a region from 10.3 to 12.1 covers the columns 10, 11
                    // and 12 and a very short one still gets a column.
                    spans.push_back ({ (int) std::floor (x1), (int) std::ceil (x2) });
                }
                return LaneDrawingRules::joinOverlappingSpans (spans);
            };
            // The gated regions come first so that the stronger bars of the raw ones lie on top.
            const auto gatedSpans = spansOf (regions.gated, 0.4f);
            const auto rawSpans = spansOf (regions.raw, 0.9f);

            // The outline as one column per point (the area under it) and 1 px steps along
            // the column tops (its edge): far cheaper to fill than the outline itself, and
            // the same at one point per pixel.
            struct Column
            {
                // `top` is the level of the filled area; `edgeTop` and `edgeHeight` describe the
                // step between two neighbouring points.
                float left, right, top, edgeTop, edgeHeight;
            };
            std::vector<Column> columns;
            columns.reserve ((size_t) ((i1 - i0) / frameStep + 2));
            {
                // A start far outside marks the first point, which has no predecessor and so makes
                // no column yet.
                float px = -1.0e9f, py = bottom;
                for (int i = i0; i <= i1; i += frameStep)
                {
                    const float cx = xOf ((double) i / n * es, L.x0, L.bw);
                    const float cy = yOf (i);
                    // Points at y 80 and then 60 make a column filled up from their mean, 70, with
                    // an edge 20 pixels high starting at 60. Points that do not advance to the
                    // right make no column.
                    if (px > -1.0e8f && cx > px)
                        columns.push_back (
                            { px, cx, juce::jmin (bottom, (py + cy) * 0.5f), juce::jmin (py, cy), std::abs (cy - py) });
                    px = cx;
                    py = cy;
                }
            }
            if (byColumn)
            {
                // Zoomed out the points are a pixel apart and the regions a pixel or two wide:
                // the bars, the area, the edges and the gated and open parts are composed
                // column by column, all in the lane colour.
                ColumnLayer layer ({ B.x, B.y, B.w, B.h });
                std::vector<juce::uint8> part ((size_t) juce::jmax (0, B.w), 0);   // 1 gated, 2 open
                for (const auto& [spans, flag, alpha] :
                     { std::make_tuple (&gatedSpans, 1, 0.4f), std::make_tuple (&rawSpans, 2, 0.9f) })
                    for (const auto& r : *spans)
                        for (int x = juce::jmax (r.left, B.x); x < juce::jmin (r.right, B.x + B.w); ++x)
                        {
                            // Kept as bits, because a column can be touched by both a gated and a
                            // raw region and then receives both sets of passes.
                            part[(size_t) (x - B.x)] |= (juce::uint8) flag;
                            layer.add (x, B.bottom() - 3, B.bottom(), alpha);
                        }
                for (const auto& c : columns)
                {
                    // A column is assigned to the pixel that its middle falls in.
                    const int x = (int) std::floor ((c.left + c.right) * 0.5f);
                    if (x < B.x || x >= B.x + B.w)
                        continue;
                    const auto p = part[(size_t) (x - B.x)];
                    // A column narrower than a pixel counts in proportion to its width, as smooth
                    // drawing would have it.
                    const float w = juce::jmin (1.0f, c.right - c.left);
                    // The area's passes compose to one opacity; the edges differ in thickness.
                    float clear = 1.0f - 0.1f * w;
                    if ((p & 1) != 0)
                        clear *= 1.0f - 0.35f * w;
                    // With both flags and full width, 0.9 x 0.65 x 0.4 = 0.234 stays clear, which
                    // makes an opacity of 0.766. The three factors match the fills 0.1, 0.35 and
                    // 0.6 of the zoomed-in branch, so change them together.
                    if ((p & 2) != 0)
                        clear *= 1.0f - 0.6f * w;
                    layer.add (x, juce::roundToInt (c.top), B.bottom(), 1.0f - clear);
                    // The rows are rounded outwards, so that even a level piece of the outline
                    // leaves a visible line. Widths and opacities are those of the strokes in the
                    // other branch.
                    auto edge = [&] (float width, float alpha)
                    {
                        layer.add (x, (int) std::floor (c.edgeTop - width * 0.5f),
                                   (int) std::ceil (c.edgeTop + c.edgeHeight + width * 0.5f), alpha * w);
                    };
                    edge (1.0f, 0.2f);
                    if ((p & 1) != 0)
                        edge (1.2f, 0.5f);
                    if ((p & 2) != 0)
                        edge (1.5f, 1.0f);
                }
                // Full colour, since the layer already carries the opacities.
                layer.draw (g, colourWithAlpha (1.0f), directTarget);
            }
            else
            {
                juce::RectangleList<float> areas, edges;
                areas.ensureStorageAllocated ((int) columns.size());
                edges.ensureStorageAllocated ((int) columns.size());
                for (const auto& c : columns)
                {
                    // Added without merging: neighbouring columns seldom share a height, and
                    // looking for rectangles to join would cost more than it saves.
                    areas.addWithoutMerging ({ c.left, c.top, c.right - c.left, bottom - c.top });
                    edges.addWithoutMerging ({ c.left, c.edgeTop - 0.5f, c.right - c.left, c.edgeHeight + 1.0f });
                }
                g.setColour (colourWithAlpha (0.1f));
                g.fillRectList (areas);
                g.setColour (colourWithAlpha (0.2f));
                g.fillRectList (edges);

                // The whole outline, closed along the bottom. drawParts uses it when there are too
                // many spans to trace them singly.
                juce::Path path;
                path.startNewSubPath ((float) B.x, bottom);
                for (int i = i0; i <= i1; i += frameStep)
                    path.lineTo (xOf ((double) i / n * es, L.x0, L.bw), yOf (i));
                path.lineTo ((float) (B.x + B.w), bottom);
                path.closeSubPath();

                // The gated and the open parts: the same outline, drawn again inside each
                // region. Only the frames around a region are traced, so a pass costs what
                // the region covers.
                auto frameAtX = [&] (float px) { return (vs + (px - L.x0) / (double) L.bw * span) / es * n; };
                auto tracePart = [&] (const LaneDrawingRules::PixelSpan& r)
                {
                    // Two steps are added on both sides so that the upright ends of the traced
                    // piece fall outside the clip where the envelope goes on, and are not stroked
                    // as lines.
                    int from = (int) std::floor (frameAtX ((float) r.left)) - 2 * frameStep;
                    // Moved back onto the points of the main outline, or the traced part would run
                    // through other frames and not lie on it. With i0 = 200 and a step of 5, frame
                    // 213 becomes 210.
                    from = juce::jmax (i0, i0 + (int) std::floor ((from - i0) / (double) frameStep) * frameStep);
                    const int to = juce::jmin (i1, (int) std::ceil (frameAtX ((float) r.right)) + 2 * frameStep);
                    juce::Path part;
                    part.startNewSubPath (xOf ((double) from / n * es, L.x0, L.bw), bottom);
                    for (int i = from; i <= to; i += frameStep)
                        part.lineTo (xOf ((double) i / n * es, L.x0, L.bw), yOf (i));
                    part.lineTo (xOf ((double) to / n * es, L.x0, L.bw), bottom);
                    part.closeSubPath();
                    return part;
                };
                auto drawParts = [&] (const std::vector<LaneDrawingRules::PixelSpan>& spans, float fillAlpha,
                                      float strokeAlpha, float width)
                {
                    auto rectOf = [&] (const LaneDrawingRules::PixelSpan& r)
                    { return juce::Rectangle<int>::leftTopRightBottom (r.left, B.y, r.right, B.bottom()); };
                    if (spans.size() > 48)
                    {
                        // Many narrow regions: one pass over the whole outline.
                        juce::RectangleList<int> clip;
                        for (const auto& r : spans)
                            clip.addWithoutMerging (rectOf (r));
                        juce::Graphics::ScopedSaveState all (g);
                        // The path is filled and stroked once, while the clip list limits it to
                        // the spans.
                        g.reduceClipRegion (clip);
                        g.setColour (colourWithAlpha (fillAlpha));
                        g.fillPath (path);
                        g.setColour (colourWithAlpha (strokeAlpha));
                        g.strokePath (path, juce::PathStrokeType (width));
                        return;
                    }
                    for (const auto& r : spans)
                    {
                        juce::Graphics::ScopedSaveState part (g);
                        // Keeps the fill and the thicker stroke inside the columns of this span.
                        g.reduceClipRegion (rectOf (r));
                        const auto outline = tracePart (r);
                        g.setColour (colourWithAlpha (fillAlpha));
                        g.fillPath (outline);
                        g.setColour (colourWithAlpha (strokeAlpha));
                        g.strokePath (outline, juce::PathStrokeType (width));
                    }
                };
                // Gated parts first, raw parts over them, as with the bars.
                drawParts (gatedSpans, 0.35f, 0.5f, 1.2f);
                drawParts (rawSpans, 0.6f, 1.0f, 1.5f);
            }
        }
    }

    // Threshold line and label.
    {
        // Measured on the scale of the envelope, so the line meets the curve where the gate does.
        // With the bottom at 150, a height of 65 and a threshold of 0.5 it lies at 150 - 30 = 120.
        const float yt = (float) (B.bottom() - (B.h - 5) * (double) model.threshold);
        g.setColour (Palette::success.withAlpha (0.8f));
        g.fillRect ((float) B.x, yt - 0.75f, (float) B.w, 1.5f);
        // The percentage is cut, not rounded: 0.456 reads 45%.
        const auto text = "THRESHOLD: " + juce::String ((int) (model.threshold * 100.0f)) + "%";
        const auto f = ZorvelFonts::arial (11.0f, true);
        g.setFont (f);
        g.setColour (Palette::thresholdGreen);
        g.drawText (text, juce::Rectangle<int> (B.x + 5, (int) yt - 14, f.getStringWidth (text) + 10, 12),
                    juce::Justification::bottomLeft, false);
    }

    g.setColour (Palette::sheen.withAlpha (0.2f));
    for (const auto* r : { &A, &B, &D })
        g.drawRect (r->x, r->y, r->w, r->h, 1);

    // Hits: the analysis hits by their clusters (which come with their quantised times),
    // then the user hits on their own grids.
    std::vector<double> drawnSlots;
    std::vector<LaneDrawingRules::HitMark> marks;
    // Draws a placed hit at once when zoomed in, and collects it when zoomed out so that
    // drawColumnMarks can handle them all together.
    auto mark = [&] (double t, double q, bool isUser)
    {
        LaneDrawingRules::HitMark m;
        if (! placeHitMarker (L, t, q, isUser, drawnSlots, m))
            return;
        if (byColumn)
            marks.push_back (m);
        else
            drawHitMarker (g, L, m);
    };
    // The search reaches 0.2 s past both ends, because a hit just outside the view may be
    // quantised into it. placeHitMarker then decides by the quantised time.
    for (const auto& p : model.placeAnalysisHits (true, vs - 0.2, ve + 0.2))
        mark (model.hits.getReference (p.index).time, p.quantised, false);
    // User hits are drawn after the analysis hits and so lie above them when zoomed in.
    for (const auto& h : model.hits)
        if (h.user && h.time >= vs - 0.2 && h.time <= ve + 0.2)
            mark (h.time, LaneClusters::quantise (model.beatGrid, h.time, h.grid), true);
    if (byColumn)
        drawColumnMarks (g, L, marks);
}

// Works out where a hit is drawn, or returns false and leaves m untouched. The line and dot stand
// at the time t, the block at the quantised time q, which makes the shift between the two visible.
// User hits skip the test for a slot already taken.
bool TrackLaneComponent::placeHitMarker (const LaneRenderLayout& L, double t, double q, bool isUser,
                                         std::vector<double>& drawnSlots, LaneDrawingRules::HitMark& m) const
{
    const double vs = model.viewStart, ve = model.viewEnd;
    const double span = ve > vs ? ve - vs : 1.0;
    if (! isUser)
    {
        // The analysis hits come in time order, so only the recent slots can be near.
        for (auto it = drawnSlots.rbegin(); it != drawnSlots.rend() && *it > q - 1.0; ++it)
            if (std::abs (*it - q) <= 0.002)
                return false;
        // Noted before the test against the view. With 2.000 already in the list, a second
        // analysis hit at 2.001 is within 0.002 and gets no marker.
        drawnSlots.push_back (q);
    }
    // The tolerance treats a hit on the right edge as part of the next view. In a view from 4 to 8
    // s, 7.999 is left out and 3.999 is kept.
    if (q >= ve - 0.002 || q < vs - 0.002)
        return false;

    const auto& B = L.onset;
    const auto& D = L.blocks;
    // Held inside the body, since t may lie outside the view although q does not.
    m.x = juce::jlimit ((float) L.x0, (float) (L.x0 + L.bw), (float) (L.x0 + (t - vs) / span * L.bw));
    // Without an envelope the dots sit in a row 5 pixels above the bottom of the panel.
    m.dotY = (float) B.bottom() - 5.0f;
    if (! model.envelope.isEmpty() && model.envelopeSeconds > 0.0)
        m.dotY =
            (float) (B.bottom()
                     - (B.h - 5) * (double) model.onsetStrengthAt (t, model.visibleEnvelopeMax, model.envelopeSeconds));
    m.blockX = (float) (D.x + (q - vs) / span * D.w);
    m.user = isUser;
    return true;
}

float TrackLaneComponent::blockWidth (const LaneRenderLayout& L) const
{
    const double vs = model.viewStart, ve = model.viewEnd;
    const double span = ve > vs ? ve - vs : 1.0;
    // A block is a twenty-fourth of a beat long, less one pixel of gap, and at least 3 pixels
    // wide. At 120 bpm that is 0.0208 s; on 800 pixels showing 4 s it makes 4.17 - 1 = 3.17
    // pixels.
    return juce::jmax (3.0f, (float) ((60.0 / model.bpm / 24.0) / span * L.blocks.w - 1.0));
}

// drawColumnMarks reproduces this look for many hits at once. The line width, its opacity and the
// dot radius appear there as well and have to be changed in both places.
void TrackLaneComponent::drawHitMarker (juce::Graphics& g, const LaneRenderLayout& L,
                                        const LaneDrawingRules::HitMark& m)
{
    const auto& A = L.waveform;
    const auto& B = L.onset;
    const float xr = m.x, yd = m.dotY;
    const juce::Colour c = m.user ? Palette::userHitGreen : Palette::red;
    g.setColour (c.withAlpha (0.6f));
    g.fillRect (xr - 0.75f, (float) A.y, 1.5f, (float) (B.bottom() - A.y));
    g.setColour (c);
    g.fillEllipse (xr - 3.5f, yd - 3.5f, 7.0f, 7.0f);
    drawHitBlock (g, L, m);
}

void TrackLaneComponent::drawHitBlock (juce::Graphics& g, const LaneRenderLayout& L, const LaneDrawingRules::HitMark& m)
{
    const auto& D = L.blocks;
    const float bx = m.blockX;
    const float bwk = blockWidth (L);
    const juce::Colour k = m.user ? Palette::userBlockGreen : juce::Colour (model.colourArgb).withAlpha (1.0f);
    g.setColour (k);
    if (bwk < 6.0f)   // a corner of 2 px does not show on a block this narrow
        g.fillRect (bx, (float) D.y + 2.0f, bwk, juce::jmax (0.0f, (float) D.h - 4.0f));
    else
        g.fillRoundedRectangle (bx, (float) D.y + 2.0f, bwk, juce::jmax (0.0f, (float) D.h - 4.0f), 2.0f);
    g.setColour (Palette::shade.withAlpha (0.6f));
    g.drawRect (bx + 0.5f, (float) D.y + 2.5f, juce::jmax (0.0f, bwk - 1.0f), juce::jmax (0.0f, (float) D.h - 5.0f),
                1.0f);
    // User hits get a second, lighter frame inside the first. On a block 3 pixels wide its width
    // comes to zero.
    if (m.user)
    {
        g.setColour (Palette::userBlockGreen.brighter (0.8f));
        g.drawRect (bx + 1.5f, (float) D.y + 3.5f, juce::jmax (0.0f, bwk - 3.0f), juce::jmax (0.0f, (float) D.h - 7.0f),
                    1.0f);
    }
}

// The layers of the last drawColumnMarks, kept so that a redraw for another reason, such as a
// moved threshold, can use them again. They hold opacities without colours.
struct TrackLaneComponent::MarkLayers
{
    struct Kind
    {
        std::unique_ptr<ColumnLayer> lines, fill, outline;   // each null when there is none
    };
    juce::uint64 key = 0;
    std::array<Kind, 2> kinds;   // the analysis marks, then the user marks
};

namespace
{
// FNV-1a over the bytes of the values that decide the mark layers.
struct MarkKey
{
    juce::uint64 h = 14695981039346656037ull;
    template<typename T>
    void add (const T& v) noexcept
    {
        // Hashes the raw bytes, so this suits plain numbers and flags. A struct with padding would
        // bring in bytes of no fixed value, and equal marks could get different keys.
        const auto* b = reinterpret_cast<const juce::uint8*> (&v);
        for (size_t i = 0; i < sizeof (T); ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    }
};
}

void TrackLaneComponent::drawColumnMarks (juce::Graphics& g, const LaneRenderLayout& L,
                                          const std::vector<LaneDrawingRules::HitMark>& marks)
{
    // What drawHitMarker would leave of these marks drawn one over another, composed per
    // pixel column: each kind's lines and dots in one layer of its colour, the analysis
    // marks first and the user marks over them.
    const auto& A = L.waveform;
    const auto& B = L.onset;
    const auto& D = L.blocks;
    const float bwk = blockWidth (L);

    MarkKey key;
    for (const auto& m : marks)
    {
        key.add (m.x);
        key.add (m.dotY);
        key.add (m.blockX);
        key.add (m.user);
    }
    // The layout belongs to the key because the layers' areas and rows are laid out from it; the
    // same marks in a resized lane need new layers.
    for (const int v : { L.x0, L.bw, L.I, A.y, B.bottom(), D.x, D.y, D.w, D.h })
        key.add (v);
    key.add (bwk);
    key.add (marks.size());

    // Rebuilt when the marks or the layout differ, else the stored layers are drawn as they are.
    if (markLayers == nullptr || markLayers->key != key.h)
    {
        auto layers = std::make_unique<MarkLayers>();
        layers->key = key.h;
        for (const bool user : { false, true })
        {
            auto& kind = layers->kinds[user ? 1 : 0];
            std::vector<float> xs, lefts;
            for (const auto& m : marks)
                if (m.user == user)
                {
                    // Counted from the left edge of the body, and the block positions from that of
                    // the block panel, since setColumns numbers its columns from the edge of the
                    // layer's area.
                    xs.push_back (m.x - (float) L.x0);
                    lefts.push_back (m.blockX - (float) D.x);
                }
            // A kind without marks keeps its three layers null, which the drawing loops below test
            // for.
            if (xs.empty())
                continue;
            // Dots reach up to 3.5 px below the onset panel; the body clips them, as it does each one.
            kind.lines =
                std::make_unique<ColumnLayer> (juce::Rectangle<int> (L.x0, 0, L.bw, juce::jmin (L.I, B.bottom() + 4)));
            // The lines go in before the dots: setColumns overwrites its rows and would erase dots
            // stamped earlier.
            kind.lines->setColumns (A.y, B.bottom(), LaneDrawingRules::stackedLineOpacity (xs, 1.5f, 0.6f, L.bw));
            for (const auto& m : marks)
                if (m.user == user)
                    stampDot (*kind.lines, m.x - 3.5f, m.dotY - 3.5f);

            // Wider blocks (a tempo far from the beat grid's) have an inside and are drawn one by one.
            if (bwk > 3.0f)
                continue;
            const auto blocks = LaneDrawingRules::overlappingBlocks (lefts, bwk, D.w);
            kind.fill = std::make_unique<ColumnLayer> (juce::Rectangle<int> (D.x, D.y, D.w, D.h));
            kind.outline = std::make_unique<ColumnLayer> (juce::Rectangle<int> (D.x, D.y, D.w, D.h));
            // Two pixels stay free above and below, as around a block in drawHitBlock.
            kind.fill->setColumns (D.y + 2, D.bottom() - 2, blocks.fill);
            auto outlineOpacity = blocks.outline;
            // The outline of a single block is drawn at an opacity of 0.6, so the combined
            // outlines are weakened by the same factor.
            for (auto& o : outlineOpacity)
                o *= 0.6f;
            kind.outline->setColumns (D.y + 3, D.bottom() - 3, outlineOpacity);
        }
        markLayers = std::move (layers);
    }

    // The lines and dots of both kinds go down before any block.
    for (const bool user : { false, true })
        if (const auto& lines = markLayers->kinds[user ? 1 : 0].lines)
            lines->draw (g, user ? Palette::userHitGreen : Palette::red, directTarget);

    for (const bool user : { false, true })
    {
        const auto& kind = markLayers->kinds[user ? 1 : 0];
        if (kind.lines == nullptr)
            continue;
        // No fill layer means that the blocks were too wide to combine, so they are drawn singly
        // from the marks, on each redraw.
        if (kind.fill == nullptr)
        {
            for (const auto& m : marks)
                if (m.user == user)
                    drawHitBlock (g, L, m);
            continue;
        }
        kind.fill->draw (g, user ? Palette::userBlockGreen : juce::Colour (model.colourArgb).withAlpha (1.0f),
                         directTarget);
        kind.outline->draw (g, Palette::shade, directTarget);
    }
}

// The controls keep pointers to the look objects, which are members of this lane, and JUCE
// requires that a look is no longer in use when it is destroyed. A control that is given one of
// these looks has to be added to this list.
TrackLaneComponent::~TrackLaneComponent()
{
    for (juce::Component* c : std::initializer_list<juce::Component*>{ &volFader, &panFader, &snapCombo, &attackKnob,
                                                                       &releaseKnob, &muteButton, &soloButton })
        c->setLookAndFeel (nullptr);
}

// Covers a panel with a shade, a faint frame and the notice. The text is shortened with an
// ellipsis when the panel is too narrow for it.
void TrackLaneComponent::drawUnavailablePanel (juce::Graphics& g, juce::Rectangle<int> r)
{
    g.setColour (Palette::unavailableShade.withAlpha (0.72f));
    g.fillRect (r);
    g.setColour (Palette::sheen.withAlpha (0.05f));
    g.drawRect (r, 1);
    g.setColour (Palette::sheen.withAlpha (0.34f));
    g.setFont (DrumEditorIcons::font (11.5f, true));
    g.drawText ("CURRENTLY UNAVAILABLE", r, juce::Justification::centred, true);
}
