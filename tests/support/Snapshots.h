#pragma once

#include <juce_graphics/juce_graphics.h>

// PNG snapshots of views, written into the build tree (build/<tree>/snapshots/<area>/<name>.png)
// so that anyone can look at every view after the tests ran.
namespace Snapshots
{
juce::File folder (const juce::String& area);

// Writes the image; returns the file (empty File on failure).
juce::File write (const juce::String& area, const juce::String& name, const juce::Image& image);

// True when some pixel of the area differs from the colour at its top-left corner by more
// than the tolerance on any channel: proof that something (text, an icon) drew there.
bool hasInk (const juce::Image& image, juce::Rectangle<int> area, int tolerance = 40);

// Golden images: committed pictures under tests/golden/<area>/<name>.png, kept small by
// storing them shrunk (averaged over square blocks, so at most 500 pixels wide). The
// image is written as a snapshot and compared, shrunk the same way, with the golden one:
// a pixel differs when one of its channels is more than pixelTolerance away, and the
// images match while at most maxDifferingFraction of the pixels differ (font smoothing
// may differ a little between machines). On a mismatch the shrunk actual image and a
// difference image (differing pixels red) are written beside the snapshot as
// <name>.actual.png and <name>.diff.png. With ZORVEL_UPDATE_SNAPSHOTS=1 in the
// environment the golden image is (re-)recorded instead.
//
// Returns an empty string on a match (or after recording), else what went wrong.
juce::String matchGolden (const juce::String& area, const juce::String& name, const juce::Image& image,
                          int pixelTolerance = 24, double maxDifferingFraction = 0.004);

// The shrinking rule: the block side for an image of that width, and the shrunk image.
int goldenBlockSize (int width);
juce::Image shrinkForGolden (const juce::Image& image);

// The comparison itself (same sizes required); the fraction of differing pixels, or -1
// when the sizes differ. Writes the difference image into diff when it is given.
double differingFraction (const juce::Image& expected, const juce::Image& actual, int pixelTolerance,
                          juce::Image* diff = nullptr);
}
