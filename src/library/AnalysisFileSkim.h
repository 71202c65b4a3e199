#pragma once

#include <juce_core/juce_core.h>

// The few top-level values of a track's analysis_data.json that the library tables show
// (tempo, key, artist, album, time), read without building the whole document: the file
// mostly holds long arrays of numbers (envelopes, hits, the grid), which are stepped over.
// Anything the quick reading does not expect (a literal or an odd character inside an array,
// a wanted key whose value is an array or object) sends the file through the full parser, so
// the result is what parsing the whole file gives for those members.
namespace AnalysisFileSkim
{
// An object holding the top-level members named in `keys` whose values are strings,
// numbers or literals, or a void var when the text is not one well-formed JSON object
// (as SafeJson::parse would find). Members not named are not kept.
juce::var readMembers (const void* data, size_t size, const juce::StringArray& keys);

// The same for a file (void when it cannot be read).
juce::var readMembers (const juce::File& file, const juce::StringArray& keys);
}
