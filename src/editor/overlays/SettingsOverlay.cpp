/*
 * Keeps the user's settings in the controls themselves, with three tabs sharing one card. A change
 * by the user goes from the control to its callback, if one is set, and then to saveSettings,
 * which writes the values of all controls together. Loading and restoring go the other way: they
 * set controls silently and call the callbacks by hand, so the owner must assign its callbacks
 * before loadSettings to hear the stored values. The connection test runs on its own thread and
 * reports back through MessagePoster. Tab switching only changes visibility and captions; controls
 * on hidden tabs keep their values and are still saved.
 */
#include "editor/overlays/SettingsOverlay.h"
#include "lookandfeel/Palette.h"
#include "core/MessagePoster.h"
#include "editor/overlays/OverlayPainting.h"
#include "editor/commands/TempCacheCleaner.h"
#include "cloud/ConnectionTest.h"
#include "cloud/PrivateTempFolders.h"

using OverlayPainting::colour;
using OverlayPainting::font;

namespace
{
void styleInfoLabel (juce::Label& l)
{
    l.setFont (font (12.5f));
    l.setColour (juce::Label::backgroundColourId, Palette::field);
    l.setColour (juce::Label::outlineColourId, Palette::sheen.withAlpha (0.08f));
    l.setColour (juce::Label::textColourId, Palette::textBright);
    l.setJustificationType (juce::Justification::centredLeft);
    // The order is top, left, bottom, right: 10 pixels of room at each side of the text.
    l.setBorderSize ({ 0, 10, 0, 10 });
}
}

