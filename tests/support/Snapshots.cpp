/*
 * Writes images as PNG files and compares them with stored golden images. matchGolden ties the
 * parts together: it saves the full-size snapshot, shrinks the image, then either records the
 * result as the new golden image or compares it with the stored one. Both sides of a comparison
 * have been through the same shrinking, so changing that rule makes the recorded images out of
 * date. Failures come back as text rather than as test assertions.
 */
#include "Snapshots.h"

#ifndef ZORVEL_SNAPSHOT_DIR
#define ZORVEL_SNAPSHOT_DIR "snapshots"
#endif
#ifndef ZORVEL_GOLDEN_DIR
#define ZORVEL_GOLDEN_DIR "golden"
#endif

namespace
{
bool writePng (const juce::File& file, const juce::Image& image)
{
    file.getParentDirectory().createDirectory();
    // FileOutputStream opens an existing file at its end, so without this the new picture would be
    // appended to the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}
}

juce::File Snapshots::folder (const juce::String& area)
{
    auto dir = juce::File (juce::String (ZORVEL_SNAPSHOT_DIR)).getChildFile (area);
    dir.createDirectory();
    return dir;
}

juce::File Snapshots::write (const juce::String& area, const juce::String& name, const juce::Image& image)
{
    if (! image.isValid())
        return {};
    auto file = folder (area).getChildFile (name + ".png");
    // Deleted first so that the stream starts with an empty file, as in writePng.
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk())
        return {};
    juce::PNGImageFormat png;
    if (! png.writeImageToStream (image, out))
        return {};
    return file;
}

bool Snapshots::hasInk (const juce::Image& image, juce::Rectangle<int> area, int tolerance)
{
    // Clipping comes before the reference colour is taken: an area starting at x = -5 is compared
    // with the pixel at x = 0. An area wholly outside the image has no ink.
    area = area.getIntersection (image.getBounds());
    if (area.isEmpty())
        return false;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    const auto ref = data.getPixelColour (area.getX(), area.getY());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = data.getPixelColour (x, y);
            // The limit itself still counts as equal: with a tolerance of 40 and a reference red
            // of 200, 160 passes as background and 159 is ink. Alpha is not compared.
            if (std::abs ((int) c.getRed() - (int) ref.getRed()) > tolerance
                || std::abs ((int) c.getGreen() - (int) ref.getGreen()) > tolerance
                || std::abs ((int) c.getBlue() - (int) ref.getBlue()) > tolerance)
                return true;
        }
    return false;
}

int Snapshots::goldenBlockSize (int width)
{
    // Division rounded up, so the shrunk width never exceeds 500: 500 gives 1, 501 gives 2, and
    // 1200 gives 3, for a result 400 wide. The minimum of 1 keeps shrinkForGolden from dividing by
    // zero.
    return juce::jmax (1, (width + 499) / 500);
}

juce::Image Snapshots::shrinkForGolden (const juce::Image& image)
{
    const int k = goldenBlockSize (image.getWidth());
    // Only whole blocks count; leftover columns and rows at the right and bottom are dropped. A
    // width of 1001 has blocks of 3, so 333 blocks cover 999 columns and the last two are ignored.
    // The block side comes from the width alone, so a tall image may stay higher than 500.
    const int w = image.getWidth() / k, h = image.getHeight() / k;
    juce::Image out (juce::Image::RGB, juce::jmax (1, w), juce::jmax (1, h), false);
    const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst (out, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < k; ++j)
                for (int i = 0; i < k; ++i)
                {
                    // Composed over black, as the screen would show a transparent pixel.
                    const auto c = src.getPixelColour (x * k + i, y * k + j);
                    const float a = c.getFloatAlpha();
                    // getPixelColour returns colours not multiplied by alpha, so the product is
                    // the colour over black: red 200 at alpha 128 adds 100.
                    r += juce::roundToInt (c.getRed() * a);
                    g += juce::roundToInt (c.getGreen() * a);
                    b += juce::roundToInt (c.getBlue() * a);
                }
            const int n = k * k;
            // Adding n / 2 rounds to the nearest value instead of down: with n = 4 and a sum of 6
            // the result is 2, not 1.
            dst.setPixelColour (x, y,
                                juce::Colour ((juce::uint8) ((r + n / 2) / n), (juce::uint8) ((g + n / 2) / n),
                                              (juce::uint8) ((b + n / 2) / n)));
        }
    return out;
}

