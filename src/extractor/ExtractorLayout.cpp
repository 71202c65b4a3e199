/*
 * Divides the panel's bounds into rectangles for its controls and drawing areas. The compact form
 * places pads and sample view above the control band and returns early. The full form cuts out the
 * library, work area, hit browser and inspector, then lays out the control band, whose leftover
 * width decides whether the pad grid, header row and version cards fit. Sizes are mostly taken as
 * the minimum of the wanted and the remaining pixels, so parts shrink to nothing in a small panel
 * instead of overlapping their parent's edge.
 */
#include "extractor/ExtractorLayout.h"
#include <cmath>

namespace
{
using RectI = juce::Rectangle<int>;
using RectF = juce::Rectangle<float>;

int nearest (double v)
{
    return (int) std::nearbyint (v);
}   // halves to even

RectI rect (int x, int y, int w, int h)
{
    // Negative sizes become 0 while the position is kept, so callers can subtract margins without
    // checking each result.
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}
RectF rectF (int x, int y, int w, int h)
{
    return rect (x, y, w, h).toFloat();
}

RectI rounded (const RectF& r)
{
    return rect (nearest (r.getX()), nearest (r.getY()), nearest (r.getWidth()), nearest (r.getHeight()));
}

// Control band of both forms; returns the first knob column's x (d) and the EQ width (J).
void layoutControlBand (ExtractorLayout& l, bool embedded, int& d, int& eqWidth)
{
    // Reads controlsArea, so compute must have set it before calling this.
    const auto c = rounded (l.controlsArea);
    const int cx = c.getX(), cy = c.getY(), cw = c.getWidth(), ch = c.getHeight();
    const int my = cy + ch / 2, right = cx + cw;

    if (! embedded)
    {
        l.normalize = rect (right - 89, my - 40, 85, 34);
        l.reverse = rect (right - 89, my + 10, 85, 34);
        // Four knob columns 51 px apart end at right - 94, which leaves 5 px before the buttons at
        // right - 89. Even knob indices go in the upper row, odd ones in the lower.
        d = right - 297;
        for (int i = 0; i < ExtractorLayout::numKnobs; ++i)
            l.knobs[(size_t) i] = rect (d + (i / 2) * 51, (i % 2) == 0 ? my - 48 : my + 2, 50, 50);
        eqWidth = juce::jmax (60, (int) (cw * 0.16));
        l.eqView = rect (d - eqWidth - 5, cy + 15, eqWidth, juce::jmax (0, ch - 30));
        // Places the start and end sliders left of the EQ view: the end caption finishes at fx +
        // 88, exactly where the EQ view begins. The lower limit cx stops them from leaving the
        // control band on the left.
        const int fx = juce::jmax (cx, d - eqWidth - 93);
        l.startSlider = rect (fx, my - 32, 32, 90);
        l.startCaption = rect (fx - 10, my - 47, 52, 12);
        l.endSlider = rect (fx + 46, my - 32, 32, 90);
        l.endCaption = rect (fx + 36, my - 47, 52, 12);
        l.controlsPanel = rect (fx, cy + 5, right - 8 - fx, ch - 10);
    }
    else
    {
        d = cx + (int) (cw * 0.34) + 15;
        // Measured from the first knob column to 4 px before the right edge; the minimum of 220
        // keeps the sizes below usable in a narrow band.
        const int avail = juce::jmax (220, right - d - 4);
        // The height scale is a float ratio: integer division would make it 0 below 115 px.
        const double k = juce::jlimit (0.95, 2.2, juce::jmin ((double) ch / 115.0 * 1.1, avail / 286.0));
        const int bw = nearest (82 * k), bh = nearest (33 * k), ks = nearest (48 * k);
        const int spare = avail - bw - 4 * ks;
        double f = 2.0;
        int bx = right - bw - 4;
        if (spare > 0)
        {
            // Three column gaps of 22 % each leave 34 % of the spare width before the buttons. In
            // the same example spare is 98, so the gaps are about 21.6 px and the buttons start at
            // d + 310. Without spare width the gap stays at 2 px and the buttons are placed from
            // the right edge.
            f = spare * 0.22;
            bx = nearest (spare + 4 * ks + d);
        }
        // Distance of each row's centre from the middle line. Knobs of 53 px give 29, so the
        // centres are 58 px apart and 5 px remain between the rows.
        const int v = nearest (ks * 0.54);
        l.normalize = rect (bx, my + 2 - v - bh / 2, bw, bh);
        l.reverse = rect (bx, my + 2 + v - bh / 2, bw, bh);
        for (int i = 0; i < ExtractorLayout::numKnobs; ++i)
        {
            const int col = i / 2;
            l.knobs[(size_t) i] =
                rect (d + (int) (col * (ks + f)), (i % 2) == 0 ? my + 2 - v - ks / 2 : my + 2 + v - ks / 2, ks, ks);
        }
        eqWidth = juce::jmax (100, (int) (cw * 0.34));
        l.eqView = rect (cx, cy, eqWidth, ch);
    }
    // Sits directly above the EQ view. The full form starts that view 15 px down, so the label
    // falls inside the control band; in the compact form it lies above the band.
    l.eqLabel = rect (l.eqView.getX() + 5, l.eqView.getY() - 15, juce::jmax (0, l.eqView.getWidth() - 5), 15);
}
}