// Controls get their items and starting values first and their handlers afterwards, so building
// the overlay neither writes the settings file nor calls a callback. The stored settings are not
// applied here; that is left to loadSettings.
SettingsOverlay::SettingsOverlay (DialogService& d, bool isStandalone)
    : BlurredModalOverlayBase ("SETTINGS", 560, 455)
    , dialogs (d)
    , standalone (isStandalone)
    , settingsFile (SettingsFile::getSettingsFile())
{
    // Without a root folder the list stays empty, and clearTempCache then passes on an empty list.
    if (auto root = PrivateTempFolders::root(); root != juce::File())
        cacheRoots.add (root);
    // Held as a function object so that testConnection can copy it into its thread and use it
    // without touching the overlay.
    connectionTester = [] (const juce::String& address) { return ConnectionTest::isReachable (address); };

    for (int i = 0; i < 3; ++i)
    {
        auto& b = tabButtons[i];
        b.setClickingTogglesState (true);
        // The shared group id makes the three tabs exclusive: switching one on switches the others
        // off.
        b.setRadioGroupId (901);
        b.setLookAndFeel (&tabLook);
        b.onClick = [this, i]
        {
            // The group also sends a click to the button it switches off. Without this test that
            // button would select its own tab again.
            if (tabButtons[i].getToggleState())
                selectTab (i);
        };
        addAndMakeVisible (b);
    }
    tabButtons[0].setToggleState (true, juce::dontSendNotification);

    for (auto* b : { &resetDefaultsButton, &testConnectionButton, &clearCacheButton, &audioSettingsButton })
        b->setLookAndFeel (&tabLook);
    // Added visible, like the status label beside it, because both belong to the card's foot and
    // stay on all three tabs. The other action buttons are added hidden further down.
    addAndMakeVisible (resetDefaultsButton);

    resetStatus.setFont (font (12.0f));
    resetStatus.setColour (juce::Label::textColourId, Palette::success);
    addAndMakeVisible (resetStatus);
    connectionStatus.setFont (font (12.0f));
    cacheStatus.setFont (font (12.0f));
    styleInfoLabel (executionMode);
    styleInfoLabel (audioEnvironment);

    // The ids, not the texts or positions, are what getValues stores and SettingsFile interprets.
    // Renumbering an item would change the meaning of files already saved.
    qualityBox.addItem ("Studio Master", 1);
    qualityBox.setSelectedId (1, juce::dontSendNotification);
    gridBox.addItem ("Dynamic", 1);
    gridBox.addItem ("Static", 2);
    gridBox.setSelectedId (1, juce::dontSendNotification);
    exportBox.addItem ("16-bit PCM WAV", 1);
    exportBox.addItem ("24-bit PCM WAV (Studio Standard)", 2);
    exportBox.addItem ("32-bit Float WAV", 3);
    exportBox.setSelectedId (2, juce::dontSendNotification);
    windowBox.addItem ("Compact (1000 x 650)", 1);
    windowBox.addItem ("100% (1050 x 750)", 2);
    windowBox.addItem ("125% (1312 x 938)", 3);
    windowBox.addItem ("150% (1575 x 1125)", 4);
    windowBox.setSelectedId (1, juce::dontSendNotification);

    metronomeSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    metronomeSlider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 78, 26);
    // From 0 to 3 in steps of 0.05. The slider snaps what it is given, so 1.72 becomes 1.70 and 5
    // becomes 3.
    metronomeSlider.setRange (0.0, 3.0, 0.05);
    metronomeSlider.setNumDecimalPlacesToDisplay (2);
    metronomeSlider.setColour (juce::Slider::thumbColourId, Palette::accentBright);
    metronomeSlider.setValue (1.7, juce::dontSendNotification);
    metronomeSlider.setLookAndFeel (&faderLook);

    for (auto* c : std::initializer_list<juce::Component*>{ &qualityBox, &gridBox, &exportBox, &windowBox, &sparklesBox,
                                                            &starfieldBox, &tooltipsBox })
        c->setLookAndFeel (&getModalLook());
    for (auto* t : { &sparklesBox, &starfieldBox, &tooltipsBox })
        t->setToggleState (true, juce::dontSendNotification);

    // Added as hidden children; showTabPage at the end of the constructor then shows those of the
    // first tab. A new control needs an entry here, in showTabPage and in layoutContent.
    for (auto* c : std::initializer_list<juce::Component*>{
             &executionMode, &qualityBox, &testConnectionButton, &connectionStatus, &clearCacheButton, &cacheStatus,
             &gridBox, &exportBox, &metronomeSlider, &audioEnvironment, &audioSettingsButton, &sparklesBox,
             &starfieldBox, &tooltipsBox, &windowBox })
        addChildComponent (c);

    qualityBox.onChange = [this] { saveSettings(); };
    gridBox.onChange = [this]
    {
        gridChanged();
        saveSettings();
    };
    exportBox.onChange = [this]
    {
        exportChanged();
        saveSettings();
    };
    windowBox.onChange = [this]
    {
        windowChanged();
        saveSettings();
    };
    metronomeSlider.onValueChange = [this]
    {
        if (onMetronomeLevelChanged)
            onMetronomeLevelChanged ((float) metronomeSlider.getValue());
        // Runs on each value change, so dragging the slider saves repeatedly and not just on
        // release.
        saveSettings();
    };
    // Takes the address of the callback member, not a copy, because the owner assigns it after
    // construction. A copy made here would stay empty; the pointer finds whatever is set at the
    // time of the click.
    const auto toggle = [this] (juce::ToggleButton& b, std::function<void (bool)>* callback)
    {
        b.onClick = [this, &b, callback]
        {
            if (*callback)
                (*callback) (b.getToggleState());
            saveSettings();
        };
    };
    toggle (sparklesBox, &onSparklesChanged);
    toggle (starfieldBox, &onStarfieldChanged);
    toggle (tooltipsBox, &onTooltipsChanged);

    audioSettingsButton.onClick = [this]
    {
        if (onOpenAudioSettings)
            onOpenAudioSettings();
    };
    testConnectionButton.onClick = [this] { testConnection(); };
    clearCacheButton.onClick = [this] { clearTempCache(); };
    resetDefaultsButton.onClick = [this]
    {
        MessageBoxRequest request;
        request.icon = MessageBoxRequest::Icon::warning;
        request.title = "Reset Settings?";
        request.message = "Are you sure you want to reset all settings to their default values?";
        request.buttons = { "Reset", "Cancel" };
        // The answer may arrive after the overlay is gone, so the handler holds a pointer that
        // turns null when the component is deleted.
        juce::Component::SafePointer<SettingsOverlay> safe (this);
        dialogs.show (request,
                      [safe] (int answer)
                      {
                          // Answer 0 stands for "Reset", the first entry in the button list. With
                          // another answer nothing changes.
                          if (auto* self = safe.getComponent(); self != nullptr && answer == 0)
                              self->restoreDefaults();
                      });
    };

    showTabPage();
}

