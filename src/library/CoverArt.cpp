/*
 * Gets the embedded picture of an audio file as raw bytes or as a decoded image, with an optional
 * JPEG copy on disk. findPictureBytes tries the tag readers in turn, each later one only while the
 * buffer is still empty, and extractCoverArt decodes the result before it hands out the image or
 * writes anything.
 */
#include "library/CoverArt.h"
#include "core/AtomicFile.h"
#include "core/ImageBounds.h"
#include "core/RegularFileInputStream.h"
#include "library/AudioTagReaders.h"

namespace CoverArt
{
juce::MemoryBlock findPictureBytes (const juce::File& source)
{
    juce::MemoryBlock picture;
    if (! source.existsAsFile())
        return picture;
    RegularFileInputStream in (source);
    if (! in.openedOk())
        return picture;

    AudioTagReaders::readId3Tags (in, nullptr, &picture);
    if (picture.isEmpty())
        AudioTagReaders::readFlacTags (in, nullptr, &picture);
    const auto extension = source.getFileExtension().toLowerCase();
    if (picture.isEmpty() && (extension == ".m4a" || extension == ".mp4" || extension == ".aac"))
        AudioTagReaders::readMp4Tags (in, nullptr, &picture);
    return picture;
}

bool extractCoverArt (const juce::File& source, juce::Image& image, const juce::File& target)
{
    const auto picture = findPictureBytes (source);
    if (picture.getSize() < 5)
        return false;

    const auto decoded = ImageBounds::decode (picture.getData(), picture.getSize());
    if (! decoded.isValid())
        return false;
    image = decoded;

    if (target == juce::File())
        return true;

    // The JPEG is built completely in memory, so a failed encoding returns before the target is
    // touched.
    juce::MemoryOutputStream jpeg;
    juce::JPEGImageFormat format;
    format.setQuality (0.92f);
    if (! format.writeImageToStream (decoded, jpeg))
        return false;
    return AtomicFile::write (target, jpeg.getData(), jpeg.getDataSize());
}
}
