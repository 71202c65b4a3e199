/*
 * Owns the modal overlays and the news flyout as child components and decides which one is
 * visible. Opening an overlay through the host hides the others first, and the loops that do so
 * share one list of ids and pointers. A single ticker callback passes the same time to the
 * animated buttons, so they stay in step. The host covers the editor but takes presses only where
 * a visible child lies.
 */
#include "editor/overlays/OverlayHost.h"
#include "cloud/UpdateCheck.h"

OverlayHost::OverlayHost (const EditorServices& s)
    : settings (s.dialogs, s.isStandalone)
    , about (s.urls)
    , quickStart (s.urls)
    , updateAvailable (s.urls)
    , analysisError (s.clipboard)
    , flyout (s.urls)
    , ticker (s.ticker)
    , clock (s.clock)
{
    setInterceptsMouseClicks (false, true);
    // A default File means no root was given, and the settings overlay then keeps its own cache
    // roots.
    if (s.tempRoot != juce::File())
        settings.setCacheRoots ({ s.tempRoot });
    // Added without being made visible, so nothing shows until it is asked for.
    for (auto& [id, overlay] : all())
        addChildComponent (*overlay);
    addChildComponent (flyout);

    for (auto* button : shimmerButtons())
        button->useFrameClock();
    tickerId = ticker.add ([this] (long) { frame(); });
}

OverlayHost::~OverlayHost()
{
    // The callback captures this, so it has to be removed before the members it uses are
    // destroyed.
    ticker.remove (tickerId);
}

std::vector<ShimmerTintButton*> OverlayHost::shimmerButtons()
{
    return { &updateAvailable.getDownloadButton(), &analysisError.getSupportButton(), &flyout.getUpdateButton(),
             &flyout.getReadButton(), &flyout.getDismissButton() };
}

void OverlayHost::frame()
{
    // Milliseconds become seconds: 1500 gives 1.5.
    const double seconds = clock.nowMs() * 0.001;
    for (auto* button : shimmerButtons())
        button->frameTick (seconds);
}

// A new overlay must be listed here, or it is neither added as a child, sized, hidden with the
// others nor found by get.
std::vector<std::pair<OverlayId, BlurredModalOverlayBase*>> OverlayHost::all()
{
    return { { OverlayId::settings, &settings },
             { OverlayId::about, &about },
             { OverlayId::quickStart, &quickStart },
             { OverlayId::whatsNew, &whatsNew },
             { OverlayId::updateAvailable, &updateAvailable },
             { OverlayId::analysisError, &analysisError },
             { OverlayId::sampleRateChange, &sampleRateChange } };
}

BlurredModalOverlayBase& OverlayHost::get (OverlayId id)
{
    for (auto& [i, overlay] : all())
        if (i == id)
            return *overlay;
    // Reached only for an id that the list lacks; builds without assertions carry on with the
    // settings overlay.
    jassertfalse;
    return settings;
}

void OverlayHost::show (OverlayId id)
{
    closeFlyouts();
    // The requested overlay is skipped, so showing one that is already open does not hide it
    // first.
    for (auto& [i, overlay] : all())
        if (i != id && overlay->isVisible())
            overlay->setVisible (false);
    get (id).showOverlay();
}

void OverlayHost::hide (OverlayId id)
{
    get (id).setVisible (false);
}

void OverlayHost::hideAll()
{
    for (auto& [i, overlay] : all())
        overlay->setVisible (false);
}

bool OverlayHost::isVisible (OverlayId id) const
{
    // The cast is needed because get is not const; the lookup itself changes nothing.
    return const_cast<OverlayHost*> (this)->get (id).isVisible();
}

bool OverlayHost::isAnyOverlayVisible() const
{
    for (auto& [i, overlay] : const_cast<OverlayHost*> (this)->all())
        if (overlay->isVisible())
            return true;
    return false;
}

bool OverlayHost::offerUpdate (const UpdateInfo& info)
{
    // A refused offer returns before anything is hidden, so an open overlay stays as it is.
    if (! UpdateAvailableOverlay::shouldOffer (info))
        return false;
    for (auto& [i, overlay] : all())
        if (i != OverlayId::updateAvailable)
            overlay->setVisible (false);
    closeFlyouts();
    updateAvailable.showVersionInfo (info.installedVersion, info.latestVersion, info.summary, info.releaseNotesUrl,
                                     info.downloadUrl);
    return true;
}

void OverlayHost::showError (const juce::String& title, const juce::String& message, const juce::String& code)
{
    for (auto& [i, overlay] : all())
        if (i != OverlayId::analysisError)
            overlay->setVisible (false);
    analysisError.showError (title, message, code);
}

void OverlayHost::showSampleRateChange (double currentRate, double newRate)
{
    sampleRateChange.setRates (currentRate, newRate);
    show (OverlayId::sampleRateChange);
}

void OverlayHost::toggleFlyout()
{
    flyout.setVisible (! flyout.isVisible());
    // Passing false brings the flyout to the front without taking keyboard focus.
    if (flyout.isVisible())
        flyout.toFront (false);
}

void OverlayHost::closeFlyouts()
{
    if (flyout.isVisible())
        flyout.setVisible (false);
}

void OverlayHost::resized()
{
    // Hidden overlays are sized too, so they already fill the host when shown.
    for (auto& [i, overlay] : all())
        overlay->setBounds (getLocalBounds());
    // Anchored to the right edge: in a host 800 px wide the flyout starts at x 504.
    flyout.setBounds (getWidth() - NotificationsFlyout::width, 25, NotificationsFlyout::width,
                      NotificationsFlyout::height);
}

bool OverlayHost::hitTest (int x, int y)
{
    // Only the open overlay or the flyout take presses; elsewhere they reach the editor.
    for (auto* c : getChildren())
        if (c->isVisible() && c->getBounds().contains (x, y))
            return true;
    return false;
}