// Detaches the looks from the controls before the members are destroyed. A control that is given a
// look in the constructor belongs in this list too.
SettingsOverlay::~SettingsOverlay()
{
    for (auto& b : tabButtons)
        b.setLookAndFeel (nullptr);
    for (auto* c : std::initializer_list<juce::Component*>{
             &resetDefaultsButton, &testConnectionButton, &clearCacheButton, &audioSettingsButton, &metronomeSlider,
             &qualityBox, &gridBox, &exportBox, &windowBox, &sparklesBox, &starfieldBox, &tooltipsBox })
        c->setLookAndFeel (nullptr);
}

// Reads the controls directly, with no second copy of the settings to keep in step. Hidden tabs
// count as well.
SettingsValues SettingsOverlay::getValues() const
{
    SettingsValues v;
    v.aiQuality = qualityBox.getSelectedId();
    v.gridMode = gridBox.getSelectedId();
    v.exportBitDepthId = exportBox.getSelectedId();
    v.metronomeVolume = metronomeSlider.getValue();
    v.diamondSparkles = sparklesBox.getToggleState();
    v.starfieldAnim = starfieldBox.getToggleState();
    v.showTooltips = tooltipsBox.getToggleState();
    v.uiScaleId = windowBox.getSelectedId();
    return v;
}

bool SettingsOverlay::saveSettings()
{
    // With no settings file there is nowhere to write, and the result is false. The handlers in
    // this class ignore the result, so the control keeps its new value either way.
    if (settingsFile == juce::File())
        return false;
    return SettingsFile::save (settingsFile, getValues());
}

// A read error is reported but does not end the method: applyStored still runs and leaves the
// controls alone when fileRead is false.
void SettingsOverlay::loadSettings()
{
    const auto stored = SettingsFile::load (settingsFile);
    if (stored.readError.isNotEmpty())
    {
        MessageBoxRequest request;
        request.icon = MessageBoxRequest::Icon::warning;
        request.title = "Settings Not Read";
        request.message = stored.readError
            + "\n\nThe settings keep their defaults; the file is left as it is until a setting is changed.";
        request.buttons = { "OK" };
        // The message needs no decision, so the answer is dropped.
        dialogs.show (request, [] (int) {});
    }
    applyStored (stored);
}

