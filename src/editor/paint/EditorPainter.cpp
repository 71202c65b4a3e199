/*
 * Paints the editor from one EditorPaintState and leaves behind, in hits, the rectangles the mouse
 * handlers need. Each paint first draws the background, then the page that viewState and activeTab
 * select, and last the cards, the welcome texts or the drop highlight on top. The costly parts are
 * kept as pictures: drawBase feeds the orb layer, the orb layer feeds the ambient picture, and the
 * summary grid has a picture of its own. Each is redrawn when its key, size or icons change, so
 * something new that one of them draws must also enter the matching comparison. The hit rectangles
 * are set before the drawing because the icons are placed by them.
 */
#include "EditorPainter.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelFonts.h"
#include <cmath>

namespace
{
const juce::Colour background = Palette::background;
// The local names are shifted against the palette's: accent here is Palette::accentBright, while
// Palette::accent is called teal.
const juce::Colour accent = Palette::accentBright;
const juce::Colour teal = Palette::accent;
const juce::Colour blueLight = Palette::progressBlueLight;
const juce::Colour blueDeep = Palette::progressBlueDeep;

// Rectangles not in use have no size, so this test is what leaves a part of the window out.
bool hasSize (juce::Rectangle<int> r)
{
    return r.getWidth() > 0 && r.getHeight() > 0;
}

void panel (juce::Graphics& g, juce::Rectangle<int> r, float fillAlpha = 0.85f, float outlineAlpha = 0.04f)
{
    if (! hasSize (r))
        return;
    g.setColour (background.withAlpha (fillAlpha));
    g.fillRect (r);
    g.setColour (Palette::sheen.withAlpha (outlineAlpha));
    g.drawRect (r, 1);
}

double wrap01 (double v)
{
    // std::fmod keeps the sign of its input: -0.25 stays -0.25 and needs the added 1 to become
    // 0.75.
    v = std::fmod (v, 1.0);
    return v < 0.0 ? v + 1.0 : v;
}
}

//==============================================================================
void EditorPainter::paint (juce::Graphics& g, const EditorPaintState& s)
{
    const auto W = s.window.getWidth();
    // Cleared first so that cells and icons of a page no longer shown cannot still be hit. The
    // bell and the bins must be filled in before drawAmbient, since drawBase and drawLibraryChrome
    // draw the icons into these rectangles.
    hits = {};
    hits.bell = { (float) W - 60.0f, 4.5f, 16.0f, 16.0f };
    if (const auto r = s.libraryPanel; hasSize (r))
    {
        const int half = r.getWidth() / 2;
        // One bin sits at the right end of each half. For a panel 1000 px wide at x 0 they start
        // at 472 and 972, each ending 12 px before its half does.
        hits.libraryDelete[0] = { (float) (r.getX() + half - 28), (float) (r.getY() + 17), 16.0f, 16.0f };
        hits.libraryDelete[1] = { (float) (r.getRight() - 28), (float) (r.getY() + 17), 16.0f, 16.0f };
    }
    drawAmbient (g, s);

    // On the welcome page the animation frame lies between the background and the panels, so the
    // panels are drawn here instead of into the ambient picture. On the other pages the animation
    // is paused, which makes its next paint continue from the stored frame without counting the
    // time away.
    if (s.viewState == 0)
    {
        drawWelcomeFrame (g, s);
        drawChrome (g, s);
    }
    else
        welcome.pause();

    // drawChrome repeats this test for the panel behind the waveform; the two must stay the same,
    // or the panel and the waveform would appear without each other.
    const bool showsWaveform = s.viewState == 1 || s.viewState == 2 || (s.viewState == 4 && s.activeTab == 0);
    if (s.viewState == 4)
    {
        if (s.activeTab == 0)
            drawSummary (g, s);
        else if (s.activeTab == 1 && s.activeSubTab == 1)
            drawInstrumentalPage (g, s);
    }

    // While an analysis is shown, the card is the last thing painted, so none of the code below
    // applies to view state 3.
    if (s.viewState == 3)
    {
        drawAnalysisCard (g, s);
        return;
    }
    if (s.viewState == 4 && s.activeTab == 1)
        return;

    if (showsWaveform)
    {
        waveformView.paint (g, s.waveform);
        if (s.viewState == 4)
            return;
    }

    if (s.viewState == 1 || s.viewState == 2)
        drawCards (g, s);
    if (s.viewState == 0)
        drawWelcomeOverlay (g, s);

    // Drawn last so that it lies over the waveform and the cards. View states 3 and 4 must not
    // show it, as a drag is wanted only before an analysis starts.
    if (s.dropHighlight && s.viewState <= 2 && hasSize (s.content))
    {
        g.setColour (accent.withAlpha (0.06f));
        g.fillRoundedRectangle (s.content.reduced (6).toFloat(), 10.0f);
        g.setColour (accent.withAlpha (0.7f));
        g.drawRoundedRectangle (s.content.reduced (6).toFloat(), 10.0f, 2.0f);
    }
}

//==============================================================================
namespace
{
// The vignette: transparent at the window's centre, black at alpha 0.6 from 0.65 x the
// window height away.
float vignetteAlphaAt (juce::Point<float> p, juce::Rectangle<int> window)
{
    // Has to match the gradient in drawBase, because drawOrbs uses it to dim the orbs by the same
    // amount. In a window 1000 px high the radius is 650, so a point 325 px from the centre gets
    // 0.3. The minimum height of 1 keeps the division valid for an empty window.
    const float radius = 0.65f * (float) juce::jmax (1, window.getHeight());
    return 0.6f * juce::jmin (1.0f, p.getDistanceFrom (window.getCentre().toFloat()) / radius);
}

juce::Image makeOrbSprite (juce::Colour colour, int size)
{
    juce::Image sprite (juce::Image::ARGB, size, size, true);
    juce::Graphics sg (sprite);
    const float c = (float) size / 2.0f;
    // The radial gradient runs from the centre to the middle of the right edge, where it is fully
    // transparent. The corners lie beyond that radius and stay transparent too, so the square
    // sprite shows no border when stretched.
    juce::ColourGradient grad (colour, c, c, colour.withAlpha (0.0f), (float) size, c, true);
    grad.addColour (0.2, colour.withAlpha (0.85f));
    grad.addColour (0.5, colour.withAlpha (0.45f));
    grad.addColour (0.8, colour.withAlpha (0.15f));
    sg.setGradientFill (grad);
    sg.fillRect (0, 0, size, size);
    return sprite;
}
}

// Compares just the values that drawOrbs depends on. The star fields are left out so that a new
// star frame alone redraws the ambient picture but reuses the orb layer below it.
bool EditorPainter::AmbientKey::sameOrbs (const AmbientKey& o) const noexcept
{
    return width == o.width && height == o.height && reactive == o.reactive && orbFrame == o.orbFrame
        && energy == o.energy && levels == o.levels && meters == o.meters && colours == o.colours;
}

bool EditorPainter::AmbientKey::operator== (const AmbientKey& o) const noexcept
{
    return sameOrbs (o) && starfield == o.starfield && starFrame == o.starFrame;
}

EditorPainter::AmbientKey EditorPainter::ambientKey (const EditorPaintState& s)
{
    // Fields that do not matter on the current page keep their defaults, so a change in them
    // causes no redraw. The conditions must follow those in drawOrbs: energy counts only in view
    // state 3, and the meters only on the summary page.
    AmbientKey k;
    k.width = s.window.getWidth();
    k.height = s.window.getHeight();
    k.reactive = s.viewState == 4 && s.activeTab == 0;
    k.starfield = s.starfield && s.particles != nullptr && ! s.particles->empty();
    // The orbiting orbs and the stars follow the clock; the orbs around the meters do not.
    if (! k.reactive)
        k.orbFrame = (int) std::floor (s.ambientTime / orbStep);
    if (k.starfield)
        k.starFrame = (int) std::floor (s.ambientTime / starStep);
    // Energy and levels are rounded to steps of 1/64 so that tiny changes do not redraw the
    // layers: 0.5 gives 32, and 0.505 gives 32.32, which rounds to 32 as well.
    if (s.viewState == 3)
        k.energy = juce::roundToInt (s.analysisEnergy * 64.0f);
    if (k.reactive)
        for (size_t i = 0; i < 4; ++i)
        {
            const auto& m = s.stemMeters[i];
            k.levels[i] = juce::roundToInt (m.level * 64.0f);
            k.meters[i] = m.bounds;
            k.colours[i] = m.colour.getARGB();
        }
    return k;
}

