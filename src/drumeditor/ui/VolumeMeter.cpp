/*
 * Turns a stem's peak into a patch of drifting dots. The constructor scatters the particles once,
 * advance() folds a new peak into level and phase and asks for a repaint, and paint() works out
 * each dot from those two values without changing them.
 */
#include "drumeditor/ui/VolumeMeter.h"
#include "drumeditor/MeterMath.h"
#include <cmath>
#include "lookandfeel/Palette.h"

VolumeMeter::VolumeMeter()
{
    // A fixed seed: every meter drifts the same way, and pictures of it repeat.
    juce::Random r (0x5eed);
    for (int i = 0; i < 20; ++i)
    {
        Particle p;
        // A random angle turned into cosine and sine gives a direction of length one, so speed
        // alone sets how fast a particle drifts.
        const float a = r.nextFloat() * juce::MathConstants<float>::twoPi;
        p.x = r.nextFloat();
        p.y = r.nextFloat();
        p.size = 0.5f + 1.5f * r.nextFloat();
        p.speed = 0.1f + 0.5f * r.nextFloat();
        p.alpha = 0.5f + 0.5f * r.nextFloat();
        p.dirX = std::cos (a);
        p.dirY = std::sin (a);
        particles.push_back (p);
    }
}

void VolumeMeter::advance (float peak)
{
    // Level goes first because the phase step takes the new level, not the last one.
    level = MeterMath::nextStemLevel (level, peak);
    phase = MeterMath::nextStemPhase (phase, level);
    repaint();
}

void VolumeMeter::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    const float w = b.getWidth(), h = b.getHeight();
    g.setColour (Palette::sheen.withAlpha ((juce::uint8) 5));
    g.fillRect (b);
    g.setGradientFill (juce::ColourGradient (Palette::sheen.withAlpha ((juce::uint8) 10), 0.0f, b.getY(),
                                             Palette::sheen.withAlpha (0.0f), 0.0f, b.getBottom(), false));
    g.fillRect (b);
    for (const auto& p : particles)
    {
        const float m = p.speed * phase;
        const float px = MeterMath::wrapPosition (m * 20.0f * p.dirX, w, p.x);
        const float py = MeterMath::wrapPosition (m * 10.0f * p.dirY, h, p.y);
        const float A = juce::jlimit (0.0f, 1.0f, level * 0.2f + p.alpha);
        const float s = p.size + level * p.size * 0.5f;
        g.setColour (Palette::sheen.withAlpha (A * 0.8f));
        g.fillEllipse (b.getX() + px, b.getY() + py, s, s);
        // The halo is 1.5 times the dot and starts a quarter of it earlier, so both share a
        // centre: size 2 at level 0.4 gives a dot of 2.4 and a halo of 3.6, shifted by 0.6.
        if (s > 2.0f && level > 0.1f)
        {
            g.setColour (Palette::sheen.withAlpha (A * 0.15f));
            g.fillEllipse (b.getX() + px - 0.25f * s, b.getY() + py - 0.25f * s, 1.5f * s, 1.5f * s);
        }
    }
    g.setColour (Palette::sheen.withAlpha ((juce::uint8) 15));
    g.drawRect (b.getX() + 0.5f, b.getY() + 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 1.0f);
}