// Applies only what the file holds: an absent optional leaves its control untouched and its
// callback uncalled. Quality and window size are set whenever the file was read. Everything is set
// without notification, because the change handlers would write the file again while it is being
// loaded.
void SettingsOverlay::applyStored (const StoredSettings& s)
{
    if (! s.fileRead)
        return;
    const auto values = SettingsFile::apply (s, getValues());
    // The box has a single item, so its id is fixed whatever the file says.
    qualityBox.setSelectedId (1, juce::dontSendNotification);
    if (s.gridMode)
    {
        gridBox.setSelectedId (values.gridMode, juce::dontSendNotification);
        gridChanged();
    }
    if (s.exportBitDepthId)
    {
        exportBox.setSelectedId (values.exportBitDepthId, juce::dontSendNotification);
        exportChanged();
    }
    if (s.metronomeVolume)
    {
        metronomeSlider.setValue (values.metronomeVolume, juce::dontSendNotification);
        // Passes on the slider's value, not the stored one, so the listener gets the number after
        // snapping: a stored 1.72 arrives as 1.70.
        if (onMetronomeLevelChanged)
            onMetronomeLevelChanged ((float) metronomeSlider.getValue());
    }
    const auto setToggle =
        [] (juce::ToggleButton& b, const std::optional<bool>& v, std::function<void (bool)>& callback)
    {
        // An absent value differs from a stored false: absent leaves the box as it is, false
        // unticks it and tells the listener.
        if (! v)
            return;
        b.setToggleState (*v, juce::dontSendNotification);
        if (callback)
            callback (*v);
    };
    setToggle (sparklesBox, s.diamondSparkles, onSparklesChanged);
    setToggle (starfieldBox, s.starfieldAnim, onStarfieldChanged);
    setToggle (tooltipsBox, s.showTooltips, onTooltipsChanged);
    // A file without a usable window size goes back to the compact size.
    windowBox.setSelectedId (values.uiScaleId, juce::dontSendNotification);
    windowChanged();
}

// Tells the listener without saving, so both the user's change and applyStored can use it. The
// same holds for the export and window versions below.
void SettingsOverlay::gridChanged()
{
    if (onGridModeChanged)
        onGridModeChanged (SettingsFile::isDynamicGrid (gridBox.getSelectedId()));
}

void SettingsOverlay::exportChanged()
{
    if (onExportBitDepthChanged)
        onExportBitDepthChanged (SettingsFile::bitsPerSampleForId (exportBox.getSelectedId()));
}

void SettingsOverlay::windowChanged()
{
    if (onWindowSizeChanged)
    {
        const auto size = SettingsFile::windowSizeForScaleId (windowBox.getSelectedId());
        onWindowSizeChanged (size.x, size.y);
    }
}

// Sets each control silently and calls its callback by hand, so the file is written once at the
// end and not once per control.
void SettingsOverlay::restoreDefaults()
{
    const SettingsValues d;
    qualityBox.setSelectedId (d.aiQuality, juce::dontSendNotification);
    gridBox.setSelectedId (d.gridMode, juce::dontSendNotification);
    // The callbacks get written-out values here while the boxes take theirs from SettingsValues.
    // If a default changes there, the matching literal must change too: this one, the 24 bits, the
    // toggles and the 1000 x 650 window.
    if (onGridModeChanged)
        onGridModeChanged (true);
    exportBox.setSelectedId (d.exportBitDepthId, juce::dontSendNotification);
    if (onExportBitDepthChanged)
        onExportBitDepthChanged (24);
    metronomeSlider.setValue (d.metronomeVolume, juce::dontSendNotification);
    if (onMetronomeLevelChanged)
        onMetronomeLevelChanged ((float) d.metronomeVolume);
    sparklesBox.setToggleState (true, juce::dontSendNotification);
    if (onSparklesChanged)
        onSparklesChanged (true);
    starfieldBox.setToggleState (true, juce::dontSendNotification);
    if (onStarfieldChanged)
        onStarfieldChanged (true);
    tooltipsBox.setToggleState (true, juce::dontSendNotification);
    if (onTooltipsChanged)
        onTooltipsChanged (true);
    windowBox.setSelectedId (d.uiScaleId, juce::dontSendNotification);
    if (onWindowSizeChanged)
        onWindowSizeChanged (1000, 650);
    saveSettings();
    // Results of earlier tests and cache cleaning are wiped, leaving the reset message as the only
    // status.
    connectionStatus.setText ({}, juce::dontSendNotification);
    cacheStatus.setText ({}, juce::dontSendNotification);
    setStatus (resetStatus, "Defaults restored", Palette::success);
}

void SettingsOverlay::setStatus (juce::Label& label, const juce::String& text, juce::Colour textColour)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, textColour);
}

