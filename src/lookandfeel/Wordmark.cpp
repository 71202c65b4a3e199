#include "Wordmark.h"
#include <ZorvelBinaryData.h>

juce::String Wordmark::svgText()
{
    return juce::String::fromUTF8 (ZorvelBinaryData::wordmark_svg, ZorvelBinaryData::wordmark_svgSize);
}

std::unique_ptr<juce::Drawable> Wordmark::parse (const juce::String& svg)
{
    const auto xml = juce::XmlDocument::parse (svg);
    if (xml == nullptr || ! xml->hasTagName ("svg"))
        return nullptr;
    auto drawable = juce::Drawable::createFromSVG (*xml);
    // The reader is lenient: a truncated document still gives a drawable, with nothing in it.
    if (drawable == nullptr || drawable->getDrawableBounds().isEmpty())
        return nullptr;
    return drawable;
}

std::unique_ptr<juce::Drawable> Wordmark::createDrawable()
{
    return parse (svgText());
}
