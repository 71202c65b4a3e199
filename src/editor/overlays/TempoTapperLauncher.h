#pragma once

#include "editor/overlays/CustomCallOutBoxLF.h"
#include "editor/overlays/TempoTapperPopup.h"

// Opens the tempo tapper in a call-out box next to an anchor and owns everything it shows.
// The owner (the editor) keeps one launcher as a member: when it is destroyed the box is
// dismissed and deleted at once, before the popup and the look-and-feel it draws with, so
// nothing of the tapper can call into an owner that is gone. The owner's callbacks are
// reached only through a weak reference to the launcher.
class TempoTapperLauncher
{
public:
    struct Callbacks
    {
        std::function<void (double bpm)> onBpm;
        std::function<void (bool muted)> onMuteToggled;
        std::function<void()> onTap;
        std::function<double()> nowMs;   // the time taps are registered at, in milliseconds
    };

    explicit TempoTapperLauncher (Callbacks callbacks);
    ~TempoTapperLauncher();

    // Opens a new tapper (closing one that is open) pointing at the anchor. With a parent
    // the box is its child; without one it is a window of its own.
    void show (juce::Component& anchor, juce::Component* parent, bool muted);
    void dismiss();

    bool isOpen() const noexcept { return box != nullptr; }
    TempoTapperPopup* getPopup() const noexcept { return popup.get(); }
    juce::CallOutBox* getBox() const noexcept { return box.get(); }

private:
    void boxFinished();

    Callbacks callbacks;
    CustomCallOutBoxLF look;                   // outlives the box that draws with it
    std::unique_ptr<TempoTapperPopup> popup;   // outlives the box that shows it
    std::unique_ptr<juce::CallOutBox> box;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TempoTapperLauncher)
    JUCE_DECLARE_NON_COPYABLE (TempoTapperLauncher)
};
