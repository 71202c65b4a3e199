/*
 * Shows a list of measures with their tempos, and above it a panel with the figures of the measure
 * at the current time. The window passes setMeasures() and highlightTime() on to its content
 * component, which keeps the measures and is also the list's model. Both calls turn a time into a
 * row through measureIndexAt() and store it in highlightedRow, which the panel and the list rows
 * read when they paint. A click on a row goes the other way and reports that measure's start time
 * through onMeasureClicked.
 */
#include "editor/overlays/DynamicBpmDebugWindow.h"
#include "lookandfeel/Palette.h"
#include "editor/overlays/OverlayPainting.h"
#include <cmath>

using OverlayPainting::colour;
using OverlayPainting::font;
using Content = DynamicBpmDebugWindow::ContentComponent;

namespace
{
const juce::Colour grey = Palette::textGrey;
const juce::Colour lightGrey = Palette::textLight;
}

Content::ContentComponent()
{
    list.setModel (this);
    list.setRowHeight (26);
    list.setColour (juce::ListBox::backgroundColourId, Palette::debugBody);
    list.setColour (juce::ListBox::outlineColourId, Palette::buttonSlate);
    list.setOutlineThickness (1);
    addAndMakeVisible (list);

    autoScroll.setToggleState (true, juce::dontSendNotification);
    autoScroll.setColour (juce::ToggleButton::textColourId, lightGrey);
    autoScroll.setColour (juce::ToggleButton::tickColourId, Palette::tempoRise);
    // Set without a notification, so onClick does not run; the window's constructor calls
    // setAlwaysOnTop (true) itself, and the two starting values have to agree.
    alwaysOnTop.setToggleState (true, juce::dontSendNotification);
    alwaysOnTop.setColour (juce::ToggleButton::textColourId, lightGrey);
    alwaysOnTop.setColour (juce::ToggleButton::tickColourId, Palette::stemDrums);
    alwaysOnTop.onClick = [this]
    {
        // The window is looked up at the click because the content has no parent yet while it is
        // being constructed.
        if (auto* window = findParentComponentOfClass<juce::DocumentWindow>())
            window->setAlwaysOnTop (alwaysOnTop.getToggleState());
    };
    addAndMakeVisible (autoScroll);
    addAndMakeVisible (alwaysOnTop);
    // The window takes its first size from this one, and the change of size also runs resized(),
    // so the children must be set up by now.
    setSize (820, 560);
}

Content::~ContentComponent()
{
    // The list keeps a plain pointer to its model, which is this object, so it is cleared before
    // destruction goes on.
    list.setModel (nullptr);
}

// Gives the index of the first measure that holds the time, or -1 when there are none. The end is
// exclusive: with measures 0 to 2 and 2 to 4 seconds, 2.0 gives index 1. A time that no measure
// holds gives 0 before the first start and otherwise the last index, so 9.0 gives 1 here.
int Content::measureIndexAt (const std::vector<MeasureTempo>& m, double time)
{
    if (m.empty())
        return -1;
    // The start is widened by a millisecond, which catches a time that falls into a tiny rounding
    // gap between two measures. Where measures touch, the earlier one is tested first and still
    // wins.
    for (size_t i = 0; i < m.size(); ++i)
        if (m[i].start - 0.001 <= time && time < m[i].end)
            return (int) i;
    return time < m.front().start ? 0 : (int) m.size() - 1;
}

juce::String Content::formatPercent (double value)
{
    // Changes of up to 0.02 percent either way count as none. The colours and trendText() use the
    // same limit, so text and colour agree; change it in all of them together.
    if (std::abs (value) <= 0.02)
        return "0.00%";
    // A negative number brings its own minus sign, so just the plus is added: 1.5 gives "+1.50%"
    // and -1.5 gives "-1.50%".
    return (value > 0.0 ? "+" : "") + juce::String (value, 2) + "%";
}

juce::String Content::formatTime (double seconds)
{
    // Times below zero are shown as zero. As an example, 65.25 seconds gives 1 minute and 5.25
    // seconds, padded to "1:05.25".
    const double t = juce::jmax (0.0, seconds);
    const int m = (int) std::floor (t) / 60;
    const double s = t - 60.0 * m;
    return juce::String (m) + ":" + (s < 10.0 ? "0" : "") + juce::String (s, 2);
}

juce::Colour Content::barColour (double change)
{
    return change > 0.02 ? Palette::tempoRise : change < -0.02 ? Palette::muteRed : Palette::tempoSteady;
}

juce::Colour Content::stepColour (double change)
{
    // Differs from barColour() in the steady case alone, which keeps the two tempo figures apart
    // when neither changes.
    return change > 0.02 ? Palette::tempoRise : change < -0.02 ? Palette::muteRed : Palette::stemDrums;
}

