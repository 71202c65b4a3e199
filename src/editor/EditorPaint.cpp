// The editor's own painting: background, wordmark, the painted screens and the panels
// behind the children. Panels that other parts of the program draw themselves appear
// here only as their frames.
#include "editor/TessikAudioProcessorEditor.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelFonts.h"

namespace
{
const juce::Colour background = Palette::background;
const juce::Colour panelFill (0xff0a0d12);
const juce::Colour panelEdge (0x22ffffff);
const juce::Colour teal = Palette::accent;
const juce::Colour cyan = Palette::accentBright;

void drawPanel (juce::Graphics& g, juce::Rectangle<int> r, float corner = 6.0f)
{
    if (r.isEmpty())
        return;
    g.setColour (panelFill);
    g.fillRoundedRectangle (r.toFloat(), corner);
    g.setColour (panelEdge);
    g.drawRoundedRectangle (r.toFloat().reduced (0.5f), corner, 1.0f);
}

void drawCard (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& text, bool over)
{
    if (r.isEmpty())
        return;
    const auto f = r.toFloat();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff10161d), f.getX(), f.getY(),
                                             juce::Colour (0xff0a0e13), f.getX(), f.getBottom(), false));
    g.fillRoundedRectangle (f, 8.0f);
    g.setColour (over ? cyan : teal.withAlpha (0.7f));
    g.drawRoundedRectangle (f.reduced (0.75f), 8.0f, 1.5f);
    g.setColour (juce::Colours::white);
    g.setFont (ZorvelFonts::sans (15.0f, true).withExtraKerningFactor (0.06f));
    g.drawText (text, r, juce::Justification::centred);
}

void drawSlot (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& name)
{
    if (r.isEmpty())
        return;
    drawPanel (g, r, 4.0f);
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    g.setFont (ZorvelFonts::sans (12.0f));
    g.drawText (name, r.reduced (6), juce::Justification::centred);
}
}

void TessikAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto& l = layout;

    // The background gradient only changes with the size: it is drawn once into an image.
    if (backgroundCache.getWidth() != getWidth() || backgroundCache.getHeight() != getHeight())
    {
        backgroundCache = juce::Image (juce::Image::RGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), false);
        juce::Graphics bg (backgroundCache);
        const auto bounds = getLocalBounds().toFloat();
        bg.setGradientFill (juce::ColourGradient (juce::Colour (0xff070a0f), bounds.getCentreX(), 0.0f,
                                                  background, bounds.getCentreX(), bounds.getBottom(), false));
        bg.fillAll();
    }
    g.drawImageAt (backgroundCache, 0, 0);

    // A quiet field of particles drifting with the ambient clock.
    const float w = (float) getWidth(), h = (float) getHeight();
    for (size_t i = 0; i < particles.size(); i += 3)
    {
        const auto& p = particles[i];
        const float x = std::fmod (p.xPhase + p.xDrift * p.speed * ambientTime * 0.02f + 1.0f, 1.0f) * w;
        const float y = std::fmod (p.yPhase + p.yDrift * p.speed * ambientTime * 0.02f + 1.0f, 1.0f) * h;
        g.setColour (cyan.withAlpha (0.12f * p.alpha));
        g.fillRect (x, y, p.size, p.size);   // a pixel or two: a square reads as a dot
    }

    // Menu bar.
    g.setColour (juce::Colour (0xff07090d));
    g.fillRect (0, 0, getWidth(), 25);
    g.setColour (panelEdge);
    g.drawHorizontalLine (24, 0.0f, w);

    if (logoDrawable != nullptr)
        logoDrawable->drawWithin (g, l.logoBox, juce::RectanglePlacement::centred, 1.0f);

    if (viewState != 0)
        drawPanel (g, l.transportPanel);

    if (viewState != 4 && ! l.libraryPanel.isEmpty())
    {
        drawPanel (g, l.libraryPanel);
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.setFont (ZorvelFonts::sans (13.0f, true));
        g.drawText ("FULL MIXES", l.fullMixesTable.withY (l.libraryPanel.getY() + 12).withHeight (24),
                    juce::Justification::centredLeft);
        g.drawText ("ISOLATED DRUMS", l.isolatedDrumsTable.withY (l.libraryPanel.getY() + 12).withHeight (24),
                    juce::Justification::centredLeft);
        drawSlot (g, l.fullMixesTable, "");
        drawSlot (g, l.isolatedDrumsTable, "");
    }

    switch (viewState)
    {
        case 0:
        {
            const auto frame = welcomeFrames.frame (welcomeFrameIndex);
            auto area = l.waveformBody.withTrimmedBottom (40);
            if (frame.isValid() && ! area.isEmpty())
                g.drawImageWithin (frame, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                   juce::RectanglePlacement::centred);
            g.setColour (juce::Colours::white.withAlpha (0.85f));
            g.setFont (ZorvelFonts::sans (16.0f, true).withExtraKerningFactor (0.08f));
            g.drawText ("DROP AN AUDIO FILE TO START", area.removeFromBottom (40), juce::Justification::centred);
            drawCard (g, l.browseFilesButton, "BROWSE FILES", browseFilesButton.isOver());
            break;
        }
        case 1:
        case 2:
            drawPanel (g, l.waveformBody);
            if (viewState == 1)
            {
                drawCard (g, l.fullMixCardButton, "FULL MIX", fullMixCardButton.isOver());
                drawCard (g, l.drumsOnlyCardButton, "DRUMS ONLY", drumsOnlyCardButton.isOver());
            }
            else
            {
                drawCard (g, l.startAnalysisButton, "START ANALYSIS", startAnalysisButton.isOver());
            }
            break;

        case 3:
        {
            auto area = l.workArea.withSizeKeepingCentre (juce::jmin (l.workArea.getWidth(), 420), 60);
            g.setColour (juce::Colours::white);
            g.setFont (ZorvelFonts::sans (14.0f, true));
            g.drawText (statusText.isNotEmpty() ? statusText : juce::String ("ANALYSING"), area.removeFromTop (30),
                        juce::Justification::centred);
            auto bar = area.reduced (0, 10).toFloat();
            g.setColour (panelFill);
            g.fillRoundedRectangle (bar, 5.0f);
            g.setColour (cyan);
            g.fillRoundedRectangle (bar.withWidth (bar.getWidth() * juce::jlimit (0.0f, 1.0f, displayedProgress)), 5.0f);
            break;
        }

        case 4:
        default:
            if (activeTab == 0)
            {
                drawSlot (g, l.waveformBody, "");
                drawPanel (g, l.stemMixerPanel);
                drawPanel (g, l.leftSummaryPanel);
                drawPanel (g, l.rightSummaryPanel);
                drawSlot (g, l.sampleExtractor, "Sample extractor");
            }
            else if (activeTab == 1)
            {
                drawPanel (g, l.toolbarPanel);
                if (activeSubTab == 0)
                    drawSlot (g, l.drumEditor, "Drum editor");
                else
                    drawSlot (g, l.drumEditorPanel, "INSTRUMENTAL MIDI");
            }
            else
            {
                drawSlot (g, l.sampleExtractor, "Sample extractor");
            }
            break;
    }
}
