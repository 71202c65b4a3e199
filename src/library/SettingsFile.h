#pragma once

#include <juce_graphics/juce_graphics.h>
#include <optional>

// The values the settings overlay's controls hold, with the defaults they start with.
struct SettingsValues
{
    int aiQuality = 1;          // 1 "Studio Master"
    int gridMode = 1;           // 1 dynamic, 2 static
    int exportBitDepthId = 2;   // 1 16-bit, 2 24-bit, 3 32-bit float
    double metronomeVolume = 1.7;
    bool diamondSparkles = true;
    bool starfieldAnim = true;
    bool showTooltips = true;
    int uiScaleId = 1;   // 1 compact .. 4 150 %

    bool operator== (const SettingsValues& other) const;
    bool operator!= (const SettingsValues& other) const { return ! operator== (other); }
};

// What a settings file holds, key by key. A key that is missing, or whose value has the
// wrong JSON type, is empty, so the control keeps its value and its callback is not called.
struct StoredSettings
{
    bool fileRead = false;    // the file existed and held a JSON object
    juce::String readError;   // the file existed but could not be read, and why
    std::optional<int> gridMode;
    std::optional<int> exportBitDepthId;
    std::optional<double> metronomeVolume;   // already clamped to 0..3
    std::optional<bool> diamondSparkles;
    std::optional<bool> starfieldAnim;
    std::optional<bool> showTooltips;
    std::optional<int> uiScaleId;
};

namespace SettingsFile
{
inline constexpr const char* fileName = "ZORVEL_Settings.json";
inline constexpr const char* legacyFileName = "Tessik_Settings.json";

// The settings file in the application-data folder, after moving a legacy file to the name.
juce::File getSettingsFile (const juce::File& appDataFolder);
juce::File getSettingsFile();   // in the user's application-data folder

// Reads the file without changing it: a missing, unreadable or malformed file gives an
// empty result (fileRead false), and the file stays as it is until the next save.
StoredSettings load (const juce::File& file);

// The control values after loading: the stored keys over the given values. The window
// size falls back to id 1 when the file was read but has no usable `ui_scale_id`.
SettingsValues apply (const StoredSettings& stored, SettingsValues values = {});

// The whole file text: all eight keys in their fixed order, multi-line JSON, CRLF.
juce::String toJson (const SettingsValues& values);

// Replaces the file through a temporary sibling; false (old file kept) on failure.
bool save (const juce::File& file, const SettingsValues& values);

// How stored ids reach the editor and the processor.
bool isDynamicGrid (int gridModeId);
int bitsPerSampleForId (int exportBitDepthId);
juce::Point<int> windowSizeForScaleId (int uiScaleId);
}
