// The editor's update check and its answer.
#include "TessikAudioProcessorEditor.h"
#include "cloud/UpdateCheck.h"
#include "core/MessagePoster.h"
#include "core/WorkerRegistry.h"
#include "editor/commands/BuildInfo.h"

// The update document is fetched on a worker; the answer comes back on the message thread
// while the editor lives. A silent check only fills the news flyout; a requested one also
// offers the update (or says none is newer through the overlay's own texts).
void TessikAudioProcessorEditor::requestUpdateCheck (bool silent)
{
    const auto installed = juce::String (BuildInfo::version());
    const auto token = editorToken;
    juce::Component::SafePointer<TessikAudioProcessorEditor> weak (this);
    WorkerRegistry::instance().launch (
        [service = service, installed, token, weak, silent] (const std::atomic<bool>& cancelled)
        {
            const auto info = UpdateCheck::run (service, installed, UpdateCheck::defaultPages());
            if (cancelled.load())
                return;
            MessagePoster::postWhileAlive (token,
                                           [weak, info, silent]
                                           {
                                               if (weak != nullptr)
                                                   weak->applyUpdateInfo (info, silent);
                                           });
        });
}

void TessikAudioProcessorEditor::applyUpdateInfo (const UpdateInfo& info, bool silent)
{
    if (overlays == nullptr)
        return;

    // Only an answer replaces what the flyout and the update overlay show: a failed check
    // keeps the last good one.
    if (info.ok)
    {
        storedUpdateInfo = info;
        NotificationsFlyout::Info flyoutInfo;
        flyoutInfo.updateAvailable = info.updateAvailable;
        flyoutInfo.currentVersion = info.installedVersion;
        flyoutInfo.latestVersion = info.latestVersion;
        flyoutInfo.summary = info.summary;
        flyoutInfo.releaseNotesUrl = info.releaseNotesUrl;
        flyoutInfo.downloadUrl = info.downloadUrl;
        flyoutInfo.offerActive = info.offerActive;
        flyoutInfo.offerTitle = info.offerTitle;
        flyoutInfo.offerDescription = info.offerDescription;
        flyoutInfo.offerUrl = info.offerUrl;
        overlays->flyout.setUpdateInfo (flyoutInfo);
        repaint();

        // A newer version is offered at once, at start-up too; that is the whole answer.
        if (info.updateAvailable && overlays->offerUpdate (info))
            return;
    }

    if (silent)
        return;
    MessageBoxRequest request;
    request.icon = MessageBoxRequest::Icon::information;
    request.title = "ZORVEL Updates";
    request.message = info.ok ? "You are running ZORVEL v" + info.installedVersion + ".\nYour software is up to date!"
                              : juce::String ("Unable to check for updates. Please check your internet connection.");
    request.buttons = { "OK" };
    services.dialogs.show (request, {});
}
