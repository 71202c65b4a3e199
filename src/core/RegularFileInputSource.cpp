#include "core/RegularFileInputSource.h"
#include "core/RegularFileInputStream.h"

namespace
{
juce::InputStream* openRegular (const juce::File& file)
{
    auto stream = std::make_unique<RegularFileInputStream> (file);
    return stream->openedOk() ? stream.release() : nullptr;
}
}

juce::InputStream* RegularFileInputSource::createInputStream()
{
    return openRegular (file);
}

juce::InputStream* RegularFileInputSource::createInputStreamFor (const juce::String& relatedItemPath)
{
    return openRegular (file.getSiblingFile (relatedItemPath));
}

juce::int64 RegularFileInputSource::hashCode() const
{
    // A file that changes gets a new hash, so cached thumbnails of its old content are not reused.
    return file.hashCode64() ^ file.getLastModificationTime().toMilliseconds() ^ (file.getSize() << 20);
}
