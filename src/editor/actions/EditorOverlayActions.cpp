/*
 * Hands page requests to the editor, and lets the bell toggle its flyout only while no overlay is
 * reported visible.
 */
#include "editor/actions/EditorOverlayActions.h"
#include "editor/TessikAudioProcessorEditor.h"

void EditorOverlayActions::openSettings()
{
    editor.openSettingsPage();
}

void EditorOverlayActions::openAbout()
{
    editor.openAboutPage();
}

void EditorOverlayActions::toggleNotifications()
{
    auto& overlays = *editor.overlays;
    if (! overlays.isAnyOverlayVisible())
        overlays.toggleFlyout();
}
