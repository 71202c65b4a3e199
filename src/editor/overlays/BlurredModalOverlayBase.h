#pragma once

#include "editor/overlays/ModalCloseButton.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include "lookandfeel/ModalStyleLF.h"
#include "lookandfeel/SiliconeTabLF.h"
#include <functional>

// A modal overlay of the editor: covers the editor's whole area, may dim it, and draws a
// centred card with a title bar and a close cross. Escape, a press outside the card and the
// cross hide it and call onClose. Derived overlays paint and place their content through
// paintContent and layoutContent. Hiding never destroys the overlay.
class BlurredModalOverlayBase : public juce::Component
{
public:
    BlurredModalOverlayBase (const juce::String& title, int preferredWidth, int preferredHeight);
    ~BlurredModalOverlayBase() override;

    // The card inside an overlay of the given size: the preferred size with at least a
    // 20-pixel margin on every side, centred (integer division).
    static juce::Rectangle<int> cardFor (int overlayWidth, int overlayHeight, int preferredWidth, int preferredHeight);

    juce::Rectangle<int> getCardBounds() const noexcept { return cardArea; }
    const juce::String& getTitle() const noexcept { return title; }
    bool isDimmed() const noexcept { return dim; }
    juce::Point<int> getPreferredSize() const noexcept { return { preferredWidth, preferredHeight }; }

    // Visible, in front with keyboard focus, laid out and repainted.
    void showOverlay();

    // Hides the overlay and then calls onClose (the ways out that the base offers).
    void dismiss();

    std::function<void()> onClose;

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseDown (const juce::MouseEvent&) override;

    virtual void paintContent (juce::Graphics&, juce::Rectangle<int> cardBounds);
    virtual void layoutContent (juce::Rectangle<int> cardBounds);

protected:
    void setDimmed (bool shouldDim)
    {
        dim = shouldDim;
        repaint();
    }
    // The look of the card's combo boxes, check boxes, sliders and their popups.
    ModalStyleLF& getModalLook() noexcept { return modalLook; }

private:
    juce::Rectangle<int> cardArea;
    ModalCloseButton closeButton;
    ModalStyleLF& modalLook = LookAndFeelHolder::shared<ModalStyleLF>();
    juce::String title;
    bool dim = true;
    int preferredWidth, preferredHeight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlurredModalOverlayBase)
};
