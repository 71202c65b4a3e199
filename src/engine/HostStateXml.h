#pragma once

#include <juce_core/juce_core.h>

// The state the processor hands the host: the framework's binary frame (a magic number, a
// length, then UTF-8 XML) around one element, <ZORVEL_STATE version="1" session_json="..."/>.
//
// The host's bytes come from outside, so they are not given to the framework's XML parser
// (which recurses once per nested element and would exhaust the stack on a deeply nested
// document, and which expands entities of a document type). This reader takes only the outer
// element's attributes, in one pass and without recursion: anything inside the element is
// passed over, and a document type, an unknown entity, text that is not valid UTF-8 or a
// frame larger than maxBytes is refused.
namespace HostStateXml
{
inline constexpr const char* tagName = "ZORVEL_STATE";
constexpr int maxBytes = 64 * 1024 * 1024;

// The session_json attribute of a state the processor wrote (empty when it has none).
juce::Result readSessionJson (const void* data, size_t sizeInBytes, juce::String& sessionJson);
}