juce::Rectangle<int> EditorPainter::welcomeFrameBounds (const EditorPaintState& s)
{
    // The frame is centred across the window and between its top edge and the library panel, or
    // the window's bottom when there is no panel. With a width of 1200 and the panel at 700 it
    // starts at (300, 170).
    const int top = hasSize (s.libraryPanel) ? s.libraryPanel.getY() : s.window.getHeight();
    return { (int) (s.window.getWidth() * 0.5 - 300), (int) (top * 0.5 - 180), 600, 360 };
}

juce::Rectangle<int> EditorPainter::analysisCardArea (const EditorPaintState& s)
{
    const auto card = EditorPaintRules::analysisCardBounds (s.content, s.libraryPanel, s.window.getHeight(),
                                                            s.transportBar, s.tabRow);
    // The card can sit on fractions of a pixel and its shadow is drawn 2 px lower, so the area is
    // rounded outwards and then widened to take in both.
    return card.getSmallestIntegerContainer().expanded (2, 4);
}

// The outermost ring of drawModeCard lies 15 px out and half its stroke adds 0.9, so 15.9 px must
// fit into the 18. More or wider rings there need a larger number here.
juce::Rectangle<int> EditorPainter::cardFaceArea (juce::Rectangle<int> button)
{
    // Six rings of 2.5 px each side, 1.8 px wide, and the pressed face one pixel lower.
    return button.expanded (18);
}

void EditorPainter::drawAmbient (juce::Graphics& g, const EditorPaintState& s)
{
    const int w = juce::jmax (1, s.window.getWidth()), h = juce::jmax (1, s.window.getHeight());
    const auto key = ambientKey (s);
    const auto fits = [w, h] (const juce::Image& image)
    { return image.isValid() && image.getWidth() == w && image.getHeight() == h; };

    // The bell and badge are compared here as well as in drawBase, because the base picture lies
    // under the orbs and a new one requires a new orb layer. The comparison has to come before
    // drawBase, which overwrites baseBell and baseBadge.
    bool orbsChanged = false;
    if (! fits (orbLayer) || ! key.sameOrbs (ambientKeyDrawn) || baseBell != s.bellIcon
        || baseBadge != s.notificationBadge)
    {
        // The new image is not cleared: drawBase covers it completely with an opaque picture of
        // the same size.
        if (! fits (orbLayer))
            orbLayer = juce::Image (juce::Image::RGB, w, h, false);
        juce::Graphics og (orbLayer);
        drawBase (og, s);
        drawOrbs (og, s);
        orbsChanged = true;
        ++orbLayerBuilds;
    }

    // Outside the welcome page nothing moves between the ambient layers and the panels
    // over them, so the panels are drawn into the same picture; blending them onto its
    // opaque pixels gives the colours they get on the window's.
    const bool withChrome = s.viewState != 0;
    // On the welcome page the key stays at its defaults, so moving panels there do not redraw a
    // picture that does not contain them.
    const auto chrome = withChrome ? chromeKey (s) : ChromeKey{};
    // Images are drawn with the context's current opacity, which earlier drawing may have lowered.
    g.setOpacity (1.0f);
    // With neither stars nor panels to add, the orb layer is already the finished background and
    // the second picture is not needed.
    if (! s.starfield && ! withChrome)
    {
        ambientKeyDrawn = key;
        g.drawImageAt (orbLayer, 0, 0);
        return;
    }
    if (orbsChanged || ! fits (ambient) || key != ambientKeyDrawn || withChrome != chromeDrawn
        || chrome != chromeKeyDrawn)
    {
        if (! fits (ambient))
            ambient = juce::Image (juce::Image::RGB, w, h, false);
        juce::Graphics ag (ambient);
        // The order is part of the look: the stars lie over the orbs, and the panels, which are
        // partly transparent, go last and dim both.
        ag.drawImageAt (orbLayer, 0, 0);
        if (s.starfield)
            drawStarfield (ag, s);
        if (withChrome)
            drawChrome (ag, s);
        ++ambientBuilds;
    }
    ambientKeyDrawn = key;
    chromeKeyDrawn = chrome;
    chromeDrawn = withChrome;
    g.drawImageAt (ambient, 0, 0);
}

EditorPainter::ChromeKey EditorPainter::chromeKey (const EditorPaintState& s)
{
    // Holds what drawChrome and the methods it calls read from the state; a value they start to
    // use must be added here, or the panels on the ambient picture go stale. The bins need no
    // entry because their places follow from libraryPanel.
    ChromeKey k;
    k.viewState = s.viewState;
    k.activeTab = s.activeTab;
    k.tabButtonsVisible = s.tabButtonsVisible;
    k.trashIcon = s.trashIcon;
    k.logo = s.logo;
    k.rects = { s.libraryPanel,           s.logoArea,    s.tabButtons[0], s.tabButtons[1],  s.tabButtons[2],
                s.transportBar,           s.drumToolbar, s.drumLowerBar,  s.waveform.block, s.waveform.rulerStrip,
                s.waveform.waveformStrip, s.summaryPanel };
    return k;
}

bool EditorPainter::ChromeKey::operator== (const ChromeKey& o) const noexcept
{
    return viewState == o.viewState && activeTab == o.activeTab && tabButtonsVisible == o.tabButtonsVisible
        && trashIcon == o.trashIcon && logo == o.logo && rects == o.rects;
}

// Runs with two different targets: the ambient picture on most pages, and the window itself on the
// welcome page. It should therefore draw only what chromeKey covers, and nothing that moves with
// the clock.
void EditorPainter::drawChrome (juce::Graphics& g, const EditorPaintState& s)
{
    drawLibraryChrome (g, s);
    if (s.tabButtonsVisible)
        drawTabBackdrop (g, s);

    if (s.viewState >= 1 && s.viewState <= 4)
    {
        panel (g, s.transportBar);
        panel (g, s.drumToolbar);
        if (s.activeTab == 1)
            panel (g, s.drumLowerBar);
    }

    const bool showsWaveform = s.viewState == 1 || s.viewState == 2 || (s.viewState == 4 && s.activeTab == 0);
    const auto& w = s.waveform;
    if (showsWaveform && hasSize (w.block))
    {
        // The panel ends 5 px below the waveform strip, not below the block. With the block at y
        // 100 and the strip's bottom at 400 it runs from 95 to 405, a height of 310.
        panel (g,
               { w.block.getX() - 5, w.block.getY() - 5, w.block.getWidth() + 10,
                 w.waveformStrip.getBottom() + 5 - (w.block.getY() - 5) });
        g.setColour (background.withAlpha (0.85f));
        g.fillRoundedRectangle (w.waveformStrip.expanded (2).toFloat(), 6.0f);
        if (hasSize (w.rulerStrip))
        {
            g.setColour (teal.withAlpha (0.3f));
            g.fillRect (w.rulerStrip.getX(), w.rulerStrip.getBottom() - 1, w.rulerStrip.getWidth(), 1);
        }
    }

    // Only the fixed panel belongs in this picture. The grid itself changes with the playing step
    // and is drawn later by drawSummary.
    if (s.viewState == 4 && s.activeTab == 0)
        drawSummaryPanel (g, s);
}

