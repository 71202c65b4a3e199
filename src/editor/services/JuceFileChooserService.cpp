/*
 * Opens one chooser at a time without blocking. The three choose methods only pick the mode flags;
 * launch() keeps the chooser in current, starts it and passes its result on. The alive flag and a
 * posted clean-up keep the callbacks from touching a destroyed service or freeing a chooser still
 * in use.
 */
#include "editor/services/JuceFileChooserService.h"
#include "core/MessagePoster.h"
#include <juce_gui_basics/juce_gui_basics.h>

JuceFileChooserService::JuceFileChooserService()
    : alive (std::make_shared<bool> (true))
{
}

// The flag drops before the chooser goes, so a callback that runs from here on leaves current
// alone.
JuceFileChooserService::~JuceFileChooserService()
{
    *alive = false;
    current.reset();
}

void JuceFileChooserService::launch (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                                     int flags, Answer onAnswer)
{
    // The program's own chooser window, drawn by its look-and-feel, rather than whichever desktop
    // dialog the machine may have.
    current = std::make_unique<juce::FileChooser> (title, initial, patterns, false);
    auto* chooser = current.get();
    // Held weakly, so the lock fails once the service is gone and the callbacks then do not touch
    // its members.
    std::weak_ptr<bool> weakAlive = alive;
    chooser->launchAsync (flags,
                          [this, weakAlive, chooser, onAnswer] (const juce::FileChooser& fc)
                          {
                              // Copied before the answer runs, because the answer may ask for
                              // another chooser and so replace this one.
                              const auto result = fc.getResult();
                              if (auto stillAlive = weakAlive.lock(); stillAlive != nullptr && *stillAlive)
                              {
                                  // Keep the chooser until its callback has returned; only then may it go.
                                  MessagePoster::post (
                                      [this, weakAlive, chooser]
                                      {
                                          // If the answer has opened a second chooser, current no
                                          // longer equals the captured pointer, and this clean-up
                                          // leaves the new one open.
                                          if (auto a = weakAlive.lock(); a != nullptr && *a && current.get() == chooser)
                                              current.reset();
                                      });
                              }
                              // Called whether or not the service is still alive, so the answer
                              // must guard whatever it captured itself.
                              if (onAnswer)
                                  onAnswer (result);
                          });
}

void JuceFileChooserService::chooseFileToOpen (const juce::String& title, const juce::File& initial,
                                               const juce::String& patterns, Answer onAnswer)
{
    launch (title, initial, patterns, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
            std::move (onAnswer));
}

void JuceFileChooserService::chooseFileToSave (const juce::String& title, const juce::File& initial,
                                               const juce::String& patterns, Answer onAnswer)
{
    launch (title, initial, patterns,
            juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                | juce::FileBrowserComponent::warnAboutOverwriting,
            std::move (onAnswer));
}

void JuceFileChooserService::chooseFolder (const juce::String& title, const juce::File& initial, Answer onAnswer)
{
    launch (title, initial, {}, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
            std::move (onAnswer));
}