// Shows "Connecting..." at once and does the waiting on a separate thread, so the interface keeps
// responding. An empty address ends as unreachable without starting a thread.
void SettingsOverlay::testConnection()
{
    setStatus (connectionStatus, "Connecting...", Palette::textMuted);
    // An unset getServerUrl counts as an empty address, and trimming makes an address of spaces
    // empty too.
    const auto address = (getServerUrl ? getServerUrl() : juce::String()).trim();
    if (address.isEmpty())
    {
        setStatus (connectionStatus, "Unreachable", Palette::statusFailed);
        return;
    }

    juce::Component::SafePointer<SettingsOverlay> safe (this);
    // The thread works on copies of the tester and the address, so it does not read the overlay's
    // members while the overlay may be changing or closing.
    auto tester = connectionTester;
    juce::Thread::launch (
        [safe, address, tester]
        {
            const bool reachable = tester != nullptr && tester (address);
            // Labels must be changed on the message thread, so the result is handed over through
            // MessagePoster instead of being set here. An empty tester counts as unreachable.
            MessagePoster::postTo (safe, [reachable] (SettingsOverlay& self) { self.setServerStatus (reachable); });
        });
}

void SettingsOverlay::setServerStatus (bool reachable)
{
    if (reachable)
        setStatus (connectionStatus, "Online & Ready", Palette::success);
    else
        setStatus (connectionStatus, "Unreachable", Palette::statusFailed);
}

// Runs directly in the button's click, unlike the connection test, so the status text is set
// before the click handler returns.
void SettingsOverlay::clearTempCache()
{
    const auto result = TempCacheCleaner::clear (cacheRoots);
    setStatus (cacheStatus, result.statusText(), result.isFailure() ? Palette::statusFailed : Palette::success);
}

void SettingsOverlay::clearStatusTexts()
{
    for (auto* l : { &resetStatus, &connectionStatus, &cacheStatus })
        l->setText ({}, juce::dontSendNotification);
}

void SettingsOverlay::setAudioEnvironmentText (const juce::String& text)
{
    // A repeated call with the same text leaves the label alone, which suits a caller that
    // refreshes it regularly.
    if (audioEnvironment.getText() != text)
        audioEnvironment.setText (text, juce::dontSendNotification);
}

// Out-of-range numbers go to the nearest tab: -1 selects 0 and 7 selects 2. The index is stored
// before showTabPage, which reads it.
void SettingsOverlay::selectTab (int tab)
{
    activeTab = juce::jlimit (0, 2, tab);
    // Set without notification, so the tab buttons' click handlers do not call this method again.
    // The group still switches the other two off.
    tabButtons[activeTab].setToggleState (true, juce::dontSendNotification);
    showTabPage();
    // The captions are painted, not components, so changing visibility alone would not replace
    // them.
    repaint();
}

// Sets the visibility of all three groups each time, so the result does not depend on which tab
// was showing before.
void SettingsOverlay::showTabPage()
{
    const bool t0 = activeTab == 0, t1 = activeTab == 1, t2 = activeTab == 2;
    for (auto* c : std::initializer_list<juce::Component*>{ &executionMode, &qualityBox, &testConnectionButton,
                                                            &connectionStatus, &clearCacheButton, &cacheStatus })
        c->setVisible (t0);
    for (auto* c : std::initializer_list<juce::Component*>{ &gridBox, &exportBox, &metronomeSlider, &audioEnvironment })
        c->setVisible (t1);
    // This button needs both its tab and the standalone program; elsewhere it stays hidden and the
    // environment label takes the whole row.
    audioSettingsButton.setVisible (t1 && standalone);
    for (auto* c : std::initializer_list<juce::Component*>{ &sparklesBox, &starfieldBox, &tooltipsBox, &windowBox })
        c->setVisible (t2);
}