const std::array<int, 8>& ExtractorLayout::compactPads()
{
    // The same pads as the rows table in compute's compact branch; the two must be changed
    // together.
    static const std::array<int, 8> pads{ 0, 1, 4, 8, 9, 11, 12, 14 };
    return pads;
}

const std::array<int, 9>& ExtractorLayout::gridPads()
{
    // The order decides the position: compute fills the grid row by row, three pads to a row.
    static const std::array<int, 9> pads{ 12, 14, 8, 9, 11, 7, 4, 0, 1 };
    return pads;
}

ExtractorLayout ExtractorLayout::compute (RectI bounds, bool embedded, const ExtractorLayout& previous)
{
    // Starting from the previous layout is what preserves the areas this form does not write. Pads
    // and their flags are cleared next, since the two forms show different sets and a stale pad
    // would otherwise remain.
    ExtractorLayout l = previous;
    const int X = bounds.getX(), Y = bounds.getY(), W = bounds.getWidth(), H = bounds.getHeight();
    const int Hp = juce::jmax (0, H - 10);
    int d = 0, J = 0;

    for (auto& p : l.pads)
        p = {};
    l.padVisible.fill (false);
    l.padGridPlaced = false;

    if (embedded)
    {
        const int top = Y + 5, left = X + 10, U = juce::jmax (0, W - 20);
        // For H = 320, Hp is 310: the pads and sample view get 148 px, the gap 10 and the control
        // band 152.
        const int P = juce::jmin ((int) (Hp * 0.48), Hp);
        const int gap = juce::jmin (Hp - P, 10);
        // The same rule as the compact EQ width in layoutControlBand, so the pad block and the EQ
        // view below it share their left edge and, up to rounding, their width.
        const int m = juce::jmax (100, (int) (U * 0.34));
        const int B = m / 4, R = P / 2;
        const int rows[2][4] = { { 12, 14, 9, 11 }, { 4, 8, 0, 1 } };
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c)
            {
                const int pad = rows[r][c];
                l.pads[(size_t) pad] = rect (left + c * B, top + r * R, B - 1, R - 1);
                l.padVisible[(size_t) pad] = true;
            }
        l.sampleViewArea = rectF (X + m + 25, top, U - m - 15, P);
        l.controlsArea = rectF (left, top + P + gap, U, Hp - P - gap);
        // The strip's rectangle itself keeps its previous value, so the flag must be checked
        // before using it.
        l.hasOverviewStrip = false;
        layoutControlBand (l, true, d, J);
        return l;
    }

    // Full form.
    l.undo = l.redo = l.reset = l.normalize = l.instrumentLabel = l.instrumentCombo = l.runAnalysis = {};
    const int G = juce::jmax (0, W), top = Y + 5;
    const int P = juce::jmin ((int) (Hp * 0.55), Hp), L0 = Hp - P;

    // Library column.
    const int lw = juce::jmin (G, 155);
    l.libraryArea = rectF (X, top, lw, P);
    // These heights are taken off one after the other, so the title is served before the tree.
    // With P = 300 the tree is 254 px high and ends 10 px above the library's lower edge; the
    // scroll bar is 2 px shorter at both ends.
    const int o = juce::jmax (0, P - 20), hd = juce::jmin (o, 20), r = o - hd, g6 = juce::jmin (r, 6);
    const int iw = lw - 20 > 0 ? lw - 20 : 0, sb = juce::jmin (iw, 8), g2 = juce::jmin (iw - sb, 2);
    l.libraryTitle = rect (X + 36, top, lw <= 20 ? 0 : juce::jmax (0, lw - 46), hd + 10);
    l.sideScrollBar = rect (X + 10, top + hd + g6 + 12, sb, r - g6 - 4);
    l.sampleTree = rect (X + 10 + sb + g2, top + hd + g6 + 10, iw - sb - g2, r - g6);

    // Work area.
    const int gw = juce::jmin (G - lw, 8);
    l.workArea = rectF (X + lw + gw, top, G - lw - gw, P);
    const int wx = (int) l.workArea.getX() + 10, ww = juce::jmax (0, (int) l.workArea.getWidth() - 20);
    // Half of the inner height goes to the title and sample view, the rest to the controls. With P
    // = 300, o is 280: a 30 px title, a 120 px view, a 10 px gap and 130 px of controls.
    const int t = juce::jmin ((int) (o * 0.5), o), t20 = juce::jmin (t, 20), rest10 = juce::jmin (o - t, 10);
    l.inspectTitle = rect (wx, top, ww, t20 + 10);
    l.sampleViewArea = rectF (wx, top + 10 + t20, ww, t - t20);
    l.controlsArea = rectF (wx, top + 10 + t + rest10, ww, (o - t) - rest10);

    // Lower part: the hit browser.
    const int gl = juce::jmin (L0, 10), ly = top + P + gl, lh = L0 - gl;
    const int brw = juce::jmin ((int) (G * 0.66), G);
    l.browserArea = rectF (X, ly, brw, lh);
    const int A = X + 10, aw = juce::jmax (0, brw - 20);
    const int hy = ly + 6;
    // The height still free, reduced by each row below. The header starts 6 px down instead of 10,
    // and the added 4 gives that difference back, so the lower margin stays at 10 px.
    int rest = juce::jmax (0, lh - 20) + 4;
    const int hh = juce::jmin (rest, 20);
    l.browserHeaderArea = rectF (A, hy, aw, hh);
    l.timelineUndo = rect (A, hy, 20, 20);
    l.timelineRedo = rect (A + 24, hy, 20, 20);
    rest -= hh;
    const int g5 = juce::jmin (rest, 5), ty = hy + hh + g5;
    rest -= g5;
    const int th = juce::jmin (rest, 28);
    rest -= th;
    l.browserToolbarArea = rectF (A, ty, aw, th);

    {
        const int cw = juce::jmax (0, aw - 10), y = ty + 4, h = juce::jmax (0, th - 8);
        // Shared by the items placed from the left and those placed from the right, so the two
        // groups cannot run into each other.
        int remaining = cw;
        int x = A + 5;
        const int browseW = juce::jmin (remaining, 65);
        l.browseLabel = rect (x, y, browseW, h);
        x += browseW;
        remaining -= browseW;
        const int gap = juce::jmin (remaining, 2);
        x += gap;
        remaining -= gap;
        const int comboW = juce::jmin (remaining, 90);
        l.hitFilterCombo = rect (x, y, comboW, h);
        remaining -= comboW;

        int rx = A + aw - 5;
        // Moves leftwards from the right edge, so the calls run from the rightmost item to the
        // left and the last ones lose their width first. With 93 px remaining, the valid pair and
        // the gap fit, totalCount gets 11 px and totalCaption none.
        const auto takeRight = [&] (RectI& target, int want)
        {
            const int w = juce::jmin (remaining, want);
            rx -= w;
            remaining -= w;
            target = rect (rx, y, w, h);
        };
        takeRight (l.validCount, 32);
        takeRight (l.validCaption, 46);
        const int gap4 = juce::jmin (remaining, 4);
        rx -= gap4;
        remaining -= gap4;
        takeRight (l.totalCount, 32);
        takeRight (l.totalCaption, 48);
    }

    // Centres the 210 px group of two 24 px arrows and the 162 px label; aw = 640 puts it at A +
    // 215.
    const int x0 = nearest ((aw - 210) * 0.5 + A), y0 = nearest ((th - 22) * 0.5 + ty + 1);
    l.prevHit = rect (x0, y0, 24, 20);
    l.hitLabel = rect (x0 + 24, y0, 162, 20);
    l.nextHit = rect (x0 + 186, y0, 24, 20);

    const int gt = juce::jmin (rest, 8), ky = ty + th + gt, kh = rest - gt;
    l.timelineArea = rectF (A, ky, aw, kh);
    // From top to bottom: ruler, overview strip, waveform. The waveform gets what is left, 72 of
    // 100 px.
    const int rb = juce::jmin (kh, 12), os = juce::jmin (kh - rb, 16);
    l.timelineRulerArea = rectF (A, ky, aw, rb);
    l.timelineWaveArea = rectF (A, ky + rb + os, aw, kh - rb - os);
    l.overviewStrip = rect (A, ky + rb, aw, os);
    l.hasOverviewStrip = true;

    // The hit inspector.
    const int gi = juce::jmin (G - brw, 8);
    l.inspectorArea = rectF (X + brw + gi, ly, G - brw - gi, lh);
    const int ix = (int) l.inspectorArea.getX() + 10, iw2 = juce::jmax (0, (int) l.inspectorArea.getWidth() - 20);
    l.inspectorHeaderArea = rectF (ix, hy, iw2, hh);
    // The inspector borrows the browser's header and waveform positions, so both panels line up;
    // its buttons fill the space between.
    const int waveY = (int) l.timelineWaveArea.getY();
    l.hitViewArea = rectF (ix, waveY, iw2, (int) l.timelineWaveArea.getHeight());
    l.inspectorButtonsArea = rectF (ix, juce::jmin (waveY, hy + hh), iw2, waveY - (hy + hh));
    {
        const int hb = nearest (l.inspectorButtonsArea.getHeight());
        const int a = juce::jmax (0, hb - 12);
        // Two equal rows with 6 px between them. At full row heights the area is 69 px high, so a
        // is 57 and each row 22.
        const int row = juce::jmax (0, a - 6 > 0 ? (a - 12) / 2 : 0);
        const int free = juce::jmax (0, a - 6);
        const int y1 = (int) l.inspectorButtonsArea.getY() + 12;
        const int h1 = juce::jmin (free, row);
        l.setAsVersion1 = rect (ix, y1, iw2, h1);
        int left = free - h1;
        const int gap = juce::jmin (left, 6);
        left -= gap;
        const int h2 = juce::jmin (left, row);
        const int dw = juce::jmin (iw2, juce::jmax (0, (iw2 - 6) / 2));
        l.downloadSample = rect (ix, y1 + h1 + gap, dw, h2);
        l.exportHit = rect (ix + dw + 6, y1 + h1 + gap, iw2 - dw - 6, h2);
    }

    // Must come after controlsArea is set and before the pad grid, which needs d and J.
    layoutControlBand (l, false, d, J);

    // Pad grid, header row and version cards, when the control band leaves room.
    const int cx = nearest (l.controlsArea.getX());
    // The width left of the start slider that the pad grid can use. A control band 800 px wide
    // gives 503 - 128 - 125 = 250; at 502 px or less it is 0.
    const int s = juce::jmax (d - J - 125, cx) - (int) l.sampleViewArea.getX();
    // Without room, undo and redo stay empty from the clearing above, while the other header
    // items, the version cards and the export and download buttons keep their previous rectangles.
    // padGridPlaced tells the cases apart.
    if (s > 0)
    {
        const auto oldView = l.sampleViewArea;
        l.sampleViewArea = RectF (oldView.getX() + (float) s, oldView.getY(),
                                  juce::jmax (0.0f, oldView.getWidth() - (float) s), oldView.getHeight());
        l.inspectTitle = rect (l.inspectTitle.getX() + s, l.inspectTitle.getY(), l.inspectTitle.getWidth() - s,
                               l.inspectTitle.getHeight());
        // With s = 250 a column is 76 px wide, so the grid takes 228 px and the header row at bx
        // begins exactly s px from the old left edge.
        const int c3 = juce::jmax (0, s - 21) / 3;
        const int r3 = oldView.getHeight() < 1.0f ? 0 : juce::jmax (0, ((int) oldView.getHeight() - 15) / 3);
        const int gx = (int) oldView.getX() + 7, gy = (int) l.sampleViewArea.getY() + 15;

        int j = 0;
        for (int pad : gridPads())
        {
            l.pads[(size_t) pad] = rect (gx + (j % 3) * c3, gy + (j / 3) * r3, c3 - 1, r3 - 1);
            l.padVisible[(size_t) pad] = true;
            ++j;
        }
        l.padGridArea = rectF (gx, gy, 3 * c3, 3 * r3);
        l.padGridPlaced = true;

        const int workRight = (int) (l.workArea.getX() + l.workArea.getWidth());
        const int bx = gx + 3 * c3 + 15;
        l.sampleViewArea = rectF (bx + 25, gy, workRight - 10 - bx - 30, 3 * r3);
        l.inspectTitle = rect (bx, l.inspectTitle.getY(), workRight - 10 - bx, l.inspectTitle.getHeight());

        // Centres the 20 px header items in the title's height, so it must follow the title's
        // final placement.
        const int hy2 = l.inspectTitle.getY() + (l.inspectTitle.getHeight() - 20) / 2;
        l.undo = rect (bx + 15, hy2, 20, 20);
        l.redo = rect (bx + 37, hy2, 20, 20);
        l.selectedInstrumentLabel = rect (bx + 65, hy2, 155, 20);
        l.instrumentLed = rect (bx + 223, hy2, 80, 20);
        l.versionCaption = rect (bx + 305, hy2, 65, 20);
        l.versionLed = rect (bx + 373, hy2, 45, 20);
        l.lengthCaption = rect (bx + 421, hy2, 60, 20);
        l.lengthLed = rect (bx + 484, hy2, 70, 20);

        l.versionCardArea = RectF ((float) gx, l.controlsArea.getY() + 10.0f, (float) (3 * c3),
                                   juce::jmax (0.0f, l.controlsArea.getHeight() - 15.0f));
        const auto vc = rounded (l.versionCardArea);
        // Leaves 35 px at the top of the card area free above the cards.
        l.versionCardAreaInt = rect (vc.getX(), vc.getY() + 35, vc.getWidth(), vc.getHeight() - 35);

        // Repeats the grid's left margin on its right side; the two buttons are placed back from
        // that point.
        const int e = (int) (gx + 3 * c3 + (gx - l.workArea.getX()));
        l.exportButton = rect (e - 30, hy2, 20, 20);
        l.downloadButton = rect (e - 54, hy2, 20, 20);

        const int w1 = juce::jmax (0, (3 * c3 - 5) / 2);
        const int hc = juce::jmax (0, (l.versionCardAreaInt.getHeight() - 5) / 2);
        const int vy = l.versionCardAreaInt.getY();
        // The right column takes the odd pixel: 228 px split into 111, a 5 px gap and 112.
        l.versionCards[0] = rect (gx, vy, w1, hc);
        l.versionCards[1] = rect (gx + w1 + 5, vy, 3 * c3 - w1 - 5, hc);
        l.versionCards[2] = rect (gx, vy + hc + 5, w1, hc);
        l.versionCards[3] = rect (gx + w1 + 5, vy + hc + 5, 3 * c3 - w1 - 5, hc);
    }
    return l;
}
