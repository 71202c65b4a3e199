/*
 * Unites a page's non-empty rectangles; add them all before local, which subtracts the union's
 * corner.
 */
#include "editor/pages/PageGeometry.h"

void PageGeometry::add (juce::Rectangle<int> r)
{
    if (r.isEmpty())
        return;
    area = area.isEmpty() ? r : area.getUnion (r);
}

juce::Rectangle<int> PageGeometry::local (juce::Rectangle<int> r) const
{
    if (r.isEmpty())
        return {};
    return r - area.getPosition();
}
