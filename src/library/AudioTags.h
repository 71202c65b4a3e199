#pragma once

#include <juce_core/juce_core.h>

// Artist, album, title and date of an audio file; an empty field was not found.
struct AudioTags
{
    juce::String artist;
    juce::String album;
    juce::String title;
    juce::String date;

    // Stores a trimmed value only into a field that is still empty, so the first value found wins.
    static void fill (juce::String& field, const juce::String& value)
    {
        if (field.isEmpty())
            field = value.trim();
    }
};
