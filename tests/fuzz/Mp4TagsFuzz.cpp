// Any byte sequence through the MP4 top-level scan and the in-memory atom walk.
#include "FuzzSupport.h"
#include "library/AudioTagReaders.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::installOnce();
    juce::MemoryInputStream in (data, size, false);
    AudioTags tags;
    juce::MemoryBlock picture;
    AudioTagReaders::readMp4Tags (in, &tags, &picture);

    AudioTags atomTags;
    juce::MemoryBlock atomPicture;
    AudioTagReaders::readMp4Atoms (data, size, &atomTags, &atomPicture);
    return 0;
}
