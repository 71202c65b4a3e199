// Any byte sequence through the ID3v2 reader and its text helpers.
#include "FuzzSupport.h"
#include "library/AudioTagReaders.h"

// The stream reads the fuzzer's bytes in place, since the last constructor argument turns copying
// off.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::installOnce();
    juce::MemoryInputStream in (data, size, false);
    AudioTags tags;
    juce::MemoryBlock picture;
    AudioTagReaders::readId3Tags (in, &tags, &picture);
    // Each output is passed as null once, so the reader also runs with just one of them wanted.
    AudioTagReaders::readId3Tags (in, nullptr, &picture);
    AudioTagReaders::readId3Tags (in, &tags, nullptr);

    AudioTagReaders::decodeId3Text (data, size);
    AudioTagReaders::removeId3Unsynchronisation (data, size);
    return 0;
}
