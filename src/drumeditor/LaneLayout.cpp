/*
 * Divides a lane's rectangle into its parts, once for the mouse and once for the drawing. Each
 * make function works from the outside in: margins or header first, then nested heights as
 * fractions of the remaining height, truncated to whole pixels. Sizes are held at zero or above,
 * so a tiny lane gives empty parts rather than inverted ones.
 */
#include "drumeditor/LaneLayout.h"
#include <algorithm>

LaneInteractionLayout LaneInteractionLayout::make (int x, int y, int w, int h) noexcept
{
    LaneInteractionLayout l;
    l.x = x;
    l.y = y;
    l.w = w;
    l.h = h;
    l.H1 = std::max (h - 16, 0);
    l.W1 = std::max (w - 16, 0);
    l.bodyLeft = x + 168;
    l.bodyWidth = std::max (l.W1 - 160, 0);
    // Equals bodyLeft + bodyWidth, and for an empty body bodyLeft itself, so that inHitStrip
    // matches nothing.
    l.bodyRight = l.bodyWidth > 0 ? x + 8 + l.W1 : x + 168;
    // For h = 116: H1 = 100, T = 70, a = 31, so the onset area is 39 px high and the hit strip 24
    // px.
    l.T = std::min (l.H1, (int) (0.7 * l.H1));
    l.a = (int) (0.45 * l.T);
    l.onsetTop = y + 8 + l.a;
    l.onsetBottom = y + 8 + l.T;
    l.onsetHeight = l.T - l.a;
    if (l.onsetHeight <= 0)
    {
        l.onsetHeight = 0;
        l.onsetBottom = l.onsetTop;
    }
    l.stripTop = y + 8 + l.T + 6;
    l.stripBottom = l.stripTop + std::max (l.H1 - l.T - 6, 0);
    return l;
}

float LaneInteractionLayout::thresholdForY (double py) const noexcept
{
    const double span = onsetHeight - 5;
    // An area of 5 px or less has no scale to divide by.
    if (! (span > 0.0))
        return 0.0f;
    const double u = std::clamp (py, (double) onsetTop + 5, (double) std::max (onsetBottom, onsetTop + 5));
    return (float) std::clamp (1.0 - (u - onsetTop) / span, 0.0, 1.0);
}

LaneRenderLayout LaneRenderLayout::make (int x, int y, int w, int h) noexcept
{
    LaneRenderLayout l;
    l.hw = std::min (w, 160);
    l.x0 = x + l.hw;
    l.bw = w - l.hw;
    l.I = std::max (h - 8, 0);
    l.J = std::min (l.I, (int) (0.75 * l.I));
    l.K = std::min (l.J, (int) (0.35 * l.J));
    // Each gap shrinks to the room left, which keeps the box heights from going negative. For h =
    // 108: I = 100, J = 75, K = 26, giving a waveform of 26 px, an onset of 43 and blocks of 19.
    const int g1 = std::min (l.J - l.K, 6);
    const int g2 = std::min (l.I - l.J, 6);
    l.waveform = { l.x0, y, l.bw, l.K };
    l.onset = { l.x0, y + l.K + g1, l.bw, l.J - l.K - g1 };
    l.upper = { l.x0, y, l.bw, l.J };
    l.blocks = { l.x0, y + l.J + g2, l.bw, l.I - l.J - g2 };
    return l;
}
