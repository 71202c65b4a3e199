#pragma once

#include <juce_core/juce_core.h>
#include <functional>

// Open, save and folder choosers. The answer comes asynchronously on the message thread;
// an empty File means the user cancelled. The implementation keeps its chooser alive while
// it is open.
class FileChooserService
{
public:
    using Answer = std::function<void (const juce::File& chosen)>;

    virtual ~FileChooserService() = default;

    // patterns: "*.wav;*.mp3" style, empty for any file.
    virtual void chooseFileToOpen (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                                   Answer onAnswer) = 0;
    virtual void chooseFileToSave (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                                   Answer onAnswer) = 0;
    virtual void chooseFolder (const juce::String& title, const juce::File& initial, Answer onAnswer) = 0;
};