juce::Colour Content::typeColour (const juce::String& type)
{
    if (type == MeasureTempo::typeAnchor)
        return Palette::tempoRise;
    if (type == MeasureTempo::typeRelock)
        return Palette::tempoRelock;
    if (type == MeasureTempo::typeGap)
        return Palette::tempoGap;
    if (type == MeasureTempo::typeMiss)
        return Palette::tempoMiss;
    if (type == MeasureTempo::typeStatic)
        return grey;
    // A type that matches none of the names above also gets this colour.
    return Palette::stemDrums;
}

juce::String Content::trendText (double step)
{
    if (step > 0.02)
        return "INCREASING  +" + juce::String (step, 2) + "%";
    if (step < -0.02)
        return "DECREASING  " + juce::String (step, 2) + "%";
    return "STABLE  0.00%";
}

juce::String Content::titleText() const
{
    if (measures.empty())
        return "NO GRID LOADED";
    const auto& m =
        measures[(size_t) (highlightedRow >= 0 && highlightedRow < (int) measures.size() ? highlightedRow : 0)];
    return "MEASURE " + juce::String (m.bar) + "   [" + formatTime (m.start) + "]   (" + m.type + ")";
}

juce::String Content::baseLineText() const
{
    auto text = "Base: " + juce::String (baseBpm, 2) + " BPM";
    // A negative anchor time means that there is no anchor to show.
    if (anchorTime >= 0.0)
        text << "  |  Anchor 1: " << formatTime (anchorTime);
    return text;
}

void Content::setMeasures (const std::vector<MeasureTempo>& l, double base, double anchor, bool dyn, double time)
{
    // The caller may hand back this component's own vector, in which case there is nothing to
    // copy.
    if (&l != &measures)
        measures = l;
    baseBpm = base;
    anchorTime = anchor;
    dynamic = dyn;
    highlightedRow = measureIndexAt (time);
    // updateContent() asks getNumRows() for the new count, so the measures must be in place first.
    // The repaint is needed as well, since the values can change while the count stays the same.
    list.updateContent();
    list.repaint();
    if (autoScroll.getToggleState() && highlightedRow >= 0)
        list.scrollToEnsureRowIsOnscreen (highlightedRow);
    repaint();
}

bool Content::highlightTime (double time)
{
    const int i = measureIndexAt (time);
    // Playback can call this often; as long as the time stays in the same measure nothing is
    // repainted.
    if (i == highlightedRow)
        return false;
    highlightedRow = i;
    list.repaint();
    if (autoScroll.getToggleState() && i >= 0)
        list.scrollToEnsureRowIsOnscreen (i);
    // Covers the upper panel, which ends at y 140 at the latest. The column headings from y 150 do
    // not depend on the highlight, and the list has been repainted above.
    repaint (0, 0, getWidth(), 148);
    return true;
}

int Content::getNumRows()
{
    return (int) measures.size();
}

void Content::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (row >= 0 && row < (int) measures.size() && onMeasureClicked)
        onMeasureClicked (measures[(size_t) row].start);
}

void Content::paintListBoxItem (int row, juce::Graphics& g, int W, int h, bool)
{
    // JUCE may ask for rows past the last one to fill the visible area, so this check is needed
    // before the index is used.
    if (row < 0 || row >= (int) measures.size())
        return;
    const auto& m = measures[(size_t) row];
    // The lit row follows the time passed in and not the list's own selection, which is the
    // unnamed last argument.
    const bool lit = row == highlightedRow;
    g.setColour (lit ? Palette::debugRowLit : (row % 2 == 1 ? Palette::debugRowOdd : Palette::debugRowEven));
    g.fillRect (0, 0, W, h);
    if (lit)
    {
        g.setColour (Palette::stemDrums);
        g.fillRect (0, 0, 3, h);
    }
    g.setColour (Palette::sheen.withAlpha (0.05f));
    g.fillRect (0, h - 1, W, 1);

    g.setFont (font (11.5f, true));
    g.setColour (lit ? Palette::textWhite : lightGrey);
    g.drawText ("M" + juce::String (m.bar), 8, 0, 52, h, juce::Justification::centredLeft, true);
    g.setFont (font (11.0f));
    g.setColour (grey.brighter (0.25f));
    g.drawText (formatTime (m.start), 62, 0, 62, h, juce::Justification::centredLeft, true);

    const auto tc = typeColour (m.type);
    g.setColour (tc.withAlpha (0.16f));
    g.fillRoundedRectangle (126.0f, 4.0f, 54.0f, 18.0f, 3.0f);
    g.setColour (tc);
    g.setFont (font (9.5f, true));
    g.drawText (m.type, 126, 0, 54, h, juce::Justification::centred, true);

    // Two pairs of figures share a colour each: the bar's own tempo with its change, and the
    // dynamic tempo with its step.
    const auto bc = barColour (m.barChangePercent), sc = stepColour (m.stepChangePercent);
    g.setFont (font (11.5f, true));
    g.setColour (bc);
    g.drawText (juce::String (m.barBpm, 2), 188, 0, 68, h, juce::Justification::centredRight, true);
    g.setFont (font (10.5f));
    g.setColour (bc.withAlpha (0.9f));
    g.drawText (formatPercent (m.barChangePercent), 262, 0, 66, h, juce::Justification::centredRight, true);
    g.setFont (font (12.0f, true));
    g.setColour (sc);
    g.drawText (juce::String (m.dynamicBpm, 2), 336, 0, 74, h, juce::Justification::centredRight, true);
    g.setFont (font (10.5f, true));
    g.setColour (sc.withAlpha (0.95f));
    g.drawText (formatPercent (m.stepChangePercent), 416, 0, 66, h, juce::Justification::centredRight, true);

    juce::StringArray history;
    for (double v : m.bpmHistory)
        history.add (juce::String (v, 2));
    g.setFont (font (11.0f));
    g.setColour (lightGrey.withAlpha (0.85f));
    g.drawText (history.isEmpty() ? juce::String ("---") : history.joinIntoString ("  |  "), 494, 0,
                juce::jmax (40, W - 502), h, juce::Justification::centredLeft, true);
}

