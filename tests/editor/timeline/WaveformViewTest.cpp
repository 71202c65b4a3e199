/*
 * Paints a waveform view into off-screen images and checks the result in two ways: pixels show
 * what was drawn, and the view's build counters show whether a cached layer was reused. Each test
 * takes its input from a decoded track, changes a few fields and paints again. The cache belongs
 * to the view object, so one view must serve all paints of a test for the counters to mean
 * anything.
 */
#include "DecodedTrack.h"
#include "support/Snapshots.h"
#include "editor/timeline/WaveformView.h"
#include <gtest/gtest.h>

namespace
{
// Each call starts with a new, filled image, so ink from an earlier paint can't satisfy a later
// check. The view is passed by reference because painting updates its cache and counters.
juce::Image paintView (WaveformView& view, const WaveformViewInput& in, int w = 620, int h = 150)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xFF030406));
    view.paint (g, in);
    return image;
}

// Leaves out 2 px on each side, so lines along the strip's edge don't count as waveform. A strip
// 600 px wide can thus give at most 596 columns.
int countColumnsWithInk (const juce::Image& image, juce::Rectangle<int> strip)
{
    int columns = 0;
    for (int x = strip.getX() + 2; x < strip.getRight() - 2; ++x)
        if (Snapshots::hasInk (image, { x, strip.getY() + 2, 1, strip.getHeight() - 4 }, 60))
            ++columns;
    return columns;
}
}

TEST (WaveformView, SourceWaveformOfADecodedFileDrawsTheBandsAndIsCachedUntilItsKeyChanges)
{
    DecodedTrack track;
    ASSERT_GT (track.length(), 11.9);
    ASSERT_FALSE (track.bands.frames.empty());

    WaveformView view;
    auto in = track.sourceInput();
    const auto first = paintView (view, in);
    EXPECT_EQ (view.getSourceImageBuilds(), 1);
    EXPECT_GT (countColumnsWithInk (first, in.waveformStrip), 560);   // the waveform spans the strip

    // The centre of a column at a hit is bright (high band white over mid orange); the low
    // band of the bass tone shows blue near the outer edge of quieter columns.
    const int hitX = in.waveformStrip.getX() + (int) (0.25 / track.length() * in.waveformStrip.getWidth());
    const auto centre = first.getPixelAt (hitX, in.waveformStrip.getCentreY() - 2);
    EXPECT_GT (centre.getBrightness(), 0.5f);

    // Playback repaints: only the playhead moves, the image is reused.
    for (int i = 0; i < 30; ++i)
    {
        in.playheadPos = 0.1 * i;
        in.isPlaying = true;
        paintView (view, in);
    }
    // The view is compared with a tolerance, so rounding noise in the start time doesn't cost a
    // rebuild.
    in.visibleStart += 5e-6;   // pan below the tolerance: reused
    paintView (view, in);
    EXPECT_EQ (view.getSourceImageBuilds(), 1);

    in.visibleStart = 2.0;   // zoom: rebuilt once
    paintView (view, in);
    // The second paint with the same input shows that the rebuilt image was stored under the new
    // key.
    paintView (view, in);
    EXPECT_EQ (view.getSourceImageBuilds(), 2);

    // The band frames themselves are unchanged here; the new generation number alone must force
    // the rebuild.
    in.waveformGeneration = 2;   // a new band result
    paintView (view, in);
    EXPECT_EQ (view.getSourceImageBuilds(), 3);
    in.displayScale = 2.0f;
    paintView (view, in);
    EXPECT_EQ (view.getSourceImageBuilds(), 4);
}

TEST (WaveformView, WithoutBandsThePlainThumbnailIsDrawnAndWithoutAudioTheLoadingText)
{
    DecodedTrack track;
    WaveformView view;
    auto in = track.sourceInput();
    // The track still has its bands, but the flag alone decides that they are not used.
    in.bandsReady = false;
    const auto plain = paintView (view, in);
    const int x = in.waveformStrip.getX() + 300;
    bool sawThumbnailColour = false;
    for (int y = in.waveformStrip.getY(); y < in.waveformStrip.getBottom(); ++y)
    {
        const auto c = plain.getPixelAt (x, y);
        // Up to 5 steps of difference per channel are allowed, and one matching pixel in the
        // column is enough, since other pixels may be background or blended edges.
        sawThumbnailColour |=
            std::abs (c.getRed() - 0x2A) < 6 && std::abs (c.getGreen() - 0x5C) < 6 && std::abs (c.getBlue() - 0x7A) < 6;
    }
    EXPECT_TRUE (sawThumbnailColour);

    in.stemThumbnails[0] = nullptr;
    const auto loading = paintView (view, in);
    EXPECT_TRUE (Snapshots::hasInk (loading, in.waveformStrip.withSizeKeepingCentre (200, 20)));
    // The one build comes from the plain thumbnail above, which goes through the same cache; the
    // loading text adds none.
    EXPECT_EQ (view.getSourceImageBuilds(), 1);   // no image for a file without audio
}

