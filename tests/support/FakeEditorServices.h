#pragma once

#include "editor/services/EditorServices.h"
#include <vector>

// Fakes for every editor service, recording what the code under test asked for. Dialog
// answers are scripted: each box shown takes the next queued answer (or stays pending when
// none is queued, to be answered later with answerPending).
class FakeEditorServices
{
public:
    FakeEditorServices();

    EditorServices services();

    struct Dialogs : DialogService
    {
        void show (const MessageBoxRequest& request, Answer onAnswer) override;
        void queueAnswer (int buttonIndex) { queued.push_back (buttonIndex); }
        // Answers the oldest box still open; false when none is.
        bool answerPending (int buttonIndex);

        std::vector<MessageBoxRequest> shown;
        std::vector<int> queued;
        std::vector<Answer> pending;
    } dialogs;

    struct Choosers : FileChooserService
    {
        void chooseFileToOpen (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                               Answer onAnswer) override;
        void chooseFileToSave (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                               Answer onAnswer) override;
        void chooseFolder (const juce::String& title, const juce::File& initial, Answer onAnswer) override;

        juce::File nextResult;      // what the next chooser answers (empty: cancelled)
        juce::StringArray titles;   // every chooser's title, in order
        juce::Array<juce::File> initials;
    } choosers;

    struct Urls : UrlOpener
    {
        bool open (const juce::String& address) override;
        juce::StringArray opened;   // allowed addresses only
        juce::StringArray refused;
    } urls;

    struct Revealer : FileRevealer
    {
        void reveal (const juce::File& f) override { revealed.add (f); }
        juce::Array<juce::File> revealed;
    } revealer;

    struct Clipboard : ClipboardService
    {
        void copyText (const juce::String& text) override { content = text; }
        juce::String getText() override { return content; }
        juce::String content;
    } clipboard;

    struct Drag : ExternalDragService
    {
        bool dragFiles (const juce::StringArray& files, juce::Component*, std::function<void()> onFinished) override;
        std::vector<juce::StringArray> drags;
        bool result = true;
    } drag;

    struct Clock : EditorClock
    {
        double nowMs() override { return now; }
        juce::int64 nowTicks() override
        {
            return (juce::int64) (now / 1000.0 * (double) juce::Time::getHighResolutionTicksPerSecond());
        }
        double now = 1000.0;
    } clock;

    FrameTicker ticker;
    juce::File tempRoot;
    bool isStandalone = false;
    juce::int64 particleSeed = 0x5eed;   // a fixed starfield, so snapshots repeat
    juce::File dragFolder;
};
