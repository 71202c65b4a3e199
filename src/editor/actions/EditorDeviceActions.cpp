/*
 * Finds the standalone window by climbing the editor's parents, then opens its audio settings or
 * checks its device before playback; without such a window the settings call does nothing.
 */
#include "editor/actions/EditorDeviceActions.h"
#include "editor/TessikAudioProcessorEditor.h"
#include "editor/services/StandaloneAudioHost.h"

StandaloneAudioHost* EditorDeviceActions::hostOf (TessikAudioProcessorEditor& e)
{
    if (! e.services.isStandalone)
        return nullptr;
    for (auto* c = e.getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (auto* host = dynamic_cast<StandaloneAudioHost*> (c))
            return host;
    return nullptr;
}

void EditorDeviceActions::openAudioSettings()
{
    if (auto* host = hostOf (editor))
        host->showAudioSettings();
}

bool EditorDeviceActions::ensureOutputForPlayback()
{
    auto* host = hostOf (editor);
    // A null host means a plug-in or an editor with no such parent. Both count as playable, so the
    // warning needs a host whose device is closed.
    if (host == nullptr || host->currentDevice().open)
        return true;
    MessageBoxRequest request;
    request.icon = MessageBoxRequest::Icon::warning;
    request.title = "No Audio Device";
    request.message = "Nothing can play because no audio output device is open.\n"
                      "Choose one in Settings > \"Audio / MIDI Device Settings...\".";
    request.buttons = { "OK" };
    editor.services.dialogs.show (request, {});
    return false;
}
