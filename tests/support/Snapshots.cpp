#include "Snapshots.h"

#ifndef ZORVEL_SNAPSHOT_DIR
 #define ZORVEL_SNAPSHOT_DIR "snapshots"
#endif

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
    area = area.getIntersection (image.getBounds());
    if (area.isEmpty())
        return false;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    const auto ref = data.getPixelColour (area.getX(), area.getY());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = data.getPixelColour (x, y);
            if (std::abs ((int) c.getRed() - (int) ref.getRed()) > tolerance
                || std::abs ((int) c.getGreen() - (int) ref.getGreen()) > tolerance
                || std::abs ((int) c.getBlue() - (int) ref.getBlue()) > tolerance)
                return true;
        }
    return false;
}
