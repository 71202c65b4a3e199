#pragma once

#include "editor/services/FileChooserService.h"
#include <memory>

namespace juce
{
class FileChooser;
}

// The platform's choosers, opened asynchronously. The one open chooser is owned here until
// it answers (a new request replaces it), because the framework needs it alive while open.
class JuceFileChooserService : public FileChooserService
{
public:
    JuceFileChooserService();
    ~JuceFileChooserService() override;

    void chooseFileToOpen (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                           Answer onAnswer) override;
    void chooseFileToSave (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                           Answer onAnswer) override;
    void chooseFolder (const juce::String& title, const juce::File& initial, Answer onAnswer) override;

    bool isOpen() const noexcept { return current != nullptr; }

private:
    void launch (const juce::String& title, const juce::File& initial, const juce::String& patterns, int flags,
                 Answer onAnswer);

    std::unique_ptr<juce::FileChooser> current;
    std::shared_ptr<bool> alive;
};