void Content::resized()
{
    const int w = getWidth(), h = getHeight();
    autoScroll.setBounds (w - 277, 20, 125, 22);
    alwaysOnTop.setBounds (w - 144, 20, 120, 22);
    // The list starts where the heading strip ends, 150 + 24 = 174, and leaves 10 pixels free at
    // the sides and below.
    list.setBounds (10, 174, juce::jmax (0, w - 20), juce::jmax (0, h - 184));
}

void Content::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (Palette::debugBody);
    const juce::Rectangle<float> panel (10.0f, 10.0f, (float) (w - 20), (float) juce::jmin (h - 20, 130));
    g.setColour (Palette::debugPanel);
    g.fillRoundedRectangle (panel, 6.0f);
    g.setColour (Palette::debugPanelEdge);
    g.drawRoundedRectangle (panel, 6.0f, 1.0f);

    g.setColour (Palette::textWhite);
    g.setFont (font (13.0f, true));
    g.drawText (titleText(), 24, 20, measures.empty() ? 300 : 340, 20, juce::Justification::centredLeft, true);
    g.setFont (font (11.0f));
    g.setColour (grey);
    g.drawText (baseLineText(), 284, 20, juce::jmax (0, juce::jmax (0, w - 48) - 500), 20,
                juce::Justification::centredLeft, true);

    if (! measures.empty())
    {
        const auto& m =
            measures[(size_t) (highlightedRow >= 0 && highlightedRow < (int) measures.size() ? highlightedRow : 0)];
        // Width of the left column, at most 310. With a width of 820 the right column starts at x
        // 334, and its heading gets min (772 - 310, 270) = 270.
        const int L = juce::jmin (juce::jmax (0, w - 48), 310);
        const auto sc = stepColour (m.stepChangePercent), bc = barColour (m.barChangePercent);
        g.setFont (font (10.0f));
        g.setColour (grey);
        // Only the heading depends on the dynamic setting; the figure below it is dynamicBpm in
        // both cases.
        g.drawText (dynamic ? "DYNAMIC BPM (ROLLING 3-BAR)" : "STATIC BPM (DYNAMIC OFF)", 24, 48, L, 14,
                    juce::Justification::centredLeft, true);
        g.setColour (sc);
        g.setFont (font (28.0f, true));
        g.drawText (juce::String (m.dynamicBpm, 2), 24, 62, 130, 36, juce::Justification::centredLeft, true);
        g.setFont (font (12.0f, true));
        g.drawText (trendText (m.stepChangePercent), 156, 70, 175, 22, juce::Justification::centredLeft, true);

        g.setFont (font (10.0f));
        g.setColour (grey);
        g.drawText ("THIS MEASURE BPM (ACTUAL)", L + 24, 48, juce::jmin (juce::jmax (0, w - 48) - L, 270), 14,
                    juce::Justification::centredLeft, true);
        g.setColour (bc);
        g.setFont (font (22.0f, true));
        g.drawText (juce::String (m.barBpm, 2), L + 24, 64, 105, 32, juce::Justification::centredLeft, true);
        g.setFont (font (11.5f, true));
        g.drawText (formatPercent (m.barChangePercent), L + 132, 70, 90, 20, juce::Justification::centredLeft, true);

        g.setFont (font (10.5f, true));
        g.setColour (grey.brighter (0.2f));
        g.drawText ("LAST 3 HISTORY:", 24, 108, 115, 22, juce::Justification::centredLeft, true);
        for (size_t i = 0; i < m.bpmHistory.size(); ++i)
        {
            // The last entry of the history is treated as the newest and stands out by its colours
            // and bold text.
            const bool latest = i + 1 == m.bpmHistory.size();
            // The chips are 118 wide and 126 apart, which leaves gaps of 8: three of them start at
            // 144, 270 and 396.
            const juce::Rectangle<float> chip (144.0f + 126.0f * (float) i, 109.0f, 118.0f, 20.0f);
            g.setColour (latest ? Palette::debugChipLatest : Palette::debugChip);
            g.fillRoundedRectangle (chip, 4.0f);
            g.setColour (latest ? Palette::tempoRise : Palette::debugChipEdge);
            g.drawRoundedRectangle (chip, 4.0f, 1.0f);
            g.setColour (latest ? Palette::textWhite : lightGrey);
            g.setFont (font (10.5f, latest));
            g.drawText ("H" + juce::String ((int) i + 1) + ": " + juce::String (m.bpmHistory[i], 2) + " BPM", chip,
                        juce::Justification::centred, true);
        }
    }

    g.setColour (Palette::debugStrip);
    g.fillRect (10, 150, w - 20, 24);
    g.setColour (grey.brighter (0.15f));
    g.setFont (font (10.0f, true));
    const auto label = [&g] (const char* text, int x, int width, juce::Justification j)
    { g.drawText (text, x, 150, width, 24, j, true); };
    // Each heading stands 10 pixels to the right of its column in paintListBoxItem(), because the
    // list itself starts at x 10: the bar number is drawn at 8 and its heading at 18. The fixed
    // widths are the same in both places, so a column that moves has to be changed in both.
    label ("BAR", 18, 52, juce::Justification::centredLeft);
    label ("TIME", 72, 62, juce::Justification::centredLeft);
    label ("TYPE", 136, 54, juce::Justification::centred);
    label ("BAR BPM", 198, 68, juce::Justification::centredRight);
    label ("D% BAR", 272, 66, juce::Justification::centredRight);
    label ("DYN BPM", 346, 74, juce::Justification::centredRight);
    label ("D% STEP", 426, 66, juce::Justification::centredRight);
    label ("LAST 3 HISTORY (BPM)", 504, juce::jmax (60, w - 522), juce::Justification::centredLeft);
}

