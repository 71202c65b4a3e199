#pragma once

#include "editor/overlays/BlurredModalOverlayBase.h"
#include "lookandfeel/StartFaderHorizontalLF.h"
#include "editor/services/DialogService.h"
#include "library/SettingsFile.h"

// The settings page: three tabs of program-wide settings, a connection test, the cache
// cleaner and "Reset Defaults". It changes nothing in the editor itself: each change goes
// out through a callback, and every change of a stored value saves the settings file.
class SettingsOverlay : public BlurredModalOverlayBase
{
public:
    using ConnectionTester = std::function<bool (const juce::String& address)>;

    SettingsOverlay (DialogService& dialogs, bool isStandalone);
    ~SettingsOverlay() override;

    // Where the settings live (default: the application-data settings file).
    void setSettingsFile (const juce::File& file) { settingsFile = file; }
    const juce::File& getSettingsFile() const noexcept { return settingsFile; }

    // The folders below which "Clear Temp Cache" looks (default: the private temp root).
    void setCacheRoots (const juce::Array<juce::File>& roots) { cacheRoots = roots; }

    // Runs on a worker thread; the default is the real connection test.
    void setConnectionTester (ConnectionTester tester) { connectionTester = std::move (tester); }

    // The controls' values as the settings file stores them.
    SettingsValues getValues() const;

    // Reads the file and sets each stored key's control, firing its callback (no save).
    void loadSettings();
    void applyStored (const StoredSettings& stored);

    bool saveSettings();
    void restoreDefaults();
    void testConnection();
    void setServerStatus (bool reachable);
    void clearTempCache();
    void showTabPage();
    void selectTab (int tab);
    int getActiveTab() const noexcept { return activeTab; }

    // Empties the three status texts (the editor does this when it opens the page).
    void clearStatusTexts();
    void setAudioEnvironmentText (const juce::String& text);

    std::function<juce::String()> getServerUrl;
    std::function<void (bool)> onSparklesChanged;
    std::function<void (bool)> onStarfieldChanged;
    std::function<void (bool)> onTooltipsChanged;
    std::function<void (float)> onMetronomeLevelChanged;
    std::function<void (bool)> onGridModeChanged;
    std::function<void (int)> onExportBitDepthChanged;
    std::function<void (int, int)> onWindowSizeChanged;
    std::function<void()> onOpenAudioSettings;

    // The controls, for the editor's wiring and for tests.
    juce::TextButton tabButtons[3]{ juce::TextButton ("AI ENGINE"), juce::TextButton ("GRID & AUDIO"),
                                    juce::TextButton ("UI & VISUALS") };
    juce::TextButton resetDefaultsButton{ "Reset Defaults" };
    juce::Label resetStatus{ "ResetStatus" };
    juce::Label executionMode{ "ExecutionMode", "Serverless GPU" };
    juce::ComboBox qualityBox;
    juce::TextButton testConnectionButton{ "Test Connection" };
    juce::Label connectionStatus{ "Status" };
    juce::TextButton clearCacheButton{ "Clear Temp Cache" };
    juce::Label cacheStatus{ "CacheStatus" };
    juce::ComboBox gridBox, exportBox;
    juce::Slider metronomeSlider;
    juce::Label audioEnvironment{ "AudioEnv", "Host Audio Engine" };
    juce::TextButton audioSettingsButton{ "Audio / MIDI Device Settings..." };
    juce::ToggleButton sparklesBox{ "Diamond Camo Title Sparkles" };
    juce::ToggleButton starfieldBox{ "Cosmic Starfield Background Animation" };
    juce::ToggleButton tooltipsBox{ "Show Interactive Tooltips" };
    juce::ComboBox windowBox;

    void paintContent (juce::Graphics&, juce::Rectangle<int> card) override;
    void layoutContent (juce::Rectangle<int> card) override;

private:
    void setStatus (juce::Label&, const juce::String& text, juce::Colour textColour);
    void gridChanged();
    void exportChanged();
    void windowChanged();

    DialogService& dialogs;
    const bool standalone;
    int activeTab = 0;
    SiliconeTabLF& tabLook = LookAndFeelHolder::shared<SiliconeTabLF>();   // the tab and action buttons
    StartFaderHorizontalLF& faderLook = LookAndFeelHolder::shared<StartFaderHorizontalLF>();   // the metronome level
    juce::File settingsFile;
    juce::Array<juce::File> cacheRoots;
    ConnectionTester connectionTester;
};
