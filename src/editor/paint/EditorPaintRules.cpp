/*
 * Turns plain values into what the editor paints: card texts, hover and animation steps, orb
 * shapes, rectangles, and the key under which the summary grid's picture is kept. The functions
 * draw nothing and keep no state of their own; the hover state and the welcome animation belong to
 * the caller, which passes in the elapsed time or the clock. summaryGridKey takes its hash from
 * summaryGridHash, and EditorPainter redraws the grid picture when the key differs. EditorPainter
 * also uses summaryGridLayout both to draw the cells and to hand them to the mouse handlers, so
 * the two agree.
 */
#include "EditorPaintRules.h"
#include "lookandfeel/Palette.h"
#include <cmath>

namespace EditorPaintRules
{
juce::String cardTitle (const juce::String& trackTitle, const juce::String& fileName, const juce::String& songName)
{
    auto title = trackTitle;
    if (title.isEmpty())
        title = fileName;
    if (title.isEmpty())
        title = songName;
    const int underscore = title.indexOfChar ('_');
    if (underscore >= 1 && underscore <= 12)
        title = title.substring (underscore + 1);
    return title.replace ("__SPACE__", " ");
}

juce::String progressLabel (float analysisProgress, float displayedProgress)
{
    if (analysisProgress < 0.0f)
        return "ERR";
    return juce::String (juce::roundToInt (100.0f * juce::jlimit (0.0f, 1.0f, displayedProgress))) + "%";
}

juce::String statusLine (float analysisProgress, float displayedProgress)
{
    if (analysisProgress < 0.0f)
        return "Connection error. Retrying...";
    const float c = juce::jlimit (0.0f, 1.0f, displayedProgress);
    // The thresholds are tested from the highest down and the first match wins, so their order
    // matters: 0.79 fails 0.98 and 0.8 and gives "Analyzing drum patterns...".
    if (c >= 0.98f)
        return "Done!";
    if (c >= 0.8f)
        return "Generating MIDI...";
    if (c >= 0.5f)
        return "Analyzing drum patterns...";
    if (c >= 0.18f)
        return "Separating audio...";
    return "Preparing audio...";
}

void updateHoverFade (CardHoverState& s, bool over, float dt)
{
    // Only the tick on which the mouse enters starts the shine; staying over the card does not
    // repeat it. It must run before wasOver is overwritten.
    if (over && ! s.wasOver)
        s.sweep = 0.0f;
    s.wasOver = over;
    if (over)
        s.hover = juce::jmin (1.0f, s.hover + dt / 0.18f);
    else
        s.hover = juce::jmax (0.0f, s.hover - dt / 0.22f);
    if (s.sweep >= 0.0f)
    {
        // At 2 per second the shine takes half a second, then falls back to the idle value -1.
        s.sweep += 2.0f * dt;
        if (s.sweep > 1.0f)
            s.sweep = -1.0f;
    }
}

bool isMoving (const CardHoverState& s)
{
    // A card at rest is either dark or fully lit under the mouse. The last case catches one still
    // fully lit although the mouse has left, whose fade-out is yet to come.
    return s.sweep >= 0.0f || (s.hover > 0.0f && s.hover < 1.0f) || (s.hover >= 1.0f && ! s.wasOver);
}

void WelcomeAnimation::advance (double now)
{
    const double dt = lastTime <= 0.0 ? 0.0 : juce::jlimit (0.0, 0.1, now - lastTime);
    lastTime = now;
    double g = std::abs (position - 200.0);
    if (g > 200.0)
        g = 400.0 - g;
    // The slowdown is 1 at frame 200 and reaches 0 a hundred frames away. At frame 250, g is 50,
    // the cosine is 0 and slow is 0.5, which gives 60 - 20 = 40 frames a second.
    const double slow = g < 100.0 ? (std::cos (juce::MathConstants<double>::pi * g / 100.0) + 1.0) / 2.0 : 0.0;
    position = std::fmod (position + (60.0 - 40.0 * slow) * dt, 400.0);
    if (position < 0.0)
        position += 400.0;
    frameIndex = juce::jlimit (0, 399, (int) position);
}

juce::uint32 summaryGridHash (const PatternGrid& grid, const std::array<bool, 9>& mutes, int page)
{
    juce::uint32 hash = 2166136261u;
    const auto mix = [&hash] (juce::uint32 v) { hash = (hash ^ v) * 16777619u; };
    for (int r = 0; r < 9; ++r)
    {
        mix (mutes[(size_t) r] ? 1u : 0u);
        for (int c = 0; c < 16; ++c)
            mix ((juce::uint32) grid.get (r, c + 16 * page));
    }
    return hash;
}

SummaryGridKey summaryGridKey (juce::Rectangle<int> area, float displayScale, const PatternGrid& grid,
                               const std::array<bool, 9>& mutes, int page, int playingStep, float phase)
{
    SummaryGridKey k;
    k.area = area;
    k.scale100 = juce::roundToInt (juce::jmax (1.0f, displayScale) * 100.0f);
    k.page = page;
    k.playingStep = playingStep;
    // Twelfths of a step limit how often the picture is redrawn while playing. They divide evenly
    // by 1, 2, 3 and 4, so for those counts the lit part changes on a slot border: with 3 hits, at
    // slots 4 and 8.
    k.subStepSlot = playingStep >= 0 ? (int) (phase * 12.0f) : -1;
    k.hash = summaryGridHash (grid, mutes, page);
    return k;
}

SummaryGridLayout summaryGridLayout (juce::Rectangle<int> area, const std::array<int, 9>& order)
{
    SummaryGridLayout l;
    const int h = area.getHeight(), w = area.getWidth();
    const int first = juce::jmin (h, 30);
    const int second = juce::jmin (h - first, 35);
    const int rowsTop = area.getY() + first + second;
    const int rest = juce::jmax (0, h - first - second);
    l.rowHeight = rest / 9;
    const int label = juce::jmin (w, 75);
    l.firstCellX = (float) (area.getX() + label + 4);
    l.rowsWidth = (float) juce::jmax (w - label - 8, 0);
    // The 15 gaps take 42 px: 3 wide ones of 6 after columns 3, 7 and 11, and 12 of 2. A rowsWidth
    // of 362 leaves 320, so each cell is 20 px wide.
    const float cellW = (l.rowsWidth - 42.0f) / 16.0f;
    const float cellH = (float) (juce::jmax (l.rowHeight - 4, 0) - 4);

    for (int k = 0; k < 9; ++k)
    {
        l.rowTop[(size_t) k] = rowsTop + k * l.rowHeight;
        // Cells are filed under the grid row, not the displayed position, so a press found in
        // cells[row] needs no look-up in the order.
        const int row = juce::jlimit (0, 8, order[(size_t) k]);
        float x = l.firstCellX;
        for (int c = 0; c < 16; ++c)
        {
            l.cells[(size_t) row][(size_t) c] = { x, (float) (l.rowTop[(size_t) k] + 4), juce::jmax (0.0f, cellW),
                                                  juce::jmax (0.0f, cellH) };
            x += cellW + ((c % 4 == 3) ? 6.0f : 2.0f);
        }
    }
    return l;
}

juce::Rectangle<float> analysisCardBounds (juce::Rectangle<int> content, juce::Rectangle<int> libraryPanel,
                                           int windowHeight, juce::Rectangle<int> transportBar,
                                           juce::Rectangle<int> tabRow)
{
    const float width = (float) juce::jmax (0, juce::jmin (content.getWidth() - 36, 392));
    const float a =
        (float) (libraryPanel.getWidth() > 0 && libraryPanel.getHeight() > 0 ? libraryPanel.getY() : windowHeight);
    const float b = (float) (transportBar.getBottom() != 0 ? transportBar.getBottom() : tabRow.getBottom());
    // 74 is half the card's height: with a at 700 and b at 100 the middle is 400 and the top 326.
    const float top = (a + b) / 2.0f - 74.0f;
    return { (float) content.getCentreX() - width / 2.0f, top, width, 148.0f };
}

Orb orbitOrb (int i, juce::Rectangle<int> window, float t, float e)
{
    static const juce::Colour colours[] = { Palette::accent, Palette::accentBright, Palette::gold, Palette::steelBlue };
    const float angle = 0.18f * t + (float) i * juce::MathConstants<float>::halfPi;
    const float H = (float) window.getHeight();
    const float r = H * (0.16f + 0.12f * e);
    Orb o;
    o.centre = { (float) window.getX() + (float) window.getWidth() / 2.0f + r * std::cos (angle),
                 (float) window.getY() + H / 2.0f + r * std::sin (angle) };
    o.colour = colours[i & 3];
    const float p = 0.5f + 0.5f * std::sin ((1.6f + e) * t + (float) i);
    o.radius = H * (0.17f + 0.23f * e + 0.03f * p);
    o.alpha = (0.075f + 0.085f * e) + (0.06f + 0.065f * e) * p;
    return o;
}

Orb reactiveOrb (juce::Rectangle<int> meter, juce::Colour colour, float level)
{
    Orb o;
    o.centre = meter.getCentre().toFloat();
    o.colour = colour;
    o.radius = (float) meter.getHeight() * (1.0f + 0.675f * level);
    o.alpha = 0.08f + 0.25f * level;
    return o;
}

StemStrip layoutStemStrip (juce::Rectangle<int> r)
{
    StemStrip s;
    s.meter = { r.getX() + 5, r.getY() + 5, r.getWidth() > 10 ? r.getWidth() - 10 : 0,
                r.getHeight() > 10 ? r.getHeight() - 10 : 0 };
    const int w = juce::jmax (r.getWidth() - 16, 0);
    const int h = juce::jmax (r.getHeight() - 16, 0);
    s.name = { r.getX() + 8, r.getY() + 8, w, juce::jmin (h, 22) };
    const int top = s.name.getBottom() + 3;
    // For a strip of 100 x 80 at the origin, the name is 84 x 22 at (8, 8), and the controls start
    // at y 33 with 72 - 33 = 39 px left. An odd width gives its spare pixel to the second control.
    const int rest = juce::jmax (0, r.getY() + 8 + h - top);
    s.first = { s.name.getX(), top, w / 2, rest };
    s.second = { s.name.getX() + w / 2, top, w - w / 2, rest };
    return s;
}
}