// Places the controls of all three tabs at once, visible or not, so a tab switch needs no new
// layout. Rows of different tabs share the same places, and showTabPage keeps them from
// overlapping.
void SettingsOverlay::layoutContent (juce::Rectangle<int> card)
{
    const int x = card.getX(), y = card.getY(), h = card.getHeight();
    const int W = juce::jmax (0, card.getWidth() - 44);
    const int l = x + 22;

    tabButtons[0].setBounds (l, y + 56, W / 3, 30);
    tabButtons[1].setBounds (l + W / 3, y + 56, W / 3, 30);
    // The last tab takes the rounding remainder: a width of 516 gives 172 each, while 500 gives
    // 166, 166 and 168.
    tabButtons[2].setBounds (l + 2 * (W / 3), y + 56, W - 2 * (W / 3), 30);

    executionMode.setBounds (l, y + 126, W, 28);
    testConnectionButton.setBounds (l, y + 192, 140, 28);
    // Starts 10 pixels after the button, which ends at x + 162, and runs to the right edge of the
    // content.
    connectionStatus.setBounds (x + 172, y + 197, juce::jmax (0, W - 150), 18);
    qualityBox.setBounds (l, y + 258, W, 28);
    clearCacheButton.setBounds (l, y + 324, 140, 28);
    cacheStatus.setBounds (x + 172, y + 329, juce::jmax (0, W - 150), 18);

    gridBox.setBounds (l, y + 126, W, 28);
    exportBox.setBounds (l, y + 192, W, 28);
    metronomeSlider.setBounds (l, y + 258, W, 30);
    if (standalone)
    {
        // The label gives up 245 pixels: 235 for the button and 10 for the gap. At a width of 516
        // it keeps 271.
        audioEnvironment.setBounds (l, y + 324, juce::jmax (0, W - 245), 28);
        audioSettingsButton.setBounds (l + W - 235, y + 324, 235, 28);
    }
    else
    {
        audioEnvironment.setBounds (l, y + 324, W, 28);
    }

    sparklesBox.setBounds (l, y + 128, W, 26);
    starfieldBox.setBounds (l, y + 162, W, 26);
    tooltipsBox.setBounds (l, y + 196, W, 26);
    windowBox.setBounds (l, y + 268, 220, 28);

    resetDefaultsButton.setBounds (l, y + h - 39, 130, 28);
    resetStatus.setBounds (x + 162, y + h - 35, 220, 20);
}

void SettingsOverlay::paintContent (juce::Graphics& g, juce::Rectangle<int> card)
{
    const int x = card.getX(), y = card.getY();
    // The outer index is the tab number, so the order must match tabButtons. Each number is the
    // distance from the card's top and lies 22 above the control it names: 104 for the row at 126,
    // 246 for the window box at 268. Moving a row in layoutContent means changing it here as well.
    static const std::vector<std::vector<std::pair<const char*, int>>> captions{
        { { "Execution Mode", 104 },
          { "Server Connection", 170 },
          { "Separation Quality", 236 },
          { "Storage Maintenance", 302 } },
        { { "Default Beat Grid Behavior", 104 },
          { "Default Export Audio Format", 170 },
          { "Metronome Output Level", 236 },
          { "Active Audio Environment", 302 } },
        { { "Interface & Visual Performance", 104 }, { "Window Scale", 246 } }
    };

    g.setFont (font (12.0f));
    g.setColour (Palette::textMuted);
    for (const auto& [text, dy] : captions[(size_t) activeTab])
        g.drawText (text, x + 22, y + dy, 300, 18, juce::Justification::centredLeft, true);

    g.setColour (Palette::sheen.withAlpha (0.05f));
    // The line runs 9 pixels above the reset button, which starts 39 from the card's bottom.
    g.drawLine ((float) x + 22.0f, (float) (y + card.getHeight() - 48), (float) (card.getRight() - 22),
                (float) (y + card.getHeight() - 48), 1.0f);
}