// The target is the orb layer, not the window. The base picture is kept until the window's size,
// the bell icon or the badge changes, as the gradient over the full window is costly to fill.
void EditorPainter::drawBase (juce::Graphics& g, const EditorPaintState& s)
{
    const int w = juce::jmax (1, s.window.getWidth()), h = juce::jmax (1, s.window.getHeight());
    if (! base.isValid() || base.getWidth() != w || base.getHeight() != h || baseBell != s.bellIcon
        || baseBadge != s.notificationBadge)
    {
        base = juce::Image (juce::Image::RGB, w, h, false);
        juce::Graphics bg (base);
        bg.fillAll (background);
        bg.setColour (Palette::menuBarBody);
        bg.fillRect (0, 0, w, 25);
        bg.setColour (Palette::panel);
        bg.fillRect (0, 25, w, 1);
        if (s.bellIcon != nullptr)
            s.bellIcon->drawWithin (bg, hits.bell, juce::RectanglePlacement::centred, 1.0f);
        if (s.notificationBadge)
        {
            // The bell's box spans from w - 60 to w - 44, so the dot at w - 49 covers its upper
            // right corner.
            const juce::Rectangle<float> dot ((float) w - 49.0f, 4.5f, 6.0f, 6.0f);
            bg.setColour (Palette::badgeRed);
            bg.fillEllipse (dot);
            bg.setColour (Palette::shade);
            bg.drawEllipse (dot, 0.8f);
        }
        // Filled after the bar and the icons, so the vignette darkens them as well. It grows from
        // clear at the centre to 0.6 at 0.65 x the height, the same curve as vignetteAlphaAt.
        const float cx = (float) w / 2.0f, cy = (float) h / 2.0f;
        bg.setGradientFill (juce::ColourGradient (Palette::clear, cx, cy, Palette::shade.withAlpha (0.6f),
                                                  cx + 0.65f * (float) h, cy, true));
        bg.fillAll();
        baseBell = s.bellIcon;
        baseBadge = s.notificationBadge;
        ++vignetteBuilds;
    }
    g.setOpacity (1.0f);
    g.drawImageAt (base, 0, 0);
}

void EditorPainter::drawOrbs (juce::Graphics& g, const EditorPaintState& s)
{
    // Must be the same test as in ambientKey, or the orbs would change without the layer being
    // redrawn. On the summary page each orb sits on its stem meter; elsewhere the four circle the
    // window's centre.
    const bool reactive = s.viewState == 4 && s.activeTab == 0;
    const float e = s.viewState == 3 ? s.analysisEnergy : 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        const auto& meter = s.stemMeters[(size_t) i];
        const auto orb = reactive ? EditorPaintRules::reactiveOrb (meter.bounds, meter.colour, meter.level)
                                  : EditorPaintRules::orbitOrb (i, s.window, s.ambientTime, e);
        auto& sprite = orbSprites[(size_t) i];
        // Sprites depend on the colour alone; size and strength are applied when drawing. So a
        // moving or pulsing orb reuses its two sprites, and only a new colour builds them again.
        if (! sprite.isValid() || orbColours[(size_t) i] != orb.colour)
        {
            sprite = makeOrbSprite (orb.colour, 256);
            smallOrbSprites[(size_t) i] = makeOrbSprite (orb.colour, 64);
            orbColours[(size_t) i] = orb.colour;
            ++spriteBuilds;
        }

        const float d = orb.radius;
        const float sy = 0.85f + 0.1f * e;
        // Below 128 px of drawn height the 64 px sprite is enough. With e at 0, a radius of 60
        // gives 2 x 60 x 0.85 = 102 and takes the small one, while a radius of 80 gives 136 and
        // takes the large one.
        const auto& image = 2.0f * d * sy < 128.0f ? smallOrbSprites[(size_t) i] : sprite;
        // The vignette is already in the base picture below, so an orb drawn over it would look
        // too bright near the edges. It is dimmed by the vignette's value at its centre, one
        // factor for the entire orb.
        const float alpha = orb.alpha * (1.0f - vignetteAlphaAt (orb.centre, s.window));

        juce::Graphics::ScopedSaveState save (g);
        // The steps apply from left to right: the sprite, drawn around the origin, is turned, then
        // stretched to about twice its width, then moved to the orb's centre. Moving it first
        // would make the turn and the stretch shift its place.
        g.addTransform (juce::AffineTransform::rotation (-0.25f).scaled (2.0f + 0.8f * e, sy).translated (orb.centre));
        // For an image only the alpha of this colour counts; the orb's own colour is in the
        // sprite.
        g.setColour (Palette::sheen.withAlpha (juce::jlimit (0.0f, 1.0f, alpha)));
        // The sprite is a smooth radial gradient, so its nearest pixel is within three colour
        // levels of the interpolated one, at a fraction of the cost over the orb's large area.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImage (image, juce::Rectangle<float> (-d, -d, 2.0f * d, 2.0f * d));
    }
}

void EditorPainter::drawStarfield (juce::Graphics& g, const EditorPaintState& s)
{
    if (s.particles == nullptr)
        return;
    // On the summary page the mean of the four meter levels makes the stars brighter and larger: a
    // mean of 1 adds 0.2 to the alpha and half to the size. Elsewhere it stays 0.
    float v = 0.0f;
    if (s.viewState == 4 && s.activeTab == 0)
    {
        for (const auto& m : s.stemMeters)
            v += m.level;
        v /= 4.0f;
    }
    const float W = (float) juce::jmax (1, s.window.getWidth()), H = (float) juce::jmax (1, s.window.getHeight());
    const float t = s.ambientTime;

    // All particles are white: overlapping dots compose the same in any order, so they are
    // gathered into one outline per alpha step and filled once each, instead of 750 fills.
    for (auto& p : starPaths)
        p.clear();
    for (auto& p : glowPaths)
        p.clear();
    // Rounds an alpha to the nearest of the steps from 0 to 1, so stars of nearly equal brightness
    // share one path.
    const auto bucket = [] (float alpha)
    { return juce::jlimit (0, alphaSteps - 1, juce::roundToInt (alpha * (float) (alphaSteps - 1))); };

    for (const auto& p : *s.particles)
    {
        const float q = p.speed * t;
        // A star's place is worked out from the clock and its own phase each time, so nothing has
        // to be stored between paints. Leaving one edge brings it back at the opposite one: at a
        // width of 1000, 1050 becomes 50. A negative drift leaves a negative remainder, which the
        // added width corrects.
        float x = std::fmod (20.0f * q * p.xDrift + W * p.xPhase, W);
        float y = std::fmod (11.0f * q * p.yDrift + H * p.yPhase, H);
        if (x < 0.0f)
            x += W;
        if (y < 0.0f)
            y += H;
        const float b = juce::jlimit (0.0f, 1.0f, 0.2f * v + p.alpha);
        const float size = p.size * (1.0f + 0.5f * v);
        auto& star = starPaths[(size_t) bucket (0.85f * b)];
        // The factor below is half the square root of pi: a dot of size 2 and a square of side
        // 1.772 both cover about 3.14 square pixels. The inset centres the square in the dot's
        // box.
        if (size <= 2.5f)
        {
            // A dot this small looks the same as a square of the same area, which needs no curves.
            const float side = size * 0.886227f;
            const float inset = (size - side) / 2.0f;
            star.addRectangle (x + inset, y + inset, side, side);
        }
        else
        {
            star.addEllipse (x, y, size, size);
        }
        // The glow is 1.6 times the star and shifted by 0.3 of its size to share its centre: a
        // star of size 3 gets a glow of 4.8 that starts 0.9 px further out.
        if (size > 1.8f)
            glowPaths[(size_t) bucket (0.2f * b)].addEllipse (x - 0.3f * size, y - 0.3f * size, 1.6f * size,
                                                              1.6f * size);
    }

    // Starts at 1 because step 0 has an alpha of 0 and would fill paths that cannot be seen.
    for (int k = 1; k < alphaSteps; ++k)
    {
        const float alpha = (float) k / (float) (alphaSteps - 1);
        if (! starPaths[(size_t) k].isEmpty())
        {
            g.setColour (Palette::sheen.withAlpha (alpha));
            g.fillPath (starPaths[(size_t) k]);
        }
        if (! glowPaths[(size_t) k].isEmpty())
        {
            g.setColour (Palette::sheen.withAlpha (alpha));
            g.fillPath (glowPaths[(size_t) k]);
        }
    }
}

