/*
 * Builds repeatable input for an EditorPainter and renders it to an image. The constructor fills
 * the track, particles and frames once, state() derives a fresh description for a view state from
 * 0 to 4 and a tab, and paint() runs the painter over it. A returned state borrows from the scene
 * through pointers and a lambda that captures this, so the scene must stay alive and in place
 * while that state is used.
 */
#pragma once

#include "editor/paint/EditorPainter.h"
#include "../timeline/DecodedTrack.h"

// A 1000 x 650 editor scene for the painter: rectangles as the editor lays them out, a
// loaded file's waveform, a starfield, a welcome frame made here, and a summary grid.
struct PaintScene
{
    explicit PaintScene (double seconds = 12.0)
        : track (seconds)
    {
        // The fixed seed gives the same starfield on each run. Braced values are evaluated left to
        // right, so reordering them changes which draw each field receives.
        juce::Random random (42);
        particles.resize (750);
        for (auto& p : particles)
            p = { random.nextFloat(),
                  random.nextFloat(),
                  0.6f + 2.0f * random.nextFloat(),
                  0.2f + random.nextFloat(),
                  0.1f + 0.5f * random.nextFloat(),
                  random.nextFloat() * 2.0f - 1.0f,
                  random.nextFloat() * 2.0f - 1.0f };

        juce::Image frame (juce::Image::ARGB, 600, 360, true);
        {
            // The inner scope ends the drawing context before the frame is copied into the list.
            juce::Graphics g (frame);
            // The radial gradient runs from the centre at 300 to 600, so it fades out 300 pixels
            // away, at the left and right edges.
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF0B2421), 300.0f, 180.0f,
                                                     juce::Colours::transparentBlack, 600.0f, 180.0f, true));
            g.fillAll();
            g.setColour (juce::Colour (0xFF66FCF1));
            g.drawEllipse (200.0f, 80.0f, 200.0f, 200.0f, 3.0f);
        }
        // Image copies share their pixels, so the 400 entries cost one frame of memory, and
        // drawing into one would alter them all.
        frames.assign (400, frame);
    }

    EditorPaintState state (int viewState, int tab = 0)
    {
        EditorPaintState s;
        s.window = { 0, 0, 1000, 650 };
        s.viewState = viewState;
        s.activeTab = tab;
        s.ambientTime = 3.0f;
        s.particles = &particles;
        // The index wraps, so 405 gives entry 5; frames must not be empty, or the modulo divides
        // by zero.
        s.welcomeFrame = [this] (int index) { return frames[(size_t) index % frames.size()]; };
        s.content = { 0, 26, 1000, 624 };
        s.clockSeconds = 12.3;
        s.trackTitle = "Drum Loop";
        s.trackArtist = "";
        s.loadedFileName = "Drum Loop.wav";

        if (viewState <= 2)
            s.libraryPanel = { 10, 430, 980, 210 };
        if (viewState == 0)
            s.cardBounds[EditorPaintState::browseCard] = { 440, 380, 120, 26 };
        if (viewState >= 1)
            s.transportBar = { 10, 34, 980, 40 };
        if (viewState == 1)
        {
            s.cardBounds[EditorPaintState::fullMixCard] = { 290, 290, 200, 90 };
            s.cardBounds[EditorPaintState::drumsOnlyCard] = { 510, 290, 200, 90 };
            s.cardHover[EditorPaintState::fullMixCard] = { 1.0f, 0.45f, true };
        }
        if (viewState == 2)
        {
            s.cardBounds[EditorPaintState::startCard] = { 400, 300, 200, 60 };
            s.selectedAudioType = "DRUMS_ONLY";
        }
        if (viewState == 3)
        {
            s.analysisProgress = 0.5f;
            s.displayedProgress = 0.5f;
            s.analysisEnergy = 0.5f;
            s.selectedAudioType = "FULL_MIX";
        }
        if (viewState == 4)
        {
            s.tabButtonsVisible = true;
            s.tabRow = { 0, 80, 1000, 30 };
            s.tabButtons = { juce::Rectangle<int>{ 300, 82, 130, 26 }, { 435, 82, 130, 26 }, { 570, 82, 130, 26 } };
            s.summaryPanel = { 20, 300, 960, 340 };
            s.gridArea = { 20, 300, 640, 340 };
            const juce::Colour colours[] = { juce::Colour (0xFF00E5FF), juce::Colour (0xFF1A5BFF),
                                             juce::Colour (0xFFFF8C00), juce::Colour (0xFFFF1493) };
            // Meters sit 75 pixels apart with rising levels: i = 2 gives x = 830 and level 0.6.
            for (int i = 0; i < 4; ++i)
                s.stemMeters[(size_t) i] = { { 680 + 75 * i, 320, 60, 24 }, colours[i], 0.2f * (float) (i + 1) };
            // The stride depends on the row: row 0 fills each column, row 1 every second, row 2
            // every third. Values cycle through 1 to 4, so row 2, column 3 gets 2.
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 16; c += (r % 3) + 1)
                    s.grid.set (r, c, 1 + (c + r) % 4);
            s.rowMutes[6] = true;
            s.playingStep = 5;
            s.stepPhase = 0.4f;
        }

        auto& w = s.waveform;
        // This assigns the whole struct, so it must come before the individual fields below or it
        // would overwrite them.
        w = track.sourceInput ({ 20, 170, 960, 75 });
        w.block = { 20, 120, 960, 15 };
        w.rulerStrip = { 20, 155, 960, 15 };
        w.viewState = viewState;
        w.activeTab = tab;
        w.trimStart = viewState == 4 ? 0.0 : 1.5;
        w.trimEnd = viewState == 4 ? track.length() : 10.5;
        w.playheadPos = 4.0;
        if (viewState == 4)
        {
            w.block = { 20, 120, 960, 15 };
            for (auto& t : w.stemThumbnails)
                t = track.thumbnail.get();
            w.stemVolumeDb = { 0.0f, -8.0f, -12.0f, -60.0f };
            // The end is exclusive: a length of 12.0 gives 24 beats, from 0.0 to 11.5.
            for (double b = 0.0; b < track.length(); b += 0.5)
                w.staticBeatTimes.push_back (b);
        }
        return s;
    }

    juce::Image paint (EditorPainter& painter, const EditorPaintState& s)
    {
        juce::Image image (juce::Image::ARGB, s.window.getWidth(), s.window.getHeight(), true);
        juce::Graphics g (image);
        painter.paint (g, s);
        return image;
    }

    DecodedTrack track;
    std::vector<StarParticle> particles;
    std::vector<juce::Image> frames;
};
