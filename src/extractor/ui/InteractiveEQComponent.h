#pragma once

#include "extractor/EqViewMath.h"
#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <functional>

// The three-band EQ display of the sample extractor: the live spectrum of the preview voice,
// the bands' response curve and one draggable handle per band.
class InteractiveEQComponent : public juce::Component, private juce::Timer
{
public:
    static constexpr int fftOrder = 11;
    static constexpr int fftSize = 1 << fftOrder;

    InteractiveEQComponent();
    ~InteractiveEQComponent() override;

    // The processor's analyser block (2 x fftSize floats) and its ready flag. Until both are
    // set the timer only lets the display decay.
    void setSpectrumFeed (float* fftData, std::atomic<bool>* blockReady) noexcept;

    // Drops any pending block and empties the display.
    void clearSpectrum();

    // Processes a pending block and decays the display, as one timer tick does.
    void tick();
    // The owner calls tick() from its frame clock from now on; the own timer stops.
    void useFrameClock() { stopTimer(); }

    EqBands bands = EqViewMath::defaultBands();
    int selectedBand = -1;
    std::array<float, EqViewMath::numDisplayBands> spectrum{};

    std::function<void()> onBandDragStart, onBandChanged, onBandDragEnd;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void timerCallback() override { tick(); }
    void drawBackground (juce::Graphics&, float width, float height) const;

    juce::dsp::FFT fft{ fftOrder };
    juce::dsp::WindowingFunction<float> window{ (size_t) fftSize, juce::dsp::WindowingFunction<float>::hann, true };
    float* feedData = nullptr;
    std::atomic<bool>* feedReady = nullptr;
    juce::Image background;   // drawBackground at backgroundScale, while the size stays
    float backgroundScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InteractiveEQComponent)
};
