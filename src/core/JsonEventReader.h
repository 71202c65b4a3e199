#pragma once

#include <juce_core/juce_core.h>

// A JSON reader that hands each part of a document to a handler as it meets it, in time
// linear in the text and without recursion, and builds no framework objects (those take time
// in the square of an object's width). For documents whose objects can be wide, such as the
// library index; everything else goes through SafeJson.
//
// The grammar is the one SafeJson accepts: one object or array, surrounded by white space at
// most, nested at most maxDepth deep, with no empty key and no key starting with NUL.
// Numbers come as an int when they are integers that fit one, else as an int64, else as a
// double, as the framework's parser gives them.
class JsonEventReader
{
public:
    struct Handler
    {
        virtual ~Handler() = default;
        // Each returns false to stop the reading with the given reason.
        virtual bool beginObject() = 0;
        virtual bool endObject() = 0;
        virtual bool beginArray() = 0;
        virtual bool endArray() = 0;
        virtual bool key (const juce::String& name) = 0;
        virtual bool value (const juce::var& scalar) = 0;   // a string, number, bool, or void for null
        juce::String stopReason;
    };

    static juce::Result read (const juce::String& text, Handler& handler, int maxDepth = 128);
};