TEST (WaveformView, TrimShadingAndHandles)
{
    DecodedTrack track;
    WaveformView view;
    auto in = track.sourceInput();
    const auto s = in.waveformStrip;
    // Sums a whole column instead of reading one pixel, so the comparison doesn't depend on where
    // the waveform or a hatch line crosses it.
    const auto columnBrightness = [&] (const juce::Image& image, int x)
    {
        float sum = 0.0f;
        for (int y = s.getY() + 1; y < s.getBottom() - 1; ++y)
            sum += image.getPixelAt (x, y).getBrightness();
        return sum;
    };
    // Painted before the trim is set, as the reference for both the shaded and the untouched
    // columns.
    const auto whole = paintView (view, in);

    in.trimStart = 3.0;
    in.trimEnd = 9.0;
    const auto idle = paintView (view, in);
    // Outside the selection the waveform is shaded, inside it is untouched.
    EXPECT_LT (columnBrightness (idle, s.getX() + 30), 0.6f * columnBrightness (whole, s.getX() + 30));
    // The centre of the strip is at about 6 s, well inside the selection from 3 to 9 s.
    EXPECT_NEAR (columnBrightness (idle, s.getCentreX()), columnBrightness (whole, s.getCentreX()), 0.01f);

    // The handle line is red at the start handle's x.
    const int hx = s.getX() + (int) (3.0 / track.length() * s.getWidth());
    int red = 0;
    // Takes the reddest of three columns, because the line may fall one pixel beside the truncated
    // position.
    for (int x = hx - 1; x <= hx + 1; ++x)
        red = juce::jmax (red, (int) idle.getPixelAt (x, s.getY() + 20).getRed());
    EXPECT_GT (red, 180);

    // Only the start handle is marked as dragged, yet the side beyond the end handle must darken
    // too.
    in.trimStartDragged = true;
    const auto dragged = paintView (view, in);
    // Dragging darkens the hatch lines of both shaded sides.
    const auto darkerHatch = [&] (int x)
    {
        int idleSum = 0, dragSum = 0;
        for (int y = s.getY() + 1; y < s.getBottom() - 1; ++y)
        {
            // Brightness runs from 0 to 1, so it is scaled by 1000 before the integer sum would
            // drop its fraction.
            idleSum += idle.getPixelAt (x, y).getBrightness() * 1000;
            dragSum += dragged.getPixelAt (x, y).getBrightness() * 1000;
        }
        return dragSum < idleSum;
    };
    EXPECT_TRUE (darkerHatch (s.getX() + 40));
    EXPECT_TRUE (darkerHatch (s.getRight() - 20));

    Snapshots::write ("editor", "waveform-trim-handles", dragged);
    EXPECT_EQ (view.getSourceImageBuilds(), 1);   // trim drags never rebuild the waveform layer
}

TEST (WaveformView, TrimHandleJustOutsideTheStripIsStillDrawn)
{
    const juce::Rectangle<int> strip{ 20, 10, 200, 60 };
    // The handle's x is 16 in the first case and 14 in the second: 4 px outside the strip is still
    // drawn, 6 px is not, so the limit lies between them.
    for (int outside : { 4, 6 })
    {
        juce::Image image (juce::Image::ARGB, 240, 80, true);
        {
            juce::Graphics g (image);
            WaveformView::drawTrimHandle (g, strip, (float) (strip.getX() - outside), true, false);
        }
        const bool drawn = Snapshots::hasInk (image, { 0, 10, 30, 60 }, 20);
        EXPECT_EQ (drawn, outside == 4) << outside;
    }
}

