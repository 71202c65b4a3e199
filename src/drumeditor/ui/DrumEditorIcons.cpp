/*
 * Builds the editor's icons by writing small SVG texts and letting JUCE parse them into drawables.
 * Line icons pass through strokes, which turns path data into styled path elements, and then
 * through fromSvg, which puts the document around them. The magnet brings its own filled shapes
 * and goes straight to fromSvg. The caller owns each returned drawable.
 */
#include "drumeditor/ui/DrumEditorIcons.h"
#include "lookandfeel/ZorvelFonts.h"
#include "lookandfeel/Palette.h"

namespace DrumEditorIcons
{
namespace
{
    std::unique_ptr<juce::Drawable> fromSvg (const juce::String& body)
    {
        const auto text = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" width=\"24\" height=\"24\">"
            + body + "</svg>";
        // The fallback covers only text that does not parse as XML and gives an empty path, which
        // draws nothing. The result of createFromSVG is passed on as it is.
        if (auto xml = juce::parseXML (text))
            return juce::Drawable::createFromSVG (*xml);
        return std::make_unique<juce::DrawablePath>();
    }

    juce::String hex (juce::Colour c)
    {
        // Passing false leaves the alpha out, so the text has six digits: white becomes #FFFFFF,
        // and a translucent colour would be stroked opaque.
        return "#" + c.toDisplayString (false);
    }

    std::unique_ptr<juce::Drawable> strokes (std::initializer_list<const char*> paths, juce::Colour stroke)
    {
        juce::String body;
        // Every path gets the same stroke. The explicit fill of none matters because SVG fills
        // shapes black by default, which would close up the open arrow heads.
        for (auto* p : paths)
            body << "<path d=\"" << p << "\" fill=\"none\" stroke=\"" << hex (stroke)
                 << "\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
        return fromSvg (body);
    }
}

std::unique_ptr<juce::Drawable> download (juce::Colour s)
{
    return strokes ({ "M12 17V3", "M6 11L12 17L18 11", "M19 21H5" }, s);
}
std::unique_ptr<juce::Drawable> exportArrow (juce::Colour s)
{
    return strokes ({ "M3 5V19", "M21 12H7", "M15 18L21 12L15 6" }, s);
}
std::unique_ptr<juce::Drawable> arrowLeft()
{
    return strokes ({ "M6 8L2 12L6 16", "M2 12H22" }, Palette::textWhite);
}
std::unique_ptr<juce::Drawable> arrowRight()
{
    return strokes ({ "M18 8L22 12L18 16", "M2 12H22" }, Palette::textWhite);
}
std::unique_ptr<juce::Drawable> undoArrow (juce::Colour s)
{
    return strokes ({ "M9 14L4 9L9 4", "M4 9H15A5 5 0 0 1 15 19H11" }, s);
}
std::unique_ptr<juce::Drawable> redoArrow (juce::Colour s)
{
    return strokes ({ "M15 14L20 9L15 4", "M20 9H9A5 5 0 0 0 9 19H13" }, s);
}

std::unique_ptr<juce::Drawable> magnet()
{
    return fromSvg ("<path d=\"M5 4H9V12A3 3 0 0 0 15 12V4H19V12A7 7 0 0 1 5 12Z\" fill=\"#5A6270\" stroke=\"#5A6270\""
                    " stroke-width=\"1\" stroke-linejoin=\"round\"/>"
                    "<rect x=\"5\" y=\"3\" width=\"4\" height=\"3\" fill=\"#9AA0A6\"/>"
                    "<rect x=\"15\" y=\"3\" width=\"4\" height=\"3\" fill=\"#9AA0A6\"/>");
}

juce::Font font (float height, bool bold)
{
    return ZorvelFonts::sans (height, bold);
}
}
