/*
 * Shows and hides a card whose dots move on ticker callbacks. showFor registers one callback and
 * hideCard removes it, a tickerId of 0 meaning that none is registered. Painting does nothing
 * unless showing is set.
 */
#include "editor/TrackOpeningIndicator.h"
#include "editor/paint/EditorPainter.h"
#include "lookandfeel/Palette.h"

TrackOpeningIndicator::TrackOpeningIndicator (EditorServices& editorServices)
    : services (editorServices)
{
    setInterceptsMouseClicks (false, false);
    setVisible (false);
}

TrackOpeningIndicator::~TrackOpeningIndicator()
{
    // The ticker callback captures this, so it has to be removed before the component is gone.
    hideCard();
}

void TrackOpeningIndicator::showFor (const juce::String& name)
{
    songName = name;
    showing = true;
    // A second call while the card is up keeps the running callback; adding another would lose the
    // first id.
    if (tickerId == 0)
        tickerId = services.ticker.add ([this] (long) { frame(); });
    setVisible (true);
    repaint (cardBounds());
}

void TrackOpeningIndicator::hideCard()
{
    showing = false;
    if (tickerId != 0)
        services.ticker.remove (tickerId);
    tickerId = 0;
    setVisible (false);
}

juce::Rectangle<int> TrackOpeningIndicator::cardBounds() const
{
    // A little above the middle, clear of the library panel of the welcome screen.
    const int w = juce::jmin (getWidth(), 320), h = juce::jmin (getHeight(), 88);
    // At height 720 the centre is 302 and the top 258. At height 100 the 0.42 point is only 42, so
    // h / 2 = 44 wins and keeps the top at 0.
    const int centreY = juce::jmax (h / 2, (int) (getHeight() * 0.42f));
    return { (getWidth() - w) / 2, centreY - h / 2, w, h };
}

void TrackOpeningIndicator::frame()
{
    // Only the dots move.
    if (showing && juce::Component::isShowing())
        repaint (cardBounds());
}

void TrackOpeningIndicator::paint (juce::Graphics& g)
{
    if (! showing)
        return;
    const auto card = cardBounds().toFloat().reduced (0.5f);
    g.setColour (Palette::background.withAlpha (0.92f));
    g.fillRoundedRectangle (card, 12.0f);
    g.setColour (Palette::accent.withAlpha (0.6f));
    g.drawRoundedRectangle (card, 12.0f, 1.0f);

    auto text = card.reduced (16.0f, 10.0f);
    g.setColour (Palette::accentBright);
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    g.drawText (caption, text.removeFromTop (16.0f), juce::Justification::centred);
    g.setColour (Palette::textBright);
    g.setFont (juce::Font (13.0f));
    g.drawText (songName, text.removeFromTop (20.0f), juce::Justification::centred, true);

    // Wrapped below 1000 to keep the value small: 1234500 ms gives 234.5.
    const double seconds = std::fmod (services.clock.nowMs() / 1000.0, 1000.0);
    EditorPainter::drawPulsingDots (g, card.getCentreX(), card.getBottom() - 22.0f, seconds, 0.6f);
}