void EditorPainter::drawWelcomeFrame (juce::Graphics& g, const EditorPaintState& s)
{
    // The animation moves on only when painted, by the time since the last paint. The clock
    // function is used when one is set, and the state's time otherwise. Advancing comes before the
    // checks, so a frame that cannot be decoded is skipped and the animation does not stop at it.
    welcome.advance (clock ? clock() : s.clockSeconds);
    if (! s.welcomeFrame)
        return;
    const auto frame = s.welcomeFrame (welcome.frameIndex);
    if (! frame.isValid())
        return;
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
    g.drawImage (frame, welcomeFrameBounds (s).toFloat());
}

void EditorPainter::drawLibraryChrome (juce::Graphics& g, const EditorPaintState& s)
{
    const auto r = s.libraryPanel;
    if (! hasSize (r))
        return;
    g.setColour (background.withAlpha (0.85f));
    g.fillRect (r);
    g.setColour (Palette::sheen.withAlpha (0.04f));
    g.drawRect (r, 1);
    g.setColour (Palette::sheen.withAlpha (0.05f));
    const int half = r.getWidth() / 2;
    g.fillRect (r.getX() + half, r.getY() + 10, 1, juce::jmax (0, r.getHeight() - 20));
    g.fillRect (r.getX() + 10, r.getY() + 40, juce::jmax (0, r.getWidth() - 20), 1);

    // Uses the rectangles that paint has just filled in, so the drawn bin and the area that reacts
    // to the mouse are the same.
    if (s.trashIcon != nullptr)
        for (const auto& icon : hits.libraryDelete)
            s.trashIcon->drawWithin (g, icon, juce::RectanglePlacement::centred, 1.0f);

    g.setColour (accent);
    g.setFont (ZorvelFonts::sans (14.0f, true));
    // The text is 40 px narrower than its half, which keeps it clear of the bin: with a half of
    // 500 it ends at 470 and the bin starts at 472.
    g.drawText ("MASTER TRACKS", r.getX() + 10, r.getY() + 10, juce::jmax (0, half - 40), 30,
                juce::Justification::centredLeft, true);
    g.drawText ("DRUM LOOPS", r.getX() + half + 10, r.getY() + 10, juce::jmax (0, half - 40), 30,
                juce::Justification::centredLeft, true);
}

void EditorPainter::drawTabBackdrop (juce::Graphics& g, const EditorPaintState& s)
{
    if (s.logo != nullptr && hasSize (s.logoArea))
        s.logo->drawWithin (g, s.logoArea.toFloat(), juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid,
                            1.0f);
    // Gathers the buttons in use into one rectangle, so that a single panel lies behind the row;
    // with none in use there is no panel.
    juce::Rectangle<int> all;
    for (const auto& b : s.tabButtons)
        if (! b.isEmpty())
            all = all.isEmpty() ? b : all.getUnion (b);
    if (! all.isEmpty())
        panel (g, all.expanded (5), 0.85f, 0.05f);
}

//==============================================================================
void EditorPainter::drawSummaryPanel (juce::Graphics& g, const EditorPaintState& s)
{
    const auto p = s.summaryPanel;
    if (hasSize (p))
    {
        panel (g, p);
        // Bands of 30 and 35 px, cut short when the panel is low. summaryGridLayout and
        // paintSummaryGrid use the same two numbers for the grid area, so a change has to be made
        // in all three.
        const int first = juce::jmin (p.getHeight(), 30);
        const int second = juce::jmin (p.getHeight() - first, 35);
        g.setColour (Palette::sheen.withAlpha (0.05f));
        g.fillRect (p.getX(), p.getY() + first, p.getWidth(), 1);
        g.fillRect (p.getX(), p.getY() + first + second, p.getWidth(), 1);
    }
}

void EditorPainter::drawSummary (juce::Graphics& g, const EditorPaintState& s)
{
    const auto area = s.gridArea;
    if (! hasSize (area))
        return;
    const auto key =
        EditorPaintRules::summaryGridKey (area, s.displayScale, s.grid, s.rowMutes, s.page, s.playingStep, s.stepPhase);
    // During playback the key changes with the step and its twelfths, so most of the cells' work
    // is saved on the paints in between.
    if (! gridImage.isValid() || key != gridKey)
    {
        // The picture is made in display pixels: an area of 800 x 400 at a scale of 1.5 gives 1200
        // x 600. The scale is read back from the key, so the picture has exactly the size the key
        // stands for.
        const float scale = (float) key.scale100 / 100.0f;
        gridImage = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt (area.getWidth() * scale)),
                                 juce::jmax (1, juce::roundToInt (area.getHeight() * scale)), true);
        juce::Graphics ig (gridImage);
        // Moves the area's corner to the picture's origin and then enlarges, which lets
        // paintSummaryGrid work in editor coordinates. The same coordinates are needed for the
        // cells handed to the mouse.
        ig.addTransform (
            juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
        paintSummaryGrid (ig, s, area);
        gridCells = EditorPaintRules::summaryGridLayout (area, s.rowOrder).cells;
        gridKey = key;
        ++gridBuilds;
    }
    // Copied on each paint, also when the picture is reused, because paint has emptied hits
    // beforehand.
    hits.gridCells = gridCells;
    g.setOpacity (1.0f);
    g.drawImage (gridImage, area.toFloat());
}

