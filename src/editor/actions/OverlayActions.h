#pragma once

// The pages the header opens over the editor.
class OverlayActions
{
public:
    virtual ~OverlayActions() = default;

    virtual void openSettings() = 0;
    virtual void openAbout() = 0;
    // The bell: opens the news flyout, or closes it when it is open. Nothing while a modal
    // page covers the editor.
    virtual void toggleNotifications() = 0;
};
