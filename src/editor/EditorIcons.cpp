/*
 * Supplies the editor's icons as SVG texts and turns such texts into JUCE drawables and a mouse
 * cursor. The texts are string literals, so the pointers stay valid for the whole run and nobody
 * frees them. Colours are changed in the text before it is parsed: the three-argument fromSvg
 * replaces the colour and hands the result to the one-argument form, which returns null if parsing
 * fails. The cursor takes this same path with the ban icon, so callers of either form have to
 * allow for null.
 */
#include "editor/EditorIcons.h"

namespace EditorIcons
{
const char* bellSvg()
{
    return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">
<path d="M6 16V11A6 6 0 0 1 18 11V16L20 18H4Z"/>
<path d="M10 21A2 2 0 0 0 14 21"/>
</svg>)SVG";
}

const char* trashSvg()
{
    return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24" fill="none" stroke="#FF4C4C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">
<path d="M4 7H20"/>
<path d="M9 7V4H15V7"/>
<path d="M6 7L7 20H17L18 7"/>
<path d="M10 11V17"/>
<path d="M14 11V17"/>
</svg>)SVG";
}

const char* banSvg()
{
    return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round">
<circle cx="12" cy="12" r="9"/>
<path d="M5.6 5.6L18.4 18.4"/>
</svg>)SVG";
}

const char* arrowLeftSvg()
{
    return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round">
<path d="M15 5L8 12L15 19"/>
</svg>)SVG";
}

// This is the left arrow mirrored about x = 12: 15 becomes 9 and 8 becomes 16. A change to one
// shape needs the same change in the other.
const char* arrowRightSvg()
{
    return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round">
<path d="M9 5L16 12L9 19"/>
</svg>)SVG";
}

const char* downloadSvg()
{
    return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24" fill="none" stroke="#9AA0A6" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">
<path d="M12 4V15"/>
<path d="M7 10L12 15L17 10"/>
<path d="M5 19H19"/>
</svg>)SVG";
}

const char* exportSvg()
{
    return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24" fill="none" stroke="#9AA0A6" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">
<path d="M12 15V4"/>
<path d="M7 9L12 4L17 9"/>
<path d="M5 14V19H19V14"/>
</svg>)SVG";
}

const char* undoSvg()
{
    return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24" fill="none" stroke="#9AA0A6" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">
<path d="M9 14L4 9L9 4"/>
<path d="M4 9H15A5 5 0 0 1 15 19H11"/>
</svg>)SVG";
}

// Mirrors the undo icon in the same way, 4 becoming 20. The arc's sweep flag also flips from 1 to
// 0, or the curve would bulge to the wrong side.
const char* redoSvg()
{
    return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24" fill="none" stroke="#9AA0A6" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">
<path d="M15 14L20 9L15 4"/>
<path d="M20 9H9A5 5 0 0 0 9 19H13"/>
</svg>)SVG";
}

std::unique_ptr<juce::Drawable> fromSvg (const juce::String& svgText)
{
    auto xml = juce::XmlDocument::parse (svgText);
    if (xml == nullptr)
        return {};
    return juce::Drawable::createFromSVG (*xml);
}

// The replacement works on the plain text and ignores case, so "#9aa0a6" also finds "#9AA0A6". A
// colour that does not occur leaves the icon as it was.
std::unique_ptr<juce::Drawable> fromSvg (const juce::String& svgText, const juce::String& colourText,
                                         const juce::String& replacement)
{
    return fromSvg (svgText.replace (colourText, replacement, true));
}

juce::MouseCursor makeUnavailableCursor()
{
    // The last argument clears the image to transparent. If the icon cannot be parsed, the cursor
    // is still made, but from this empty image.
    juce::Image image (juce::Image::ARGB, 24, 24, true);
    if (auto icon = fromSvg (banSvg(), "currentColor", "#FF4C4C"))
    {
        // The Graphics object lives only within this block, so drawing has ended before the image
        // is handed to the cursor.
        juce::Graphics g (image);
        icon->drawWithin (g, { 0.0f, 0.0f, 24.0f, 24.0f }, juce::RectanglePlacement::centred, 1.0f);
    }
    return juce::MouseCursor (image, 12, 12);
}
}
