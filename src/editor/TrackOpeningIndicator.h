#pragma once

#include "editor/services/EditorServices.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The small card that says a track is being opened: the song's name over pulsing dots,
// centred in the window. It lets every click through, so the window stays usable while
// the track opens, and animates from the editor's frame ticker while it is shown.
class TrackOpeningIndicator : public juce::Component
{
public:
    static constexpr const char* caption = "OPENING TRACK";

    explicit TrackOpeningIndicator (EditorServices& services);
    ~TrackOpeningIndicator() override;

    void showFor (const juce::String& songName);
    void hideCard();
    bool isCardShown() const noexcept { return showing; }
    const juce::String& getSongName() const noexcept { return songName; }

    // The card within this component's bounds.
    juce::Rectangle<int> cardBounds() const;

    void paint (juce::Graphics&) override;

private:
    void frame();

    EditorServices& services;
    int tickerId = 0;
    bool showing = false;
    juce::String songName;
};
