#include "editor/overlays/TempoTapperLauncher.h"
#include "core/MessagePoster.h"

TempoTapperLauncher::TempoTapperLauncher (Callbacks c)
    : callbacks (std::move (c))
{
}

TempoTapperLauncher::~TempoTapperLauncher()
{
    dismiss();
}

void TempoTapperLauncher::dismiss()
{
    if (box != nullptr)
    {
        box->exitModalState (0);
        box.reset();
    }
    popup.reset();
}

void TempoTapperLauncher::show (juce::Component& anchor, juce::Component* parent, bool muted)
{
    dismiss();

    juce::WeakReference<TempoTapperLauncher> weak (this);
    popup = std::make_unique<TempoTapperPopup> (
        muted,
        [weak] (double bpm)
        {
            if (auto* self = weak.get(); self != nullptr && self->callbacks.onBpm)
                self->callbacks.onBpm (bpm);
        },
        [weak] (bool m)
        {
            if (auto* self = weak.get(); self != nullptr && self->callbacks.onMuteToggled)
                self->callbacks.onMuteToggled (m);
        },
        [weak]
        {
            if (auto* self = weak.get(); self != nullptr && self->callbacks.onTap)
                self->callbacks.onTap();
        });
    popup->clockMs = callbacks.nowMs;

    const auto area =
        parent != nullptr ? parent->getLocalArea (&anchor, anchor.getLocalBounds()) : anchor.getScreenBounds();
    box = std::make_unique<juce::CallOutBox> (*popup, area, parent);
    box->setLookAndFeel (&look);
    box->setVisible (true);
    // Focus only where the box is on screen (an editor that is not showing cannot give it).
    const bool takeFocus = box->isShowing() || box->isOnDesktop();
    box->enterModalState (takeFocus,
                          juce::ModalCallbackFunction::create (
                              [weak] (int)
                              {
                                  if (auto* self = weak.get())
                                      self->boxFinished();
                              }));
}

void TempoTapperLauncher::boxFinished()
{
    // The modal manager calls this after the box has left the modal stack; deleting it
    // later keeps the box alive until the event that closed it has been handled.
    juce::WeakReference<TempoTapperLauncher> weak (this);
    MessagePoster::postTo (weak,
                           [] (TempoTapperLauncher& self)
                           {
                               if (self.box != nullptr && ! self.box->isCurrentlyModal())
                                   self.dismiss();
                           });
}
