#pragma once

#include "editor/overlays/AboutOverlay.h"
#include "editor/overlays/AnalysisErrorOverlay.h"
#include "editor/overlays/NotificationsFlyout.h"
#include "editor/overlays/OverlayId.h"
#include "editor/overlays/QuickStartOverlay.h"
#include "editor/overlays/SampleRateChangeOverlay.h"
#include "editor/overlays/SettingsOverlay.h"
#include "editor/overlays/UpdateAvailableOverlay.h"
#include "editor/overlays/WhatsNewOverlay.h"
#include "editor/services/EditorServices.h"

// Every overlay of the editor and the notifications flyout in one transparent layer that the
// editor adds on top of its children and gives its whole area. Overlays are opened by id and
// only one is open at a time: opening one hides the others. Where nothing is open the layer
// lets every press through to the editor.
class OverlayHost : public juce::Component
{
public:
    explicit OverlayHost (const EditorServices& services);
    ~OverlayHost() override;

    // Hides the other overlays, then shows this one in front with keyboard focus.
    void show (OverlayId id);
    void hide (OverlayId id);
    void hideAll();
    bool isVisible (OverlayId id) const;
    bool isAnyOverlayVisible() const;
    BlurredModalOverlayBase& get (OverlayId id);

    // The update offer is opened only for a newer, named version (returns whether it was).
    bool offerUpdate (const UpdateInfo& info);
    void showError (const juce::String& title, const juce::String& message, const juce::String& code);
    void showSampleRateChange (double currentRate, double newRate);

    void toggleFlyout();
    void closeFlyouts();

    SettingsOverlay settings;
    AboutOverlay about;
    QuickStartOverlay quickStart;
    WhatsNewOverlay whatsNew;
    UpdateAvailableOverlay updateAvailable;
    AnalysisErrorOverlay analysisError;
    SampleRateChangeOverlay sampleRateChange;
    NotificationsFlyout flyout;

    void resized() override;
    bool hitTest (int x, int y) override;

private:
    std::vector<std::pair<OverlayId, BlurredModalOverlayBase*>> all();
    std::vector<ShimmerTintButton*> shimmerButtons();
    // The shimmer buttons animate from the editor's frame clock.
    void frame();

    FrameTicker& ticker;
    EditorClock& clock;
    int tickerId = 0;
};