void EditorPainter::paintSummaryGrid (juce::Graphics& g, const EditorPaintState& s, juce::Rectangle<int> area)
{
    panel (g, area);
    const int first = juce::jmin (area.getHeight(), 30);
    const int second = juce::jmin (area.getHeight() - first, 35);
    g.setColour (Palette::sheen.withAlpha (0.05f));
    g.fillRect (area.getX(), area.getY() + first, area.getWidth(), 1);
    g.fillRect (area.getX(), area.getY() + first + second, area.getWidth(), 1);

    const auto layout = EditorPaintRules::summaryGridLayout (area, s.rowOrder);
    const auto black = Palette::shade;
    for (int k = 0; k < 9; ++k)
    {
        // Limited in the same way as in summaryGridLayout, so that the counts, the mute and the
        // cells all refer to the same grid row, while top belongs to the displayed position k.
        const int row = juce::jlimit (0, 8, s.rowOrder[(size_t) k]);
        const int top = layout.rowTop[(size_t) k];
        if (k % 2 == 1)
        {
            g.setColour (Palette::sheen.withAlpha (0.015f));
            g.fillRect (area.getX(), top, area.getWidth(), layout.rowHeight);
        }
        for (int c = 0; c < 16; ++c)
        {
            const auto cell = layout.cells[(size_t) row][(size_t) c];
            // Bit 4 of the column is set for 4 to 7 and 12 to 15, which shades the row in groups
            // of four.
            g.setColour ((c & 4) != 0 ? Palette::gridCellLight : Palette::gridCellDark);
            g.fillRect (cell);
            g.setColour (black.withAlpha (0.6f));
            g.drawRect (cell, 1.0f);

            const int n = s.grid.get (row, c + 16 * s.page);
            // Steps count through the pages: step 19 is column 3 on page 1, and lights up only
            // while that page is shown.
            const bool playing = s.playingStep == c + 16 * s.page
                || (s.playingStep >= 0 && s.playingStep % 16 == c && s.playingStep / 16 == s.page);
            // A dash 1 px high, half as wide as its slot and centred in it, a quarter of the way
            // down the cell: a slot 20 px wide gets one from 5 to 15.
            const auto marker = [&] (float x, float w) {
                return juce::Rectangle<float> (x + w / 4.0f, cell.getY() + cell.getHeight() / 4.0f - 0.5f, w / 2.0f,
                                               1.0f);
            };
            if (n == 0)
            {
                g.setColour (playing ? accent.withAlpha (0.6f) : black.withAlpha (0.7f));
                g.fillRect (marker (cell.getX(), cell.getWidth()));
                continue;
            }
            g.setColour (accent.withAlpha (0.45f));
            g.fillRect (cell);
            if (n == 1)
            {
                g.setColour (playing ? accent : black.withAlpha (0.7f));
                g.fillRect (marker (cell.getX(), cell.getWidth()));
                if (playing)
                {
                    g.setColour (accent.withAlpha (0.8f));
                    g.drawRect (cell, 1.5f);
                }
                continue;
            }
            const float slotW = cell.getWidth() / (float) n;
            // The phase within the step picks the hit that is sounding: 3 hits at phase 0.5 give
            // 1.5, cut to slot 1, the middle one. The upper limit is needed for a phase of 1,
            // which would give slot 3.
            const int playingSlot = playing ? juce::jlimit (0, n - 1, (int) ((float) n * s.stepPhase)) : -1;
            for (int slot = 0; slot < n; ++slot)
            {
                g.setColour (slot == playingSlot ? accent : black.withAlpha (0.7f));
                g.fillRect (marker (cell.getX() + slotW * (float) slot, slotW));
            }
            g.setColour (black.withAlpha (0.6f));
            // Starts at 1 because lines are needed only between slots; the cell's own outline
            // closes the two ends.
            for (int slot = 1; slot < n; ++slot)
                g.fillRect (cell.getX() + slotW * (float) slot - 0.5f, cell.getY() + 1.0f, 1.0f,
                            cell.getHeight() - 2.0f);
            if (playingSlot >= 0)
            {
                g.setColour (accent.withAlpha (0.8f));
                g.drawRect (juce::Rectangle<float> (cell.getX() + slotW * (float) playingSlot, cell.getY(), slotW,
                                                    cell.getHeight()),
                            1.5f);
            }
        }
        // Laid over the finished cells, so the counts of a muted row stay faintly visible instead
        // of vanishing.
        if (s.rowMutes[(size_t) row])
        {
            g.setColour (black.withAlpha (0.75f));
            g.fillRect (layout.firstCellX, (float) (top + 2), layout.rowsWidth,
                        (float) juce::jmax (layout.rowHeight - 4, 0));
        }
    }
}

void EditorPainter::drawInstrumentalPage (juce::Graphics& g, const EditorPaintState& s)
{
    const auto ws = s.workspace;
    // The card is at most 480 x 210 and keeps 20 px free on each side: a workspace of 600 x 200
    // gives 480 x 160. With 40 px or less in either direction nothing is drawn.
    const float P = (float) juce::jmin (ws.getWidth() - 40, 480), Q = (float) juce::jmin (ws.getHeight() - 40, 210);
    if (P <= 0.0f || Q <= 0.0f)
        return;
    const juce::Rectangle<float> card ((float) ws.getCentreX() - P / 2.0f, (float) ws.getCentreY() - Q / 2.0f, P, Q);
    g.setColour (Palette::shade.withAlpha (0.65f));
    g.fillRect (card.translated (0.0f, 4.0f));
    g.setColour (background);
    g.fillRect (card);
    g.setColour (Palette::sheen.withAlpha (0.06f));
    g.drawRect (card, 1.0f);

    const float r = juce::jmin (Q, 38.0f);
    g.setColour (Palette::sheen.withAlpha (0.025f));
    g.fillRect (card.withHeight (r));
    g.setColour (Palette::sheen.withAlpha (0.06f));
    g.fillRect (card.getX(), card.getY() + r - 1.0f, P, 1.0f);
    g.setColour (Palette::textBright);
    g.setFont (ZorvelFonts::sans (13.5f, true));
    g.drawText ("INSTRUMENTAL MIDI",
                juce::Rectangle<float> (card.getX() + 16.0f, card.getY(), juce::jmax (P - 32.0f, 0.0f), r),
                juce::Justification::centredLeft, true);
    g.setColour (teal);
    g.fillEllipse (card.getRight() - 22.0f, card.getY() + r / 2.0f - 3.5f, 7.0f, 7.0f);

    // Starts 18 px below the header and ends 18 px above the card's edge: a full card leaves 210 -
    // 38 - 36 = 136 px.
    const juce::Rectangle<float> inner (card.getX() + 20.0f, card.getY() + r + 18.0f, juce::jmax (P - 40.0f, 0.0f),
                                        juce::jmax (Q - r - 36.0f, 0.0f));
    g.setColour (Palette::field);
    g.fillRect (inner);
    g.setColour (Palette::sheen.withAlpha (0.05f));
    g.drawRect (inner, 1.0f);

    const auto insetRow = inner.reduced (18.0f, 0.0f);
    const juce::Rectangle<float> badge (insetRow.getCentreX() - 56.0f, inner.getY() + 16.0f, 112.0f, 22.0f);
    g.setColour (Palette::litWell);
    g.fillRect (badge);
    g.setColour (teal.withAlpha (0.5f));
    g.drawRect (badge, 1.0f);
    g.setColour (accent);
    g.setFont (ZorvelFonts::sans (10.5f, true));
    g.drawText ("COMING SOON", badge, juce::Justification::centred, false);

    g.setColour (Palette::textWhite);
    g.setFont (ZorvelFonts::sans (16.0f, true));
    g.drawText ("Bass, Chord & Melody MIDI Extraction",
                juce::Rectangle<float> (insetRow.getX(), inner.getY() + 46.0f, insetRow.getWidth(),
                                        juce::jmin (24.0f, juce::jmax (0.0f, inner.getHeight() - 46.0f))),
                juce::Justification::centred, true);

    g.setColour (Palette::textSlate);
    g.setFont (ZorvelFonts::sans (12.0f));
    // An attributed string is used because the sentence has to wrap by words and needs its own
    // line spacing. It carries its font and colour itself. In a field 136 px high, 136 - 76 - 14 =
    // 46 px are left for it.
    juce::AttributedString body;
    body.append ("Harmonic & instrumental stem-to-MIDI transcription and export is coming in a future update.",
                 ZorvelFonts::sans (12.0f), Palette::textSlate);
    body.setJustification (juce::Justification::centred);
    body.setWordWrap (juce::AttributedString::byWord);
    body.setLineSpacing (2.0f);
    body.draw (g,
               juce::Rectangle<float> (insetRow.getX(), inner.getY() + 76.0f, insetRow.getWidth(),
                                       juce::jmax (0.0f, inner.getHeight() - 76.0f - 14.0f)));
}

