#pragma once

// The two layouts of a lane body in integer pixels of the lane's local bounds. The mouse
// uses an inset layout (8 px margins), the drawing a plain one; they differ by a few px.
struct LaneInteractionLayout
{
    int x = 0, y = 0, w = 0, h = 0;
    int H1 = 0, W1 = 0, bodyLeft = 0, bodyWidth = 0, bodyRight = 0;
    int T = 0, a = 0;
    int onsetTop = 0, onsetBottom = 0, onsetHeight = 0;
    int stripTop = 0, stripBottom = 0;   // the hit strip is [stripTop, stripBottom)

    static LaneInteractionLayout make (int x, int y, int w, int h) noexcept;

    // A body without width or height takes no input: every time below would divide by 0.
    bool hasBody() const noexcept { return bodyWidth > 0 && H1 > 0; }
    double thresholdLineY (float threshold) const noexcept
    {
        return onsetBottom - (onsetHeight - 5) * (double) threshold;
    }
    bool inHitStrip (int px, int py) const noexcept
    {
        return px >= bodyLeft && px < bodyRight && py >= stripTop && py < stripBottom;
    }
    bool inBody (int px, int py) const noexcept
    {
        return px >= bodyLeft && px <= bodyRight && py >= y + 8 && py <= y + 8 + H1;
    }
    double timeAt (double px, double viewStart, double viewEnd) const noexcept
    {
        return viewStart + (px - bodyLeft) / bodyWidth * (viewEnd - viewStart);
    }
    // The threshold a drag to py sets: 1 - (u - top) / (oh - 5), u clamped to the area.
    float thresholdForY (double py) const noexcept;
};

struct LaneRenderLayout
{
    struct Box
    {
        int x = 0, y = 0, w = 0, h = 0;
        int bottom() const noexcept { return y + h; }
    };

    int hw = 0, x0 = 0, bw = 0, I = 0, J = 0, K = 0;
    Box waveform, onset, upper, blocks;

    static LaneRenderLayout make (int x, int y, int w, int h) noexcept;
    bool hasBody() const noexcept { return bw > 0 && I > 0; }
};