// The last base argument keeps the window off the desktop during construction; the owner decides
// when it appears.
DynamicBpmDebugWindow::DynamicBpmDebugWindow (std::function<void()> close, std::function<void (double)> clicked)
    : juce::DocumentWindow ("ZORVEL - Dynamic BPM Debugger", Palette::debugBody, juce::DocumentWindow::allButtons,
                            false)
    , onClose (std::move (close))
{
    auto* content = new ContentComponent();
    content->onMeasureClicked = std::move (clicked);
    setUsingNativeTitleBar (true);
    setResizable (true, true);
    setResizeLimits (680, 400, 1400, 1000);
    // The window takes ownership of the content here and deletes it later, so the plain new above
    // needs no delete. The second argument fits the window to the content's size.
    setContentOwned (content, true);
    centreWithSize (820, 560);
    setAlwaysOnTop (true);
}

DynamicBpmDebugWindow::~DynamicBpmDebugWindow() = default;

void DynamicBpmDebugWindow::closeButtonPressed()
{
    // Closing hides the window and keeps its content, so the same object can be shown again. What
    // happens beyond that is left to onClose.
    setVisible (false);
    if (onClose)
        onClose();
}

DynamicBpmDebugWindow::ContentComponent* DynamicBpmDebugWindow::getContent() const
{
    // Gives null when the window has no content of this type, which is why the callers test the
    // result.
    return dynamic_cast<ContentComponent*> (getContentComponent());
}

void DynamicBpmDebugWindow::setMeasures (const std::vector<MeasureTempo>& l, double base, double anchor, bool dyn,
                                         double time)
{
    // Unlike highlightTime(), this also works while the window is hidden, so the measures are up
    // to date when it is shown.
    if (auto* c = getContent())
        c->setMeasures (l, base, anchor, dyn, time);
}

void DynamicBpmDebugWindow::highlightTime (double time)
{
    // While hidden, the highlight is not moved; it stays where it was until the next call that
    // finds the window visible or brings new measures.
    if (! isVisible())
        return;
    if (auto* c = getContent())
        c->highlightTime (time);
}