//==============================================================================
void EditorPainter::drawPulsingDots (juce::Graphics& g, float cx, float cy, double t, float k)
{
    // The dots stand 23 px apart around cx, with the third on it. Each runs 0.12 s behind its left
    // neighbour in a cycle of 1.1 s, so the pulse travels to the right. All sizes scale with k.
    for (int i = 0; i < 5; ++i)
    {
        const float x = cx + 23.0f * k * (float) (i - 2);
        // Just after the clock wraps, t minus the delay can be negative, which wrap01 turns into
        // the end of the cycle.
        const double a = wrap01 (std::fmod (t - 0.12 * i, 1.1) / 1.1);
        const double b = wrap01 (std::fmod (t - 0.12 * i - 0.15, 1.1) / 1.1);
        // The ripple starts 0.15 s after the dot's own cycle and lasts 65 % of it. Meanwhile r
        // falls from 1 to 0 and the radius grows from 6 to 13.5: halfway, r is 0.5, the radius 6 +
        // 7.5 x 0.75 = 11.6 and the alpha about 0.3.
        if (b <= 0.65)
        {
            const float r = (float) (1.0 - b / 0.65);
            if (0.85f * r > 0.02f)
            {
                const float radius = k * (6.0f + 7.5f * (1.0f - r * r));
                g.setColour (blueLight.withAlpha (0.595f * r));
                g.drawEllipse (x - radius, cy - radius, 2.0f * radius, 2.0f * radius, 1.2f * k);
            }
        }
        // q swings smoothly from 0 to 1 and back once a cycle. At its peak the core has shrunk
        // from 4.2 to 0.63 while the ring around it has grown from 5.8 to 7.83.
        const float q = (float) (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * a));
        const float ring = 5.8f * k * (1.0f + 0.35f * q);
        g.setColour (blueLight.withAlpha (0.9f * (1.0f - 0.45f * q)));
        g.drawEllipse (x - ring, cy - ring, 2.0f * ring, 2.0f * ring, 1.5f * k);
        const float core = 4.2f * k * (1.0f - 0.85f * q);
        const float alpha = 1.0f - 0.45f * q;
        g.setGradientFill (juce::ColourGradient (blueLight.withAlpha (alpha), x - core, cy - core,
                                                 blueDeep.withAlpha (alpha), x + core, cy + core, false));
        g.fillEllipse (x - core, cy - core, 2.0f * core, 2.0f * core);
    }
}

void EditorPainter::drawAnalysisCard (juce::Graphics& g, const EditorPaintState& s)
{
    // analysisCardArea is built from the same bounds, so the area it reports follows the card
    // drawn here.
    const auto card = EditorPaintRules::analysisCardBounds (s.content, s.libraryPanel, s.window.getHeight(),
                                                            s.transportBar, s.tabRow);
    const float P = card.getWidth();
    if (P <= 0.0f)
        return;
    const float corner = 18.0f;

    g.setColour (Palette::shade.withAlpha (0.2f));
    g.fillRoundedRectangle (card.translated (0.0f, 2.0f), corner);
    g.setColour (Palette::sheen.withAlpha (5.0f / 255.0f));
    g.fillRoundedRectangle (card, corner);
    // The light from above fades out after 51.8 px, which is 35 % of the card's 148.
    g.setGradientFill (juce::ColourGradient (Palette::sheen.withAlpha (10.0f / 255.0f), 0.0f, card.getY(),
                                             Palette::sheen.withAlpha (0.0f), 0.0f, card.getY() + 51.8f, false));
    g.fillRoundedRectangle (card, corner);
    g.setGradientFill (juce::ColourGradient (
        Palette::rulerBody.withAlpha (0.0f), card.getCentreX(), card.getCentreY(), Palette::rulerBody.withAlpha (0.12f),
        card.getCentreX() + 0.55f * juce::jmax (148.0f, P), card.getCentreY(), true));
    g.fillRoundedRectangle (card, corner);
    g.setGradientFill (juce::ColourGradient (Palette::sheen.withAlpha (8.0f / 255.0f), card.getX(), card.getY(),
                                             Palette::sheen.withAlpha (25.0f / 255.0f), card.getRight(),
                                             card.getBottom(), false));
    g.drawRoundedRectangle (card, corner, 0.9f);

    const juce::Rectangle<float> contentBox (card.getX() + 14.0f, card.getY() + 13.0f, P - 28.0f,
                                             card.getHeight() - 26.0f);
    const juce::Rectangle<float> cover (contentBox.getX(), contentBox.getY(), 58.0f, 58.0f);
    if (s.cover.isValid())
    {
        // The rounded clip must end with the picture; the outline is drawn after it is lifted, or
        // its outer half would be cut away. Filling the square crops a cover that is not square
        // instead of distorting it.
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        clip.addRoundedRectangle (cover, 8.0f);
        g.reduceClipRegion (clip);
        g.drawImage (s.cover, cover, juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination);
    }
    if (s.cover.isValid())
    {
        g.setColour (Palette::sheen.withAlpha (0.22f));
        g.drawRoundedRectangle (cover, 8.0f, 1.0f);
    }
    else
    {
        g.setGradientFill (juce::ColourGradient (Palette::coverTop, cover.getX(), cover.getY(), Palette::coverBottom,
                                                 cover.getRight(), cover.getBottom(), false));
        g.fillRoundedRectangle (cover, 8.0f);
        // Without a cover, five bars stand in for it. They are 8 px apart and centred: the third
        // starts 1.9 px left of the middle and is 3.8 wide.
        const float heights[] = { 13.0f, 24.0f, 34.0f, 20.0f, 11.0f };
        const float midY = cover.getCentreY();
        g.setGradientFill (juce::ColourGradient (blueLight, 0.0f, midY - 17.0f, blueDeep, 0.0f, midY + 17.0f, false));
        for (int k = 0; k < 5; ++k)
            g.fillRoundedRectangle (cover.getCentreX() - 16.0f + 8.0f * (float) k - 1.9f, midY - heights[k] / 2.0f,
                                    3.8f, heights[k], 1.9f);
    }

    const float textX = cover.getRight() + 14.0f;
    // Takes off the cover, the gap beside it and 34 px for the moving bars on the right, which
    // begin 32 px from the edge. A card 392 px wide leaves 364 - 58 - 14 - 34 = 258 px.
    const float textW = juce::jmax (0.0f, contentBox.getWidth() - 58.0f - 14.0f - 34.0f);
    // The name is wrapped in a File just to cut off its extension, so "beat.wav" becomes "beat";
    // no file is opened.
    const auto title = EditorPaintRules::cardTitle (
        s.trackTitle, juce::File::createFileWithoutCheckingPath ("/" + s.loadedFileName).getFileNameWithoutExtension(),
        s.activeSongName);
    g.setColour (Palette::textWhite);
    g.setFont (ZorvelFonts::arial (15.0f, true));
    g.drawText (title, juce::Rectangle<float> (textX, contentBox.getY() + 2.0f, textW, 19.0f),
                juce::Justification::centredLeft, true);
    g.setColour (Palette::textSoft);
    g.setFont (ZorvelFonts::arial (12.0f));
    g.drawText (s.trackArtist.isEmpty() ? juce::String ("Unknown Artist") : s.trackArtist,
                juce::Rectangle<float> (textX, contentBox.getY() + 23.0f, textW, 16.0f),
                juce::Justification::centredLeft, true);
    g.setColour (blueLight);
    g.setFont (ZorvelFonts::arial (10.0f, true));
    g.drawText (
        juce::String (s.selectedAudioType == "DRUMS_ONLY" ? "Direct Drum Analysis" : "Full Mix Analysis").toUpperCase(),
        juce::Rectangle<float> (textX, contentBox.getY() + 42.0f, textW, 14.0f), juce::Justification::centredLeft,
        true);

    {
        // The bars swing 0.65 times a second. Cutting the clock at 1000 s causes no jump, since
        // that is exactly 650 swings.
        const double sec = std::fmod (s.clockSeconds, 1000.0) * 0.65;
        g.setGradientFill (juce::ColourGradient (blueLight, 0.0f, contentBox.getY() + 40.0f - 22.5f, blueDeep, 0.0f,
                                                 contentBox.getY() + 40.0f, false));
        for (int k = 0; k < 5; ++k)
        {
            // Each bar lags 0.16 of a swing behind the one before it. The heights run from 4.5 to
            // 22.5 px, and the bars grow upwards from a common baseline.
            const double phase = wrap01 (sec - 0.16 * k);
            const float h =
                4.5f + 18.0f * (float) (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * phase));
            g.fillRoundedRectangle (contentBox.getRight() - 32.0f + 6.2f * (float) k, contentBox.getY() + 40.0f - h,
                                    2.8f, h, 1.4f);
        }
    }

    const float y = contentBox.getY() + 69.0f;
    const float c = juce::jlimit (0.0f, 1.0f, s.displayedProgress);
    g.setColour (blueLight);
    g.setFont (ZorvelFonts::arial (12.0f, true));
    g.drawText (EditorPaintRules::progressLabel (s.analysisProgress, s.displayedProgress),
                juce::Rectangle<float> (contentBox.getX(), y - 5.5f, 32.0f, 15.0f), juce::Justification::centredLeft,
                false);
    const juce::Rectangle<float> track (contentBox.getX() + 39.0f, y, contentBox.getWidth() - 39.0f, 4.0f);
    g.setColour (Palette::sheen.withAlpha (0.12f));
    g.fillRoundedRectangle (track, 2.0f);
    // While the connection fails the track stays empty, whatever progress was reached. A fill of
    // more than half a pixel is widened to at least 4: on a track of 325 px, 1 % is 3.25 and is
    // drawn as 4.
    if (c * track.getWidth() > 0.5f && s.analysisProgress >= 0.0f)
    {
        const float f = juce::jlimit (0.0f, track.getWidth(), juce::jmax (c * track.getWidth(), 4.0f));
        g.setGradientFill (
            juce::ColourGradient (blueDeep, track.getX(), 0.0f, blueLight, track.getRight(), 0.0f, false));
        g.fillRoundedRectangle (track.withWidth (f), 2.0f);
        // The knob is centred on the end of the fill but kept within the track: at full progress
        // it stops 4 px before the right end instead of hanging over it.
        const float kx = juce::jlimit (track.getX(), track.getRight() - 4.0f, track.getX() + f - 2.0f);
        g.setColour (Palette::shade.withAlpha (0.6f));
        g.fillRect (kx + 0.5f, y + 0.5f, 4.0f, 4.0f);
        g.setColour (Palette::textWhite);
        g.fillRoundedRectangle (kx, y, 4.0f, 4.0f, 1.0f);
    }
    g.setColour (Palette::textStatus);
    g.setFont (ZorvelFonts::arial (11.0f));
    g.drawText (EditorPaintRules::statusLine (s.analysisProgress, s.displayedProgress),
                juce::Rectangle<float> (contentBox.getX(), y + 9.0f, contentBox.getWidth(), 14.0f),
                juce::Justification::centred, true);

    drawPulsingDots (g, contentBox.getCentreX(), card.getBottom() - 22.0f, std::fmod (s.clockSeconds, 1000.0), 1.0f);
}

