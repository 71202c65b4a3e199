// Any byte sequence through the FLAC metadata reader (Vorbis comments and pictures).
#include "FuzzSupport.h"
#include "library/AudioTagReaders.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::installOnce();
    juce::MemoryInputStream in (data, size, false);
    AudioTags tags;
    juce::MemoryBlock picture;
    AudioTagReaders::readFlacTags (in, &tags, &picture);
    AudioTagReaders::readFlacTags (in, nullptr, &picture);
    AudioTagReaders::decodeUtf8 (data, size);
    return 0;
}
