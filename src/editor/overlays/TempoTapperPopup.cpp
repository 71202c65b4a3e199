/*
 * Drives a small tap-tempo panel. A press of the tap button reads the clock, reports the tap,
 * feeds the time to the tempo counter and passes on a tempo once there is one. Painting takes its
 * text from that same counter, so no second copy of the tempo is kept, and the mute button works
 * apart from all this.
 */
#include "editor/overlays/TempoTapperPopup.h"
#include "lookandfeel/Palette.h"
#include "editor/overlays/OverlayPainting.h"

TempoTapperPopup::TempoTapperPopup (bool muted, std::function<void (double)> bpm, std::function<void (bool)> mute,
                                    std::function<void()> tap)
    : onBpm (std::move (bpm))
    , onMuteToggled (std::move (mute))
    , onTap (std::move (tap))
{
    tapButton.setColour (juce::TextButton::buttonColourId, Palette::laneHeader);
    tapButton.setColour (juce::TextButton::textColourOffId, Palette::textWhite);
    tapButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                                 | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    muteButton.setColour (juce::ToggleButton::textColourId, Palette::textWhite);
    muteButton.setColour (juce::ToggleButton::tickColourId, Palette::muteRed);
    // Set without notification, so the starting state is not reported back as if the user had
    // pressed the button.
    muteButton.setToggleState (muted, juce::dontSendNotification);

    // clockMs is looked up at each press, so it may be set after construction; while it is unset,
    // taps are registered at time 0.
    tapButton.onClick = [this] { registerTap ((juce::uint32) (clockMs ? clockMs() : 0.0)); };
    muteButton.onClick = [this]
    {
        if (onMuteToggled)
            onMuteToggled (muteButton.getToggleState());
    };
    addAndMakeVisible (tapButton);
    addAndMakeVisible (muteButton);
    setSize (width, height);
}

void TempoTapperPopup::registerTap (juce::uint32 nowMs)
{
    if (onTap)
        onTap();
    const double bpm = tapTempo.registerTap (nowMs);
    if (bpm > 0.0)
    {
        if (onBpm)
            onBpm (bpm);
        repaint();
    }
}

void TempoTapperPopup::resized()
{
    tapButton.setBounds (10, 30, getWidth() - 20, 32);
    muteButton.setBounds (10, 68, getWidth() - 20, 24);
}

void TempoTapperPopup::paint (juce::Graphics& g)
{
    if (tapTempo.bpm() <= 0.0)
        return;
    g.setColour (Palette::textWhite);
    g.setFont (OverlayPainting::font (14.0f, true));
    g.drawText (tapTempo.readout(), juce::Rectangle<int> (0, 5, getWidth(), 20), juce::Justification::centred, true);
}