//==============================================================================
void EditorPainter::drawModeCard (juce::Graphics& g, juce::Rectangle<float> b, const juce::String& title,
                                  const juce::String& subtitle, float u, float sweep, bool pressed)
{
    // The colours below are blended by u, the hover fade from 0 to 1, so the card changes
    // gradually. A press moves the face down by 1 px and replaces the rings.
    const auto base = Palette::shade.withAlpha (0.35f);
    juce::Colour target = Palette::modeCardLit;
    if (pressed)
    {
        b = b.translated (0.0f, 1.0f);
        target = Palette::modeCardPressed;
    }
    else if (u > 0.005f)
    {
        const auto ringColour = Palette::ringBlue.interpolatedWith (accent, 0.3f);
        // The rings together form a glow that weakens outwards: at full hover the innermost has an
        // alpha of 0.16 x (6/7)^2, about 0.12, and the outermost only about 0.003.
        for (int n = 6; n >= 1; --n)
        {
            const float fade = 1.0f - (float) n / 7.0f;
            g.setColour (ringColour.withMultipliedAlpha (0.16f * u * fade * fade));
            g.drawRoundedRectangle (b.expanded (2.5f * (float) n), 0.8f * (float) n + 2.0f, 1.8f);
        }
    }
    g.setColour (base.interpolatedWith (target.withAlpha (0.8f), u));
    g.fillRect (b);
    g.setColour (
        Palette::sheen.withAlpha (0.08f).interpolatedWith (Palette::hoverBlue.interpolatedWith (accent, 0.5f), u));
    g.drawRect (b, 1.0f);
    if (u > 0.005f)
    {
        g.setColour (accent.withAlpha (0.75f * u));
        g.fillRect (b.withHeight (2.0f));
    }

    const float x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    // With a subtitle, the title takes the upper part, a thin line follows at 48 % of the height,
    // and the subtitle goes below it. The places are shares of the height, so they adapt to the
    // card.
    if (subtitle.isNotEmpty())
    {
        g.setColour (Palette::sheen.withAlpha (0.9f).interpolatedWith (accent, u));
        g.setFont (ZorvelFonts::sans (11.5f, true));
        g.drawText (title, juce::Rectangle<float> (x, y + 0.08f * h, w, 0.42f * h), juce::Justification::centred, true);
        g.setColour (Palette::sheen.withAlpha (0.05f).interpolatedWith (teal.withAlpha (0.4f), u));
        g.fillRect (x + 10.0f, y + 0.48f * h, w - 20.0f, 1.0f);
        g.setColour (Palette::textLight.withAlpha (0.75f).interpolatedWith (Palette::sheen.withAlpha (0.92f), u));
        g.setFont (ZorvelFonts::sans (10.5f));
        g.drawFittedText (subtitle, juce::Rectangle<float> (x, y + 0.52f * h, w, 0.4f * h).toNearestInt(),
                          juce::Justification::centred, 3, 0.9f);
    }
    else
    {
        g.setColour (Palette::sheen.withAlpha (0.9f).interpolatedWith (accent, u));
        g.setFont (ZorvelFonts::sans (13.0f, true));
        g.drawText (title, b, juce::Justification::centred, true);
    }

    // An idle shine has the value -1 and is skipped here.
    if (sweep >= 0.0f && sweep <= 1.0f)
    {
        juce::Graphics::ScopedSaveState save (g);
        // The band is wider than what should show at the start and the end of its run; without the
        // clip it would be painted beside the card.
        g.reduceClipRegion (b.toNearestInt());
        const float L = juce::jlimit (0.0f, 1.0f, std::sin (juce::MathConstants<float>::pi * sweep));
        // The band's middle travels from 25 px left of the card to 25 px right of it: for a width
        // of 200 that is from -25 to 225. L, a half sine, fades it in and out on the way.
        const float c = (x - 25.0f) + (w + 50.0f) * sweep;
        // 0.36397 is the tangent of 20 degrees, so the band leans by that angle at any height. On
        // a card 100 px high its top lies 18.2 px to the right of the middle and its bottom as far
        // to the left.
        const float lean = 0.36397f * h / 2.0f;
        juce::Path band;
        band.startNewSubPath (c + lean - 18.0f, y);
        band.lineTo (c + lean + 18.0f, y);
        band.lineTo (c - lean + 18.0f, b.getBottom());
        band.lineTo (c - lean - 18.0f, b.getBottom());
        band.closeSubPath();
        juce::ColourGradient grad (Palette::sheen.withAlpha (0.0f), c + lean - 18.0f, y,
                                   Palette::sheen.withAlpha (0.0f), c + lean + 18.0f, y, false);
        grad.addColour (0.32, Palette::glintCyan.withAlpha (0.35f * L));
        grad.addColour (0.5, Palette::sheen.withAlpha (0.75f * L));
        grad.addColour (0.68, Palette::glintCyan.withAlpha (0.35f * L));
        g.setGradientFill (grad);
        g.fillPath (band);
        g.setColour (Palette::sheen.withAlpha (0.95f * L));
        g.drawLine (c + lean, y, c - lean, b.getBottom(), 1.5f);
    }
}