TEST (WaveformView, ResultsOverviewIsCachedByItsSettings)
{
    DecodedTrack track;
    WaveformView view;
    auto in = track.sourceInput ({ 10, 60, 600, 75 });
    // This state with tab 0 selects the results overview, which has its own image and counter; the
    // channel test below uses the same state with tab 2.
    in.viewState = 4;
    in.activeTab = 0;
    // All stems share one thumbnail, since the test is about when the image is rebuilt and not
    // about how the stems differ.
    for (auto& t : in.stemThumbnails)
        t = track.thumbnail.get();
    for (double b = 0.0; b < track.length(); b += 0.5)
        in.staticBeatTimes.push_back (b);

    const auto first = paintView (view, in);
    EXPECT_EQ (view.getResultsImageBuilds(), 1);
    EXPECT_GT (countColumnsWithInk (first, in.waveformStrip), 500);

    for (int i = 0; i < 20; ++i)
    {
        in.playheadPos = 0.2 * i;
        paintView (view, in);
    }
    // A fader change this small must not count as a new setting, or tiny differences in the value
    // would rebuild the image.
    in.stemVolumeDb[1] = 0.0005f;   // within 0.001 of a gain: reused
    paintView (view, in);
    EXPECT_EQ (view.getResultsImageBuilds(), 1);

    struct Change
    {
        const char* what;
        std::function<void (WaveformViewInput&)> apply;
    };
    // The changes add up: each one is applied to the input left by those before it, so exactly one
    // part of the key differs from the last paint.
    const Change changes[] = {
        { "stem toggled", [] (WaveformViewInput& i) { i.stemEnabled[2] = false; } },
        { "fader moved", [] (WaveformViewInput& i) { i.stemVolumeDb[0] = -6.0f; } },
        { "tempo", [] (WaveformViewInput& i) { i.tempo = 121.0; } },
        { "grid edited", [] (WaveformViewInput& i) { i.staticBeatTimes.erase (i.staticBeatTimes.begin()); } },
        { "dynamic mode", [] (WaveformViewInput& i) { i.dynamicMode = true; } },
        { "scrolled", [] (WaveformViewInput& i) { i.visibleStart += 0.5; } },
        { "resized", [] (WaveformViewInput& i) { i.waveformStrip.setWidth (580); } },
    };
    int builds = 1;
    for (const auto& c : changes)
    {
        c.apply (in);
        paintView (view, in);
        // Painting twice but expecting one more build checks both that the change is noticed and
        // that the new image is then reused.
        paintView (view, in);
        EXPECT_EQ (view.getResultsImageBuilds(), ++builds) << c.what;
    }
}

TEST (WaveformView, ChannelViewShowsEnvelopeThresholdGateAndHits)
{
    DecodedTrack track;
    WaveformView view;
    auto in = track.sourceInput ({ 10, 40, 600, 100 });
    in.viewState = 4;
    in.activeTab = 2;
    // A 4-s window spreads the hits out: on a strip 600 px wide a second takes 150 px, so markers
    // half a second apart are 75 px apart.
    in.visibleStart = 0.0;
    in.visibleEnd = 4.0;
    in.channel.instrumentName = "KICK";
    in.channel.thumbnail = track.thumbnail.get();
    in.channel.envelope = track.envelope;
    in.channel.threshold = 0.4;
    in.channel.attackMs = 5.0;
    in.channel.releaseMs = 80.0;
    in.channel.markers = { { 0.25, false, 0 }, { 0.75, false, 1 }, { 1.25, false, 2 }, { 1.75, true, 0 } };
    // Equal to the time of the third marker, so this is the hit that gets the triangle.
    in.channel.selectedHitTime = 1.25;

    const auto image = paintView (view, in, 620, 150);
    Snapshots::write ("editor", "channel-view-lanes", image);

    const auto& s = in.waveformStrip;
    const int upperH = (int) (0.45 * s.getHeight());
    // The channel waveform in the upper part, the envelope in the lower part.
    EXPECT_GT (countColumnsWithInk (image, s.withHeight (upperH)), 100);
    // The threshold line in its green.
    const float ty = (float) s.getBottom() - 0.4f * (float) (s.getHeight() - upperH - 5);
    bool sawGreen = false;
    // Scans 2 px either way, since the line's position is fractional and may be rounded or
    // blended.
    for (int y = (int) ty - 2; y <= (int) ty + 2; ++y)
    {
        const auto c = image.getPixelAt (s.getX() + 300, y);
        sawGreen |= c.getGreen() > 200 && c.getRed() < 80;
    }
    EXPECT_TRUE (sawGreen);
    // The selected-hit triangle in red on the upper part's top edge.
    const int sx = s.getX() + (int) (1.25 / 4.0 * s.getWidth());
    const auto tri = image.getPixelAt (sx, s.getY() + 2);
    EXPECT_GT (tri.getRed(), 200);
    EXPECT_LT (tri.getGreen(), 60);
    // A clean hit's green dot column line reaches into the upper part.
    const int cx = s.getX() + (int) (0.25 / 4.0 * s.getWidth());
    EXPECT_GT (image.getPixelAt (cx, s.getY() + 10).getGreen(), 100);
    EXPECT_EQ (view.getSourceImageBuilds() + view.getResultsImageBuilds(), 0);   // drawn afresh, nothing cached

    // While the overview is dragged the marker sits at the centre.
    in.overviewDragging = true;
    const auto dragging = paintView (view, in, 620, 150);
    const auto centre = dragging.getPixelAt (s.getCentreX(), s.getY() + 2);
    EXPECT_GT (centre.getRed(), 200);
    EXPECT_LT (centre.getGreen(), 60);
}
