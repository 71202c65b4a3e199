// The framework's windows that the program opens (message boxes, their text boxes, the file
// chooser), drawn in the program's colours and with its controls.
#include "DrawingRecipes.h"
#include "Palette.h"
#include "ZorvelFonts.h"
#include "ZorvelLookAndFeel.h"

namespace
{
// The largest side of the icon in a message box; alertIconArea shrinks it for small boxes.
constexpr float alertIconSize = 30.0f;

const juce::Colour dialogOutline = juce::Colours::white.withAlpha (0.08f);
const juce::Colour dialogTitleBand = juce::Colours::white.withAlpha (0.025f);
const juce::Colour fieldBody{ 0xff07090d };
const juce::Colour fieldOutline = Palette::screenLight;
const juce::Colour dialogButtonBase = juce::Colours::black.withAlpha (0.4f);
}

// Runs from the constructor. The scheme has to be set first: setting it reassigns the framework's
// standard colour ids, which would overwrite the single colours set below.
void ZorvelLookAndFeel::setDialogColours()
{
    // The framework's scheme in the palette: every control that no family member draws (the
    // file chooser's lists, path box and scroll bars among them) takes these.
    setColourScheme ({ Palette::background,                 // window background
                       fieldBody,                           // widget background
                       Palette::background,                 // menu background
                       fieldOutline,                        // outline
                       Palette::text,                       // default text
                       Palette::accent,                     // default fill
                       juce::Colours::white,                // highlighted text
                       Palette::accent.withAlpha (0.35f),   // highlighted fill
                       Palette::text });                    // menu text

    setColour (juce::ResizableWindow::backgroundColourId, Palette::background);
    setColour (juce::DocumentWindow::textColourId, Palette::textBright);

    setColour (juce::AlertWindow::backgroundColourId, Palette::background);
    setColour (juce::AlertWindow::textColourId, Palette::textBright);
    // drawAlertBox uses this id for the 2 px strip along the top edge; the thin frame around the
    // box takes dialogOutline instead.
    setColour (juce::AlertWindow::outlineColourId, Palette::accent);

    setColour (juce::TextEditor::backgroundColourId, Palette::screenTop);
    setColour (juce::TextEditor::textColourId, Palette::textBright);
    setColour (juce::TextEditor::highlightColourId, Palette::accent.withAlpha (0.35f));
    setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    // drawTextEditorOutline reads this id and the focused one from the editor, so a colour set on
    // a single text box overrides them.
    setColour (juce::TextEditor::outlineColourId, fieldOutline);
    setColour (juce::TextEditor::focusedOutlineColourId, Palette::accent);
    setColour (juce::CaretComponent::caretColourId, Palette::accentBright);

    setColour (juce::FileChooserDialogBox::titleTextColourId, Palette::textBright);
    setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, Palette::accent.withAlpha (0.35f));
    setColour (juce::DirectoryContentsDisplayComponent::textColourId, Palette::text);
    setColour (juce::DirectoryContentsDisplayComponent::highlightedTextColourId, juce::Colours::white);
    setColour (juce::FileBrowserComponent::currentPathBoxBackgroundColourId, fieldBody);
    setColour (juce::FileBrowserComponent::currentPathBoxTextColourId, Palette::textBright);
    setColour (juce::FileBrowserComponent::currentPathBoxArrowColourId, Palette::text);
    setColour (juce::FileBrowserComponent::filenameBoxBackgroundColourId, Palette::screenTop);
    setColour (juce::FileBrowserComponent::filenameBoxTextColourId, Palette::textBright);
    setColour (juce::ListBox::backgroundColourId, Palette::screenTop);
    setColour (juce::ListBox::outlineColourId, fieldOutline);
    setColour (juce::ScrollBar::thumbColourId, Palette::accentBright.withAlpha (0.6f));
    setColour (juce::Label::textColourId, Palette::text);
}

// Walks from the component itself up through its parents. The answer depends on the parent chain
// at the time of the call, so a control that has not yet been added to its dialog counts as
// outside.
bool ZorvelLookAndFeel::isInsideDialog (const juce::Component& c)
{
    // The file browser is tested as well as its dialog box, so a browser placed in some other
    // window also gets the dialog drawing.
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (dynamic_cast<const juce::AlertWindow*> (p) != nullptr
            || dynamic_cast<const juce::FileChooserDialogBox*> (p) != nullptr
            || dynamic_cast<const juce::FileBrowserComponent*> (p) != nullptr)
            return true;
    return false;
}

juce::Rectangle<float> ZorvelLookAndFeel::alertIconArea (juce::Rectangle<int> boxBounds)
{
    // The framework lays the text out 80 px right of the box's left edge when there is an
    // icon; the icon sits centred in that column, level with the title.
    const auto box = boxBounds.toFloat();
    // A box narrower than 80 px gives its whole width as the column.
    const float column = juce::jmin (80.0f, box.getWidth());
    // Leaves 20 px of the column and 30 px of the height free. A 400 x 200 box at the origin gets
    // the full 30 px at x = 25 + 4 = 29, y = 26; a box 40 px wide gets an icon of 20 px at x = 14.
    const float size = juce::jmin (alertIconSize, column - 20.0f, box.getHeight() - 30.0f);
    // Reached when the box is at most 20 px wide or 30 px high; drawAlertBox takes the empty
    // rectangle as no icon.
    if (size <= 0.0f)
        return {};
    return { box.getX() + (column - size) / 2.0f + 4.0f, box.getY() + 26.0f, size, size };
}