// Built like drawModeCard, but with one line of text, square rings, five of them 2.4 px apart, and
// a narrower shine of 28 px instead of 36. The two share no code, so a change to the common look
// has to be made in both.
void EditorPainter::drawBrowseFace (juce::Graphics& g, juce::Rectangle<float> b, float u, float sweep, bool pressed)
{
    const auto base = Palette::shade.withAlpha (0.4f);
    const juce::Colour target = pressed ? Palette::browsePressed : Palette::buttonSlate;
    if (pressed)
        b = b.translated (0.0f, 1.0f);
    else if (u > 0.005f)
    {
        const auto ringColour = Palette::ringBlue.interpolatedWith (accent, 0.3f);
        for (int n = 5; n >= 1; --n)
        {
            const float fade = 1.0f - (float) n / 6.0f;
            g.setColour (ringColour.withMultipliedAlpha (0.18f * u * fade * fade));
            g.drawRect (b.expanded (2.4f * (float) n), 1.5f);
        }
    }
    g.setColour (base.interpolatedWith (target, u));
    g.fillRect (b);
    g.setColour (
        Palette::sheen.withAlpha (0.06f).interpolatedWith (Palette::hoverBlue.interpolatedWith (accent, 0.5f), u));
    g.drawRect (b, 1.0f);
    if (u > 0.005f)
    {
        g.setColour (accent.withAlpha (0.7f * u));
        g.fillRect (b.withHeight (1.5f));
    }
    g.setColour (Palette::textGrey.withAlpha (0.8f).interpolatedWith (accent, u));
    g.setFont (ZorvelFonts::sans (11.0f, true));
    g.drawText ("BROWSE FILES", b, juce::Justification::centred, false);

    if (sweep >= 0.0f && sweep <= 1.0f)
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (b.toNearestInt());
        const float L = juce::jlimit (0.0f, 1.0f, std::sin (juce::MathConstants<float>::pi * sweep));
        // Runs from 18 px before the button to 18 px behind it, with the same lean of 20 degrees
        // as on the mode cards.
        const float c = (b.getX() - 18.0f) + (b.getWidth() + 36.0f) * sweep;
        const float lean = 0.36397f * b.getHeight() / 2.0f;
        juce::Path band;
        band.startNewSubPath (c + lean - 14.0f, b.getY());
        band.lineTo (c + lean + 14.0f, b.getY());
        band.lineTo (c - lean + 14.0f, b.getBottom());
        band.lineTo (c - lean - 14.0f, b.getBottom());
        band.closeSubPath();
        juce::ColourGradient grad (Palette::sheen.withAlpha (0.0f), c + lean - 14.0f, b.getY(),
                                   Palette::sheen.withAlpha (0.0f), c + lean + 14.0f, b.getY(), false);
        grad.addColour (0.32, Palette::glintCyan.withAlpha (0.35f * L));
        grad.addColour (0.5, Palette::sheen.withAlpha (0.75f * L));
        grad.addColour (0.68, Palette::glintCyan.withAlpha (0.35f * L));
        g.setGradientFill (grad);
        g.fillPath (band);
        g.setColour (Palette::sheen.withAlpha (0.95f * L));
        g.drawLine (c + lean, b.getY(), c - lean, b.getBottom(), 1.2f);
    }
}

// Serves view states 1 and 2: first the choice between the two kinds of analysis, then the start
// card. The faces only read the hover values from the state; updateHoverFade moves them on.
void EditorPainter::drawCards (juce::Graphics& g, const EditorPaintState& s)
{
    using C = EditorPaintState;
    const auto backdrop = [&] (juce::Rectangle<int> r)
    {
        if (r.isEmpty())
            return;
        const auto area = r.expanded (8, 6);
        g.setColour (background.withAlpha (0.88f));
        g.fillRect (area);
        g.setColour (Palette::sheen.withAlpha (0.04f));
        g.drawRect (area, 1);
    };
    const auto face = [&] (int card, const juce::String& title, const juce::String& subtitle)
    {
        const auto r = s.cardBounds[(size_t) card];
        if (r.isEmpty())
            return;
        const auto& h = s.cardHover[(size_t) card];
        drawModeCard (g, r.toFloat(), title, subtitle, h.hover, h.sweep, s.cardPressed[(size_t) card]);
    };

    if (s.viewState == 1)
    {
        // Two visible cards share one backdrop over their union. If one is missing, the other's
        // rectangle is used alone, and with neither the backdrop is skipped.
        const auto a = s.cardBounds[C::fullMixCard], b = s.cardBounds[C::drumsOnlyCard];
        backdrop (a.isEmpty() ? b : (b.isEmpty() ? a : a.getUnion (b)));
        face (C::fullMixCard, "FULL MIX ANALYSIS", "Your audio has drums\nmixed with other instruments.");
        face (C::drumsOnlyCard, "DIRECT DRUM ANALYSIS", "Your audio contains\ndrums only.");
    }
    else
    {
        backdrop (s.cardBounds[C::startCard]);
        face (C::startCard, "START ANALYSIS",
              s.selectedAudioType == "DRUMS_ONLY" ? "Direct Drum Analysis" : "Full Mix Analysis");
    }
}

void EditorPainter::drawWelcomeOverlay (juce::Graphics& g, const EditorPaintState& s)
{
    g.setColour (Palette::shade.withAlpha (0.4f));
    g.fillRoundedRectangle (20.0f, 40.0f, 280.0f, 100.0f, 8.0f);
    g.setColour (Palette::sheen.withAlpha (0.8f));
    g.setFont (ZorvelFonts::sans (13.0f, true));
    // The text boxes all end at y 140, the bottom of the dark box, and are aligned to the top, so
    // each line is placed by its y alone.
    g.drawText ("HOW TO USE", 35, 50, 265, 90, juce::Justification::topLeft, false);
    g.setColour (Palette::steelBlue);
    g.setFont (ZorvelFonts::sans (12.0f));
    g.drawText ("1. Drag & Drop your audio file", 35, 75, 265, 65, juce::Justification::topLeft, false);
    g.drawText ("2. Wait for AI Extraction Engine", 35, 95, 265, 45, juce::Justification::topLeft, false);
    g.drawText ("3. Export drum MIDI & audio samples", 35, 115, 265, 25, juce::Justification::topLeft, false);

    // If the layout gives the button no place, it is drawn at the bottom centre of the welcome
    // area: for 1000 x 600 at the origin, at (440, 570).
    const auto m = welcomeArea (s);
    auto browse = s.cardBounds[EditorPaintState::browseCard];
    if (browse.isEmpty())
        browse = { m.getX() + m.getWidth() / 2 - 60, m.getY() + m.getHeight() - 30, 120, 26 };
    const auto& h = s.cardHover[EditorPaintState::browseCard];
    drawBrowseFace (g, browse.toFloat(), h.hover, h.sweep, s.cardPressed[EditorPaintState::browseCard]);

    g.setColour (Palette::textGrey.withAlpha (0.6f));
    g.setFont (ZorvelFonts::sans (11.0f));
    g.drawText ("Supported formats: WAV, MP3, FLAC, AIFF", supportedFormatsBox (s), juce::Justification::centredRight,
                false);
}

// The main area, cut off where the library panel begins: content from 0 to 800 with the panel at
// 600 gives a height of 600. A panel that does not start below the content's top is ignored, as
// cutting there would leave nothing.
juce::Rectangle<int> EditorPainter::welcomeArea (const EditorPaintState& s)
{
    auto m = s.content;
    if (! s.libraryPanel.isEmpty() && s.libraryPanel.getY() > m.getY())
        m = m.withBottom (juce::jmin (m.getBottom(), s.libraryPanel.getY()));
    return m;
}

juce::Rectangle<int> EditorPainter::supportedFormatsBox (const EditorPaintState& s)
{
    const auto m = welcomeArea (s);
    // Leaves 20 px to the right edge and 6 px to the bottom; the text is aligned to the right end
    // of this box.
    return { m.getX() + m.getWidth() - 270, m.getY() + m.getHeight() - 28, 250, 22 };
}
