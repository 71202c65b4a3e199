/*
 * Builds the window's top bar and turns presses on it into calls on the navigation and overlay
 * actions. The bar switches no pages itself: tab buttons keep their own toggle state and report
 * the chosen index. Button index is the shared key, linking captions, handlers and the layout's
 * rectangles, so their orders must agree. place() then sizes the bar from those rectangles and
 * moves the children into its own coordinates.
 */
#include "editor/pages/HeaderBar.h"
#include "editor/actions/NavigationActions.h"
#include "editor/actions/OverlayActions.h"
#include "editor/pages/PageGeometry.h"
#include "lookandfeel/DisplayFont.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include "lookandfeel/MenuBarButtonStyleLF.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/SiliconeToggleLF.h"
#include "lookandfeel/ZorvelFonts.h"

HeaderBar::HeaderBar (NavigationActions& nav, OverlayActions& pages, EditorClock& clock)
    : navigation (nav)
    , overlayActions (pages)
{
    setInterceptsMouseClicks (false, true);

    headerTitle.setText ("ZORVEL", juce::dontSendNotification);
    headerTitle.setFont (ZorvelFonts::sans (26.0f, true));
    headerTitle.setJustificationType (juce::Justification::centredLeft);
    headerTitle.setColour (juce::Label::textColourId, Palette::accentBright);
    // addChildComponent leaves a child hidden, so the titles, tabs and sub-tabs appear only once
    // they are made visible; the menu buttons and the bell show from the start.
    addChildComponent (headerTitle);

    title.setFont (getDisplayFont (27.0f, 0.08f));
    title.setJustificationType (juce::Justification::centred);
    title.setColour (juce::Label::textColourId, Palette::textWhite);
    // The lambda holds a reference to the clock object, which must therefore outlive this bar.
    titleLetters.clock = [&clock] { return clock.nowMs(); };
    title.setLookAndFeel (&titleLetters);
    addChildComponent (title);

    info.setVisible (false);
    addChildComponent (info);

    // Menu bar: two menus open pages, three drop a menu below their button.
    const char* menuNames[] = { "File", "Settings", "Library", "Help", "About" };
    for (size_t i = 0; i < menuButtons.size(); ++i)
    {
        menuButtons[i].setButtonText (menuNames[i]);
        menuButtons[i].setLookAndFeel (&LookAndFeelHolder::shared<MenuBarButtonStyleLF>());
        addAndMakeVisible (menuButtons[i]);
    }
    // Each handler is tied to its caption by position alone, so reordering menuNames means
    // reordering these lines as well.
    menuButtons[0].onClick = [this] { navigation.showFileMenu (menuButtons[0]); };
    menuButtons[1].onClick = [this] { overlayActions.openSettings(); };
    menuButtons[2].onClick = [this] { navigation.showLibraryMenu (menuButtons[2]); };
    menuButtons[3].onClick = [this] { navigation.showHelpMenu (menuButtons[3]); };
    menuButtons[4].onClick = [this] { overlayActions.openAbout(); };

    // Tabs.
    const char* tabNames[] = { "AI SUMMARY", "EDITOR & EXPORT", "SAMPLE EXTRACTOR" };
    const int tabEdges[] = { juce::Button::ConnectedOnRight,
                             juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                             juce::Button::ConnectedOnLeft };
    for (int i = 0; i < 3; ++i)
    {
        auto& b = tabButtons[(size_t) i];
        b.setButtonText (tabNames[i]);
        b.setClickingTogglesState (true);
        b.setRadioGroupId (200);
        b.setConnectedEdges (tabEdges[i]);
        b.setLookAndFeel (&LookAndFeelHolder::shared<SiliconeToggleLF>());
        // JUCE also sends a click to the radio button it switches off, so the toggle state is
        // checked. Going from tab 0 to tab 1 runs both handlers, but only tab 1 calls selectTab.
        // Pressing the tab that is already on calls it again.
        b.onClick = [this, i]
        {
            if (tabButtons[(size_t) i].getToggleState())
                navigation.selectTab (tabFromInt (i));
        };
        addChildComponent (b);
    }
    // Marks the first tab without notification, so construction does not trigger navigation.
    tabButtons[0].setToggleState (true, juce::dontSendNotification);

    const char* subTabNames[] = { "DRUMS & MIDI", "INSTRUMENTAL MIDI" };
    for (int i = 0; i < 2; ++i)
    {
        auto& b = subTabButtons[(size_t) i];
        b.setButtonText (subTabNames[i]);
        b.setClickingTogglesState (true);
        // Radio groups work among children of one parent, and the main tabs are siblings here. The
        // id must differ from their 200, or choosing a sub-tab would switch the main tab off.
        b.setRadioGroupId (400);
        b.setConnectedEdges (i == 0 ? juce::Button::ConnectedOnRight : juce::Button::ConnectedOnLeft);
        b.setLookAndFeel (&LookAndFeelHolder::shared<SiliconeToggleLF>());
        b.onClick = [this, i]
        {
            if (subTabButtons[(size_t) i].getToggleState())
                navigation.selectSubTab (subTabFromInt (i));
        };
        addChildComponent (b);
    }

    // The bell is painted with the editor's top bar; its press toggles the news flyout.
    bell.onPress = [this] { overlayActions.toggleNotifications(); };
    addAndMakeVisible (bell);
}

HeaderBar::~HeaderBar()
{
    // The title is detached while its look, a member of this bar, still exists.
    title.setLookAndFeel (nullptr);
}

juce::TextButton& HeaderBar::menuButton (int index)
{
    // An index out of range is clamped, not rejected: -1 gives File and 7 gives About. The tab
    // accessors below do the same.
    return menuButtons[(size_t) juce::jlimit (0, numMenus - 1, index)];
}

juce::TextButton& HeaderBar::tabButton (int tab)
{
    return tabButtons[(size_t) juce::jlimit (0, 2, tab)];
}

juce::TextButton& HeaderBar::subTabButton (int subTab)
{
    return subTabButtons[(size_t) juce::jlimit (0, 1, subTab)];
}

void HeaderBar::place (const EditorLayout& l)
{
    // Every rectangle has to be added before bounds() and local() are used, since the bar's own
    // area is worked out from them. A new child needs both an add here and a setBounds below.
    PageGeometry geometry;
    for (const auto& r : l.menuButtons)
        geometry.add (r);
    geometry.add (l.headerTitleLabel);
    geometry.add (l.titleLabel);
    for (const auto& r : l.tabButtons)
        geometry.add (r);
    for (const auto& r : l.subTabButtons)
        geometry.add (r);
    geometry.add (l.bell);
    setBounds (geometry.bounds());

    for (size_t i = 0; i < menuButtons.size(); ++i)
        menuButtons[i].setBounds (geometry.local (l.menuButtons[i]));
    headerTitle.setBounds (geometry.local (l.headerTitleLabel));
    title.setBounds (geometry.local (l.titleLabel));
    for (size_t i = 0; i < tabButtons.size(); ++i)
        tabButtons[i].setBounds (geometry.local (l.tabButtons[i]));
    for (size_t i = 0; i < subTabButtons.size(); ++i)
        subTabButtons[i].setBounds (geometry.local (l.subTabButtons[i]));
    bell.setBounds (geometry.local (l.bell));
    // The info label has no rectangle in this layout, so it is given an empty one.
    info.setBounds ({});
}
