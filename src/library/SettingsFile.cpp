/*
 * Moves the settings between a flat JSON file and plain value structs. load checks each key on its
 * own and yields optionals, apply lays these over a set of values, and toJson and save go the
 * other way from a complete set. No state is kept between calls, so a caller can compare two
 * SettingsValues to see whether anything changed. The functions at the end turn stored ids into
 * working values and accept any int, because load does not check ids against the known choices.
 */
#include "library/SettingsFile.h"
#include "core/OutsideFile.h"
#include "core/AtomicFile.h"
#include "core/AppFolders.h"
#include "library/LegacyFileMove.h"

bool SettingsValues::operator== (const SettingsValues& o) const
{
    return aiQuality == o.aiQuality && gridMode == o.gridMode && exportBitDepthId == o.exportBitDepthId
        && metronomeVolume == o.metronomeVolume && diamondSparkles == o.diamondSparkles
        && starfieldAnim == o.starfieldAnim && showTooltips == o.showTooltips && uiScaleId == o.uiScaleId;
}

namespace SettingsFile
{
namespace
{
    bool isNumber (const juce::var& v)
    {
        return v.isInt() || v.isInt64() || v.isDouble();
    }

    // The range is tested on the double before the cast, since converting an out-of-range or
    // non-finite double to int is undefined behaviour. A fraction is cut towards zero, so 2.9
    // gives 2, and a JSON true is refused rather than read as 1.
    std::optional<int> readInt (const juce::var& v)
    {
        if (! isNumber (v))
            return std::nullopt;
        const auto d = static_cast<double> (v);
        if (! std::isfinite (d) || d < (double) std::numeric_limits<int>::min()
            || d > (double) std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int> (d);
    }

    std::optional<bool> readBool (const juce::var& v)
    {
        if (! v.isBool())
            return std::nullopt;
        return static_cast<bool> (v);
    }
}

juce::File getSettingsFile (const juce::File& appDataFolder)
{
    return LegacyFileMove::locate (appDataFolder, fileName, legacyFileName);
}

juce::File getSettingsFile()
{
    return getSettingsFile (AppFolders::applicationData());
}

StoredSettings load (const juce::File& file)
{
    StoredSettings stored;
    if (! file.existsAsFile())
        return stored;

    juce::var parsed;
    const auto read = OutsideFile::readJson (file, OutsideFile::settingsMaxBytes, parsed);
    // The pointer is borrowed from parsed, which must stay alive for as long as object is used.
    auto* object = parsed.getDynamicObject();
    if (read.failed() || object == nullptr || parsed.isArray())
    {
        stored.readError =
            read.failed() ? read.getErrorMessage() : file.getFullPathName() + " does not hold a JSON object";
        juce::Logger::writeToLog ("Error: " + stored.readError + " (the settings keep their defaults)");
        return stored;
    }

    stored.fileRead = true;
    stored.gridMode = readInt (object->getProperty ("grid_mode"));
    stored.exportBitDepthId = readInt (object->getProperty ("export_bit_depth_id"));

    const auto volume = object->getProperty ("metronome_volume");
    // The finite test comes first because a NaN would pass through the clamp unchanged. A stored 5
    // becomes 3.0 and a stored -1 becomes 0.0.
    if (isNumber (volume) && std::isfinite (static_cast<double> (volume)))
        stored.metronomeVolume = juce::jlimit (0.0, 3.0, static_cast<double> (volume));

    stored.diamondSparkles = readBool (object->getProperty ("diamond_sparkles"));
    stored.starfieldAnim = readBool (object->getProperty ("starfield_anim"));
    stored.showTooltips = readBool (object->getProperty ("show_tooltips"));
    stored.uiScaleId = readInt (object->getProperty ("ui_scale_id"));
    return stored;
}

SettingsValues apply (const StoredSettings& stored, SettingsValues values)
{
    // Without a file even uiScaleId keeps the caller's value; the fallback to 1 further down
    // applies only after a successful read.
    if (! stored.fileRead)
        return values;

    // Always 1 after a read: load does not pick up `ai_quality`, although toJson writes it.
    values.aiQuality = 1;
    values.gridMode = stored.gridMode.value_or (values.gridMode);
    values.exportBitDepthId = stored.exportBitDepthId.value_or (values.exportBitDepthId);
    values.metronomeVolume = stored.metronomeVolume.value_or (values.metronomeVolume);
    values.diamondSparkles = stored.diamondSparkles.value_or (values.diamondSparkles);
    values.starfieldAnim = stored.starfieldAnim.value_or (values.starfieldAnim);
    values.showTooltips = stored.showTooltips.value_or (values.showTooltips);
    values.uiScaleId = stored.uiScaleId.value_or (1);
    return values;
}

juce::String toJson (const SettingsValues& values)
{
    auto* object = new juce::DynamicObject();
    // The var takes shared ownership of the new object, which is freed when root goes out of
    // scope.
    juce::var root (object);
    object->setProperty ("ai_quality", values.aiQuality);
    object->setProperty ("grid_mode", values.gridMode);
    object->setProperty ("export_bit_depth_id", values.exportBitDepthId);
    object->setProperty ("metronome_volume", values.metronomeVolume);
    object->setProperty ("diamond_sparkles", values.diamondSparkles);
    object->setProperty ("starfield_anim", values.starfieldAnim);
    object->setProperty ("show_tooltips", values.showTooltips);
    object->setProperty ("ui_scale_id", values.uiScaleId);
    return juce::JSON::toString (root, false, 15);
}

bool save (const juce::File& file, const SettingsValues& values)
{
    return AtomicFile::writeText (file, toJson (values));
}

bool isDynamicGrid (int gridModeId)
{
    return gridModeId == 1;
}

int bitsPerSampleForId (int exportBitDepthId)
{
    // Any id other than 1 and 3 gives 24, so an unknown stored id such as 0 or 7 still yields a
    // usable depth.
    return exportBitDepthId == 1 ? 16 : exportBitDepthId == 3 ? 32 : 24;
}

juce::Point<int> windowSizeForScaleId (int uiScaleId)
{
    // Ids 3 and 4 are 1.25 and 1.5 times the 1050 by 750 of id 2, to within half a pixel. Id 1 and
    // unknown ids share the default size.
    switch (uiScaleId)
    {
        case 2: return { 1050, 750 };
        case 3: return { 1312, 938 };
        case 4: return { 1575, 1125 };
        default: return { 1000, 650 };
    }
}
}
