/*
 * Maps pad captions to icons and icons to their compiled-in PNG data. A drawing caller asks image,
 * which goes to the active look-and-feel or, without one, decodes on the spot. Both decode and
 * resourceName read the one table in dataFor, so a new icon needs its entry there.
 */
#include "EmbeddedIcons.h"
#include "LookAndFeelHolder.h"
#include "ZorvelLookAndFeel.h"
#include <ZorvelBinaryData.h>

// The test is for a substring anywhere, so the order decides when several fit: "SNARE TOM" gives
// the snare, and "STOMP" gives the tom. The metronome and snap icons are not reachable from a
// caption.
EmbeddedIcon padIconFor (const juce::String& name)
{
    if (name.contains ("KICK"))
        return EmbeddedIcon::kick;
    if (name.contains ("SNARE"))
        return EmbeddedIcon::snare;
    if (name.contains ("C HAT"))
        return EmbeddedIcon::hihat;
    if (name.contains ("O HAT"))
        return EmbeddedIcon::openHat;
    if (name.contains ("TOM"))
        return EmbeddedIcon::tom;
    if (name.contains ("CLAP"))
        return EmbeddedIcon::clap;
    if (name.contains ("SHAKER"))
        return EmbeddedIcon::maracas;
    if (name.contains ("CRASH") || name.contains ("RIDE") || name.contains ("SPLASH"))
        return EmbeddedIcon::crash;
    return EmbeddedIcon::perc;
}

namespace
{
// Points into the compiled-in data and owns nothing.
struct IconData
{
    const char* data;
    int size;
    const char* name;
};

IconData dataFor (EmbeddedIcon icon)
{
    using namespace ZorvelBinaryData;
    // There is no default case, so a compiler can warn about an icon left out; a value outside the
    // list falls through to the null entry.
    switch (icon)
    {
        case EmbeddedIcon::clap: return { clap_png, clap_pngSize, "clap_png" };
        case EmbeddedIcon::crash: return { crash_png, crash_pngSize, "crash_png" };
        case EmbeddedIcon::metronome: return { metronome_png, metronome_pngSize, "metronome_png" };
        case EmbeddedIcon::hihat: return { hihat_png, hihat_pngSize, "hihat_png" };
        case EmbeddedIcon::kick: return { kick_png, kick_pngSize, "kick_png" };
        case EmbeddedIcon::maracas: return { maracas_png, maracas_pngSize, "maracas_png" };
        case EmbeddedIcon::openHat: return { open_hat_png, open_hat_pngSize, "open_hat_png" };
        case EmbeddedIcon::perc: return { perc_png, perc_pngSize, "perc_png" };
        case EmbeddedIcon::snap: return { snap_png, snap_pngSize, "snap_png" };
        case EmbeddedIcon::snare: return { snare_png, snare_pngSize, "snare_png" };
        case EmbeddedIcon::tom: return { tom_png, tom_pngSize, "tom_png" };
    }
    return { nullptr, 0, "" };
}
}

juce::Image EmbeddedIcons::image (EmbeddedIcon icon)
{
    if (auto* lookAndFeel = LookAndFeelHolder::active())
        return lookAndFeel->getIcon (icon);
    return decode (icon);
}

juce::Image EmbeddedIcons::decode (EmbeddedIcon icon)
{
    const auto d = dataFor (icon);
    // The null entry ends here as an invalid image, the same result as data that no image format
    // can read.
    if (d.data == nullptr || d.size <= 0)
        return {};
    return juce::ImageFileFormat::loadFrom (d.data, (size_t) d.size);
}

const char* EmbeddedIcons::resourceName (EmbeddedIcon icon)
{
    return dataFor (icon).name;
}
