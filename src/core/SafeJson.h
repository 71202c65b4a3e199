#pragma once

#include <juce_core/juce_core.h>

// The one way to parse JSON text that came from outside the process: files, the service's
// answers, the host's state, the command line. The text is checked against the grammar with a
// nesting limit first, so a hostile document cannot exhaust the stack inside the framework's
// recursive parser or make it complain about malformed input.
namespace SafeJson
{
// Deep enough for every document the program writes or reads (they nest a few levels).
constexpr int maxDepth = 128;

// Wide enough for every object the program writes (the widest have a few dozen keys); the
// framework's objects take time in the square of their width (see isWellFormedJson).
constexpr int maxKeysPerObject = 10000;

// The parsed value, or a void var when the text is not one well-formed JSON value within
// the nesting and width limits.
juce::var parse (const juce::String& text);

// As above, with the reason for a failure.
juce::Result parse (const juce::String& text, juce::var& result);

// Reads a regular file of at most maxBytes through OutsideFile::readJson (links are
// followed to a regular file; FIFOs, devices and folders are refused) and parses it.
// Void on any failure.
juce::var parseFile (const juce::File& file, juce::int64 maxBytes);
}
