#include "editor/EditorIcons.h"

namespace EditorIcons
{
const char* wordmarkSvg()
{
    // Six letters of 22 units (the L 20) on a pitch of 28.6 units, 22 units tall.
    return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 165 26" width="165" height="26">
<defs>
<linearGradient id="silver" gradientUnits="userSpaceOnUse" x1="0" y1="2" x2="0" y2="24">
<stop offset="0" stop-color="#FFFFFF"/>
<stop offset="0.45" stop-color="#CDD2D9"/>
<stop offset="0.55" stop-color="#8C939D"/>
<stop offset="1" stop-color="#E4E7EB"/>
</linearGradient>
</defs>
<g fill="url(#silver)" fill-rule="evenodd">
<path d="M0 2H22V6.5L6.6 19.5H22V24H0V19.5L15.4 6.5H0Z"/>
<path d="M33.6 2H45.6L50.6 7V19L45.6 24H33.6L28.6 19V7ZM35.6 6.5H43.6L46.1 9V17L43.6 19.5H35.6L33.1 17V9Z"/>
<path d="M57.2 2H73.2L78.2 7V11L74.2 14.5L79.2 24H74.2L69.7 15.5H61.7V24H57.2ZM61.7 6.5H71.7L73.7 8.5V9.5L71.7 11.5H61.7Z"/>
<path d="M85.8 2H90.6L96.8 18.5L103 2H107.8L99.3 24H94.3Z"/>
<path d="M114.4 2H135.4V6.5H118.9V10.8H132.4V15.2H118.9V19.5H135.4V24H114.4Z"/>
<path d="M143 2H147.5V19.5H163V24H143Z"/>
</g>
</svg>)SVG";
}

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

std::unique_ptr<juce::Drawable> fromSvg (const juce::String& svgText, const juce::String& colourText,
                                         const juce::String& replacement)
{
    return fromSvg (svgText.replace (colourText, replacement, true));
}

juce::MouseCursor makeUnavailableCursor()
{
    juce::Image image (juce::Image::ARGB, 24, 24, true);
    if (auto icon = fromSvg (banSvg(), "currentColor", "#FF4C4C"))
    {
        juce::Graphics g (image);
        icon->drawWithin (g, { 0.0f, 0.0f, 24.0f, 24.0f }, juce::RectanglePlacement::centred, 1.0f);
    }
    return juce::MouseCursor (image, 12, 12);
}
}
