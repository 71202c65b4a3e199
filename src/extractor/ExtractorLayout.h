#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>

// Where every control and drawing area of the sample extractor panel goes, in both forms.
// Computed from the panel's bounds alone, so tests check the rectangles directly. No
// rectangle ever has a negative width or height, however small the panel.
struct ExtractorLayout
{
    using RectF = juce::Rectangle<float>;
    using RectI = juce::Rectangle<int>;

    // Order of the eight knobs that change with the form: GAIN, PAN, PITCH, FINE, WIDTH,
    // DRIVE, PUNCH, TONE (columns GAIN/PAN, PITCH/FINE, WIDTH/DRIVE, PUNCH/TONE).
    enum Knob
    {
        gain = 0,
        pan,
        pitch,
        fine,
        width,
        drive,
        punch,
        tone,
        numKnobs
    };

    // Drawing and mouse areas.
    RectF libraryArea, workArea, sampleViewArea, controlsArea, padGridArea, versionCardArea, browserArea,
        browserHeaderArea, browserToolbarArea, timelineArea, timelineRulerArea, timelineWaveArea, inspectorArea,
        inspectorHeaderArea, hitViewArea, inspectorButtonsArea;
    RectI controlsPanel, versionCardAreaInt;

    // The timeline's overview strip in panel coordinates (the editor's overview bar goes
    // there); valid only in the full form.
    RectI overviewStrip;
    bool hasOverviewStrip = false;

    // Child controls.
    std::array<RectI, 16> pads;
    std::array<bool, 16> padVisible{};
    std::array<RectI, 4> versionCards;
    std::array<RectI, numKnobs> knobs;
    RectI undo, redo, reset, normalize, reverse, instrumentLabel, instrumentCombo, runAnalysis, libraryTitle,
        sideScrollBar, sampleTree, inspectTitle, timelineUndo, timelineRedo, browseLabel, hitFilterCombo, validCount,
        validCaption, totalCount, totalCaption, prevHit, hitLabel, nextHit, setAsVersion1, downloadSample, exportHit,
        selectedInstrumentLabel, instrumentLed, versionCaption, versionLed, lengthCaption, lengthLed, exportButton,
        downloadButton, eqView, eqLabel, startSlider, startCaption, endSlider, endCaption;

    // True when the full form had room for the pad grid beside the sample view.
    bool padGridPlaced = false;

    // The layout for `bounds` (local bounds of the panel). Areas that a form does not
    // write keep their values from `previous`.
    static ExtractorLayout compute (RectI bounds, bool embedded, const ExtractorLayout& previous);

    // The pads shown in the compact form, and the 3 x 3 grid of the full form in grid order.
    static const std::array<int, 8>& compactPads();
    static const std::array<int, 9>& gridPads();
};
