/*
 * Creates the real services and this process's drag folder, then lends the services out by
 * reference, so this object must outlive every user of services().
 */
#include "editor/services/JuceEditorServices.h"
#include "cloud/PrivateTempFolders.h"
#include <unistd.h>

// dragFolder is computed from tempRoot, so tempRoot must stay declared before it in the class.
JuceEditorServices::JuceEditorServices (bool runsStandalone)
    : tempRoot (PrivateTempFolders::root())
    , dragFolder (processDragFolder (tempRoot))
    , isStandalone (runsStandalone)
{
}

EditorServices JuceEditorServices::services()
{
    return { dialogs, choosers, urls, revealer, clipboard, drag, clock, ticker, tempRoot, isStandalone, dragFolder, 0 };
}

juce::File JuceEditorServices::processDragFolder (const juce::File& root)
{
    if (root == juce::File())
        return {};
    const auto folder = root.getChildFile ("ZORVEL_Drag").getChildFile (juce::String ((int) ::getpid()));
    if (! folder.isDirectory() && ! folder.createDirectory())
        return {};
    return folder;
}