double Snapshots::differingFraction (const juce::Image& expected, const juce::Image& actual, int pixelTolerance,
                                     juce::Image* diff)
{
    // Leaves diff untouched, so the caller's image stays invalid and matchGolden writes no
    // difference file.
    if (expected.getWidth() != actual.getWidth() || expected.getHeight() != actual.getHeight())
        return -1.0;
    const int w = actual.getWidth(), h = actual.getHeight();
    if (diff != nullptr)
        *diff = juce::Image (juce::Image::RGB, w, h, true);
    const juce::Image::BitmapData e (expected, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData a (actual, juce::Image::BitmapData::readOnly);
    long differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto ce = e.getPixelColour (x, y), ca = a.getPixelColour (x, y);
            // The largest channel difference decides, so a pixel counts once however many channels
            // are off. With a tolerance of 24, a blue of 35 against 10 is enough.
            const int d = juce::jmax (std::abs ((int) ce.getRed() - (int) ca.getRed()),
                                      std::abs ((int) ce.getGreen() - (int) ca.getGreen()),
                                      std::abs ((int) ce.getBlue() - (int) ca.getBlue()));
            const bool differs = d > pixelTolerance;
            differing += differs ? 1 : 0;
            // Matching pixels are darkened so that the red ones stand out while the view stays
            // recognisable.
            if (diff != nullptr)
                diff->setPixelAt (x, y, differs ? juce::Colours::red : ca.withMultipliedBrightness (0.35f));
        }
    return (double) differing / (double) juce::jmax (1, w * h);
}

juce::String Snapshots::matchGolden (const juce::String& area, const juce::String& name, const juce::Image& image,
                                     int pixelTolerance, double maxDifferingFraction)
{
    if (! image.isValid())
        return "no image for " + area + "/" + name;
    write (area, name, image);

    const auto shrunk = shrinkForGolden (image);
    const auto golden = juce::File (juce::String (ZORVEL_GOLDEN_DIR)).getChildFile (area).getChildFile (name + ".png");
    // Comes before the check for an existing golden image, so that a first one can be recorded.
    // The variable must be exactly "1".
    if (juce::SystemStats::getEnvironmentVariable ("ZORVEL_UPDATE_SNAPSHOTS", {}) == "1")
        return writePng (golden, shrunk) ? juce::String() : "could not record " + golden.getFullPathName();

    if (! golden.existsAsFile())
        return "no golden image " + golden.getFullPathName() + " (record it with ZORVEL_UPDATE_SNAPSHOTS=1)";
    const auto expected = juce::ImageFileFormat::loadFrom (golden);
    if (! expected.isValid())
        return "unreadable golden image " + golden.getFullPathName();

    juce::Image diff;
    const double fraction = differingFraction (expected, shrunk, pixelTolerance, &diff);
    // The lower bound is needed because -1, for differing sizes, would otherwise pass as a match.
    // At the default 0.004, an image of 500 by 300 may have 600 differing pixels.
    if (fraction >= 0.0 && fraction <= maxDifferingFraction)
        return {};

    const auto dir = folder (area);
    writePng (dir.getChildFile (name + ".actual.png"), shrunk);
    if (diff.isValid())
        writePng (dir.getChildFile (name + ".diff.png"), diff);
    if (fraction < 0.0)
        return area + "/" + name + ": size " + juce::String (shrunk.getWidth()) + "x"
            + juce::String (shrunk.getHeight()) + ", golden " + juce::String (expected.getWidth()) + "x"
            + juce::String (expected.getHeight());
    return area + "/" + name + ": " + juce::String (fraction * 100.0, 2) + "% of the pixels differ (at most "
        + juce::String (maxDifferingFraction * 100.0, 2) + "% may); see "
        + dir.getChildFile (name + ".diff.png").getFullPathName();
}