// Paints from back to front: background, title band, frame, top strip, icon, text. The text area
// passed in is not used; the text rectangle is computed from the window's bounds instead.
void ZorvelLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&,
                                      juce::TextLayout& textLayout)
{
    const auto bounds = alert.getLocalBounds();
    const auto r = bounds.toFloat();

    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRect (r);

    // Title band and outline as the overlays' cards draw them, with a teal line on top.
    g.setColour (dialogTitleBand);
    // The band is 60 px high, or the whole box if that is lower.
    g.fillRect (r.withHeight (juce::jmin (r.getHeight(), 60.0f)));
    g.setColour (dialogOutline);
    g.drawRect (r, 1.0f);
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    // Comes after the frame so that it covers the frame's top edge.
    g.fillRect (r.withHeight (2.0f));

    int iconSpace = 0;
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        // Set before the icon is measured, so the text keeps its indent even when the box is too
        // small to show the icon.
        iconSpace = 80;
        const auto icon = alertIconArea (bounds);
        if (! icon.isEmpty())
        {
            // A warning is a yellow triangle with "!". The other types share a circle in the
            // accent colour, with "i" for information and "?" for the rest.
            const bool warning = alert.getAlertType() == juce::MessageBoxIconType::WarningIcon;
            const auto colour = warning ? Palette::rerunYellow : Palette::accent;
            juce::Path shape;
            if (warning)
                shape.addTriangle (icon.getCentreX(), icon.getY(), icon.getRight(), icon.getBottom(), icon.getX(),
                                   icon.getBottom());
            else
                shape.addEllipse (icon);
            // The faint fill goes first, so the full-strength outline lies on top of it.
            g.setColour (colour.withAlpha (0.15f));
            g.fillPath (shape);
            g.setColour (colour);
            g.strokePath (shape, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved));

            const auto glyph =
                warning ? juce::String ("!") : (alert.getAlertType() == juce::MessageBoxIconType::InfoIcon ? "i" : "?");
            // The letter scales with the icon: 18 px high in a 30 px icon.
            g.setFont (ZorvelFonts::sans (icon.getHeight() * 0.6f, true));
            // In the triangle the top 22 % is cut from the text area (6.6 of 30 px), which moves
            // the "!" about 3 px down to where the shape is wider.
            g.drawText (glyph, icon.withTrimmedTop (warning ? icon.getHeight() * 0.22f : 0.0f),
                        juce::Justification::centred, false);
        }
    }

    // With an icon, a 400 x 200 box gives x = 90, width 300 and height 200 - 30 - 20 = 150. The
    // lower limits keep a tiny window from producing negative sizes.
    const juce::Rectangle<float> text (
        (float) (bounds.getX() + iconSpace + 10), 30.0f,
        juce::jmax (0.0f, (float) (bounds.getWidth() - iconSpace - 20)),
        juce::jmax (0.0f, (float) (bounds.getHeight() - getAlertWindowButtonHeight() - 20)));
    textLayout.draw (g, text);
}

int ZorvelLookAndFeel::getAlertWindowButtonHeight()
{
    // Also enters the height of the text rectangle in drawAlertBox, so changing it alters the room
    // for the message.
    return 30;
}

juce::Font ZorvelLookAndFeel::getAlertWindowTitleFont()
{
    // The framework lays out the message box with this font and the message font, so their sizes
    // also influence the size of the box.
    return ZorvelFonts::sans (15.0f, true);
}

juce::Font ZorvelLookAndFeel::getAlertWindowMessageFont()
{
    return ZorvelFonts::sans (13.5f);
}

juce::Font ZorvelLookAndFeel::getAlertWindowFont()
{
    return ZorvelFonts::sans (12.5f);
}

void ZorvelLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                              bool highlighted, bool down)
{
    // The base class is named explicitly; a plain call would come back to this override without
    // end.
    if (! isInsideDialog (button))
        return LookAndFeel_V4::drawButtonBackground (g, button, colour, highlighted, down);
    // A colour set on the button itself is kept. Otherwise the colour passed in, which comes from
    // the general scheme, is replaced by the dark dialog base.
    const auto base = button.isColourSpecified (juce::TextButton::buttonColourId) ? colour : dialogButtonBase;
    dialogButtons.drawButtonBackground (g, button, base, highlighted, down);
}

void ZorvelLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    if (! isInsideDialog (button))
        return LookAndFeel_V4::drawButtonText (g, button, highlighted, down);
    // Font, text and background of a dialog button come from the same object, so they change
    // together.
    dialogButtons.drawButtonText (g, button, highlighted, down);
}

juce::Font ZorvelLookAndFeel::getTextButtonFont (juce::TextButton& button, int height)
{
    if (! isInsideDialog (button))
        return LookAndFeel_V4::getTextButtonFont (button, height);
    return dialogButtons.getTextButtonFont (button, height);
}

void ZorvelLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (! isInsideDialog (editor))
        return LookAndFeel_V4::fillTextEditorBackground (g, width, height, editor);
    // Takes no colour from the editor: a background colour set on a dialog's text box does not
    // reach this call.
    fillScreenBox (g, { 0.0f, 0.0f, (float) width, (float) height });
}

void ZorvelLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (! isInsideDialog (editor))
        return LookAndFeel_V4::drawTextEditorOutline (g, width, height, editor);
    // A disabled text box in a dialog gets no outline at all.
    if (! editor.isEnabled())
        return;
    // Passing true also counts focus held by a child of the editor. A read-only box keeps the
    // thin, plain outline even with focus, since nothing can be typed there.
    const bool focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly();
    g.setColour (focused ? editor.findColour (juce::TextEditor::focusedOutlineColourId)
                         : editor.findColour (juce::TextEditor::outlineColourId));
    // The outline grows inwards from the editor's edge, so the thicker focused one needs no extra
    // room.
    g.drawRect (0, 0, width, height, focused ? 2 : 1);
}
