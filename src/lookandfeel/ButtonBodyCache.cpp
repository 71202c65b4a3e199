/*
 * Looks up a body's picture by size, pixel scale and state flags, paints it when there is none,
 * and copies it to the target. The paint callback runs only on a miss and before draw returns, so
 * it may capture locals by reference.
 */
#include "ButtonBodyCache.h"
#include <algorithm>

void ButtonBodyCache::draw (juce::Graphics& g, int width, int height, int stateFlags,
                            const std::function<void (juce::Graphics&)>& paint)
{
    if (width <= 0 || height <= 0)
        return;
    const float scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const int scale100 = juce::roundToInt (scale * 100.0f);
    auto found = std::find_if (entries.begin(), entries.end(),
                               [&] (const Entry& e) {
                                   return e.width == width && e.height == height && e.scale100 == scale100
                                       && e.flags == stateFlags;
                               });
    if (found == entries.end())
    {
        // The entry added first goes first; a hit does not move an entry back.
        if (entries.size() >= maxEntries)
            entries.erase (entries.begin());
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) width * scale),
                           juce::roundToInt ((float) height * scale), true);
        {
            juce::Graphics ig (image);
            ig.addTransform (juce::AffineTransform::scale (scale));
            paint (ig);
        }
        entries.push_back ({ width, height, scale100, stateFlags, image });
        // Erasing and appending invalidate the iterator, so it is set again to the new last entry.
        found = entries.end() - 1;
    }
    g.drawImage (found->image, juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height));
}
