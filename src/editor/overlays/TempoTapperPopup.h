#pragma once

#include "engine/TapTempo.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// The small tap-tempo panel: the tapped tempo, "TAP" and "Mute". Every tap calls onTap
// (the click), from the second tap of a series on onBpm with the new tempo.
class TempoTapperPopup : public juce::Component
{
public:
    static constexpr int width = 120, height = 100;

    TempoTapperPopup (bool muted, std::function<void (double)> onBpm, std::function<void (bool)> onMuteToggled,
                      std::function<void()> onTap);

    // One tap at the given time in milliseconds.
    void registerTap (juce::uint32 nowMs);
    // The time a press of TAP is registered at, in milliseconds (the editor's clock).
    std::function<double()> clockMs;
    const TapTempo& getTapTempo() const noexcept { return tapTempo; }

    juce::TextButton& getTapButton() noexcept { return tapButton; }
    juce::ToggleButton& getMuteButton() noexcept { return muteButton; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::TextButton tapButton{ "TAP" };
    juce::ToggleButton muteButton{ "Mute" };
    TapTempo tapTempo;
    std::function<void (double)> onBpm;
    std::function<void (bool)> onMuteToggled;
    std::function<void()> onTap;
};
