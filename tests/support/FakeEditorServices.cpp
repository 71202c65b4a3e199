/*
 * Answers the editor's service calls from preset values and records them, without opening a real
 * dialog, chooser or browser. Callbacks run before the call returns, except for a dialog with no
 * queued answer, whose callback is kept until answerPending runs it.
 */
#include "FakeEditorServices.h"

FakeEditorServices::FakeEditorServices()
{
    // The name is fixed, so all instances share this folder and may find files from earlier ones.
    tempRoot = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zorvel-fake-temp-root");
    tempRoot.createDirectory();
    dragFolder = tempRoot.getChildFile ("drag");
    dragFolder.createDirectory();
}

EditorServices FakeEditorServices::services()
{
    // The values are matched by position, so their order must follow the members of
    // EditorServices.
    return { dialogs, choosers, urls,     revealer,     clipboard,  drag,
             clock,   ticker,   tempRoot, isStandalone, dragFolder, particleSeed };
}

void FakeEditorServices::Dialogs::show (const MessageBoxRequest& request, Answer onAnswer)
{
    shown.push_back (request);
    if (! queued.empty())
    {
        const int answer = queued.front();
        // Removed before the callback runs, so a box opened from inside it takes the next answer.
        queued.erase (queued.begin());
        if (onAnswer)
            onAnswer (answer);
        return;
    }
    pending.push_back (std::move (onAnswer));
}

bool FakeEditorServices::Dialogs::answerPending (int buttonIndex)
{
    if (pending.empty())
        return false;
    // Moved out and erased first, because the callback may show another box and so change the
    // list.
    auto answer = std::move (pending.front());
    pending.erase (pending.begin());
    if (answer)
        answer (buttonIndex);
    return true;
}

void FakeEditorServices::Choosers::chooseFileToOpen (const juce::String& title, const juce::File& initial,
                                                     const juce::String&, Answer onAnswer)
{
    titles.add (title);
    initials.add (initial);
    // nextResult is not used up: later choosers get it too until a test changes it.
    if (onAnswer)
        onAnswer (nextResult);
}

void FakeEditorServices::Choosers::chooseFileToSave (const juce::String& title, const juce::File& initial,
                                                     const juce::String&, Answer onAnswer)
{
    titles.add (title);
    initials.add (initial);
    if (onAnswer)
        onAnswer (nextResult);
}

void FakeEditorServices::Choosers::chooseFolder (const juce::String& title, const juce::File& initial, Answer onAnswer)
{
    titles.add (title);
    initials.add (initial);
    if (onAnswer)
        onAnswer (nextResult);
}

bool FakeEditorServices::Urls::open (const juce::String& address)
{
    if (! isAllowed (address))
    {
        refused.add (address);
        return false;
    }
    opened.add (address);
    return true;
}

bool FakeEditorServices::Drag::dragFiles (const juce::StringArray& files, juce::Component*,
                                          std::function<void()> onFinished)
{
    drags.push_back (files);
    // A drag that fails never reports that it finished.
    if (result && onFinished)
        onFinished();
    return result;
}
