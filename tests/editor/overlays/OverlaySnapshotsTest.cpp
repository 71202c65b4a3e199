#include "editor/overlays/DynamicBpmDebugWindow.h"
#include "editor/overlays/OverlayHost.h"
#include "editor/overlays/OverlayPainting.h"
#include "editor/overlays/TempoTapperLauncher.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include "support/FakeEditorServices.h"
#include "support/Snapshots.h"
#include <gtest/gtest.h>

namespace
{
// Something editor-like behind the overlays, so the dimming and the undimmed cards show.
struct Backdrop : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (OverlayPainting::colour ("#FF030406"));
        g.setColour (OverlayPainting::colour ("#FF0B0E14"));
        g.fillRect (0, 0, getWidth(), 25);
        g.setColour (OverlayPainting::colour ("#FF45A29E"));
        // A waveform computed from x alone, so it is the same on each run. Bars are 3 wide every 4
        // pixels and centred on y = 330; h stays between 10 and 70, and at x = 0 it is 40, a bar
        // from 290 to 370.
        for (int x = 0; x < getWidth(); x += 4)
        {
            const float h = 40.0f + 30.0f * std::sin ((float) x * 0.05f) * std::cos ((float) x * 0.013f);
            g.fillRect ((float) x, 330.0f - h, 3.0f, 2.0f * h);
        }
        g.setColour (juce::Colours::white.withAlpha (0.7f));
        g.setFont (OverlayPainting::font (13.0f, true));
        g.drawText ("File   Library   Settings   Help   About", 12, 0, 400, 25, juce::Justification::centredLeft);
    }
};

// Order matters: the look and feel is built first and destroyed last, and the host, which uses the
// fakes' services, is built after them and destroyed before them.
struct Scene
{
    LookAndFeelHolder look;   // the embedded fonts, so the images repeat exactly
    FakeEditorServices fakes;
    Backdrop backdrop;
    OverlayHost host{ fakes.services() };

    Scene()
    {
        backdrop.setBounds (0, 0, 1000, 650);
        backdrop.addAndMakeVisible (host);
        host.setBounds (backdrop.getLocalBounds());
        // A JUCE component starts invisible; nothing here is put on the desktop, since the
        // snapshot is drawn straight into an image.
        backdrop.setVisible (true);
    }

    juce::Image shot() { return backdrop.createComponentSnapshot (backdrop.getLocalBounds(), true, 1.0f); }

    // Takes the picture and checks it in steps: size, ink in the given area, saving, and the
    // golden match. The area is in backdrop coordinates, which equal the host's because the host
    // sits at (0, 0).
    void write (const char* name, juce::Rectangle<int> mustHaveInk)
    {
        const auto image = shot();
        EXPECT_EQ (image.getWidth(), 1000);
        EXPECT_EQ (image.getHeight(), 650);
        EXPECT_TRUE (Snapshots::hasInk (image, mustHaveInk)) << name;
        // An empty File means the image could not be saved.
        EXPECT_NE (Snapshots::write ("overlays", name, image), juce::File()) << name;
        // An empty string means the picture matches; otherwise the text appears in the failure
        // message.
        EXPECT_EQ (Snapshots::matchGolden ("overlays", name, image), juce::String());
    }

    void resize (int w, int h)
    {
        // Both are sized here because the backdrop has no layout code of its own to pass the new
        // size on to the host.
        backdrop.setBounds (0, 0, w, h);
        host.setBounds (backdrop.getLocalBounds());
    }
};
}

TEST (OverlaySnapshots, EveryOverlayAt1000x650)
{
    {
        Scene s;
        s.host.show (OverlayId::settings);
        s.write ("settings_ai_engine", s.host.settings.getCardBounds());
        s.host.settings.connectionStatus.setText ("Online & Ready", juce::dontSendNotification);
        s.host.settings.connectionStatus.setColour (juce::Label::textColourId, OverlayPainting::colour ("#FF00E676"));
        s.host.settings.selectTab (1);
        s.host.settings.setAudioEnvironmentText ("DAW Plugin Host (VST3)  |  48000 Hz  |  256 samples");
        s.write ("settings_grid_audio", s.host.settings.getCardBounds());
        s.host.settings.selectTab (2);
        s.write ("settings_ui_visuals", s.host.settings.getCardBounds());
    }
    {
        Scene s;
        // The scene's own host was already built with the flag off, so a second host is made after
        // setting it and takes the first one's place in the backdrop.
        s.fakes.isStandalone = true;
        OverlayHost standaloneHost (s.fakes.services());
        s.backdrop.removeChildComponent (&s.host);
        s.backdrop.addAndMakeVisible (standaloneHost);
        standaloneHost.setBounds (s.backdrop.getLocalBounds());
        standaloneHost.show (OverlayId::settings);
        standaloneHost.settings.selectTab (1);
        standaloneHost.settings.setAudioEnvironmentText ("Standalone  |  44100 Hz  |  512 samples");
        s.write ("settings_grid_audio_standalone", standaloneHost.settings.getCardBounds());
        // Detached while both are alive; the local host is then destroyed before the scene.
        s.backdrop.removeChildComponent (&standaloneHost);
    }
    {
        Scene s;
        s.host.about.setEnvironmentLine (juce::String::fromUTF8 (u8"VST3 Host (64-bit)  \u2022  48000 Hz / 256 smp"));
        s.host.show (OverlayId::about);
        s.write ("about_info", s.host.about.getCardBounds());
        // Runs the button's handler directly, so the page has changed by the time the next picture
        // is taken, with no message loop.
        s.host.about.getLicencesButton().onClick();
        s.write ("about_licences", s.host.about.getCardBounds());
    }
    {
        Scene s;
        s.host.show (OverlayId::quickStart);
        s.write ("quick_start", s.host.quickStart.getCardBounds());
    }
    {
        Scene s;
        s.host.show (OverlayId::whatsNew);
        s.write ("whats_new", s.host.whatsNew.getCardBounds());
    }
    {
        Scene s;
        s.host.updateAvailable.showVersionInfo (
            "1.0.0", "1.2.0", "Faster separation, a steadier dynamic grid and smaller downloads.", "", "");
        // Shows the button as fully hovered without a pointer or a running animation.
        s.host.updateAvailable.getDownloadButton().hoverAmount = 1.0f;
        s.write ("update_available", s.host.updateAvailable.getCardBounds());
    }
    {
        Scene s;
        s.host.showError ("Servers are currently busy", "All GPU analysis slots are busy. Please try again shortly.",
                          "ZORVEL-503-BUSY");
        s.write ("analysis_error", s.host.analysisError.getCardBounds());
        // Shows the error again with empty texts, so the second picture has the default wording
        // along with the "Copied" label.
        s.host.showError ({}, {}, {});
        s.host.analysisError.getCopyButton().onClick();
        s.write ("analysis_error_defaults_copied", s.host.analysisError.getCardBounds());
    }
    {
        Scene s;
        s.host.showSampleRateChange (44100.0, 48000.0);
        s.write ("sample_rate_change", s.host.sampleRateChange.getCardBounds());
    }
}

TEST (OverlaySnapshots, GoldenImagesOfEveryOverlayAtTheLargestOfferedSize)
{
    Scene s;
    s.resize (1575, 1125);
    // Matches one overlay and closes it, so each picture starts from an empty host. The size
    // suffix, as in about_info_1575x1125, keeps these golden images apart from the smaller ones of
    // the same name.
    const auto check = [&s] (const char* name, juce::Rectangle<int> card)
    {
        const auto image = s.shot();
        EXPECT_EQ (image.getWidth(), 1575);
        EXPECT_TRUE (Snapshots::hasInk (image, card)) << name;
        EXPECT_EQ (Snapshots::matchGolden ("overlays", juce::String (name) + "_1575x1125", image), juce::String());
        s.host.hideAll();
    };
    s.host.show (OverlayId::settings);
    s.host.settings.selectTab (1);
    s.host.settings.setAudioEnvironmentText ("DAW Plugin Host (VST3)  |  48000 Hz  |  256 samples");
    check ("settings_grid_audio", s.host.settings.getCardBounds());
    s.host.show (OverlayId::about);
    check ("about_info", s.host.about.getCardBounds());
    s.host.show (OverlayId::quickStart);
    check ("quick_start", s.host.quickStart.getCardBounds());
    s.host.show (OverlayId::whatsNew);
    check ("whats_new", s.host.whatsNew.getCardBounds());
    s.host.updateAvailable.showVersionInfo ("1.0.0", "1.2.0", "Faster separation and smaller downloads.", "", "");
    check ("update_available", s.host.updateAvailable.getCardBounds());
    s.host.showError ("Servers are currently busy", "All GPU analysis slots are busy. Please try again shortly.",
                      "ZORVEL-503-BUSY");
    check ("analysis_error", s.host.analysisError.getCardBounds());
    s.host.showSampleRateChange (44100.0, 48000.0);
    check ("sample_rate_change", s.host.sampleRateChange.getCardBounds());
}

TEST (OverlaySnapshots, FlyoutStates)
{
    Scene s;
    NotificationsFlyout::Info info;
    info.updateAvailable = true;
    info.latestVersion = "1.2.0";
    info.summary = "Faster separation and a steadier dynamic grid.";
    info.offerActive = true;
    info.offerTitle = "SPRING BUNDLE";
    info.offerDescription = "Two expansion kits at half price until the end of the month.";
    // Filled before it is opened, so the first picture shows the update and the offer together.
    s.host.flyout.setUpdateInfo (info);
    s.host.flyout.getUpdateButton().hoverAmount = 1.0f;
    s.host.toggleFlyout();
    s.write ("flyout_update_and_offer", s.host.flyout.getBounds());

    // The flyout is still open, so replacing its information is enough to show the up-to-date
    // state.
    s.host.flyout.setUpdateInfo ({});
    s.write ("flyout_up_to_date", s.host.flyout.getBounds());
}

TEST (OverlaySnapshots, TempoTapperInItsBox)
{
    Scene s;
    juce::TextButton anchor ("120.00");
    s.backdrop.addAndMakeVisible (anchor);
    anchor.setBounds (600, 2, 70, 21);
    // The tapper's callbacks do nothing, and the last returns a constant, as the picture needs no
    // editor behind it.
    TempoTapperLauncher tapper ({ [] (double) {}, [] (bool) {}, [] {}, [] { return 0.0; } });
    tapper.show (anchor, &s.backdrop, false);
    // Tap times are passed in and not read from a clock. They are 500 apart, which in milliseconds
    // is 60000 / 500 = 120 BPM, the tempo on the anchor button.
    tapper.getPopup()->registerTap (1000);
    tapper.getPopup()->registerTap (1500);
    // Stops the test before the box is used if the tapper did not open one.
    ASSERT_NE (tapper.getBox(), nullptr);
    s.write ("tempo_tapper", tapper.getBox()->getBounds());
    tapper.dismiss();
}

TEST (OverlaySnapshots, TempoDebugContent)
{
    LookAndFeelHolder look;
    DynamicBpmDebugWindow::ContentComponent content;
    std::vector<MeasureTempo> list;
    const char* types[]{ "A1",   "SNAP", "SNAP", "GAP",  "MISS", "A2+",  "SNAP",
                         "SNAP", "SNAP", "SNAP", "SNAP", "SNAP", "SNAP", "SNAP" };
    double t = 0.4, bpm = 121.0;
    for (int i = 0; i < 14; ++i)
    {
        MeasureTempo m;
        m.bar = i + 1;
        m.start = t;
        const double barBpm = 121.0 + 0.8 * std::sin (i * 0.9);
        // A bar of four beats lasts 240 / BPM seconds: the first is at 121, so it runs from 0.4 to
        // about 2.38. The next starts where it ends, which leaves no gaps.
        m.end = t + 240.0 / barBpm;
        m.barBpm = barBpm;
        // Smooths the tempo, keeping 70 percent of the previous value: for the second bar 0.7 *
        // 121 + 0.3 * 121.63 gives about 121.19. The assignment to bpm carries it into the next
        // round.
        m.dynamicBpm = bpm = 0.7 * bpm + 0.3 * barBpm;
        // The first bar has none before it and keeps its default changes. The pointer is used
        // before the push_back below, which may move the list's elements.
        if (! list.empty())
            m.setChangesFrom (&list.back());
        // Takes the smoothed tempos of up to three bars before this one, oldest first; for i = 5
        // these are bars 2, 3 and 4 counted from zero.
        for (int h = juce::jmax (0, i - 3); h < i; ++h)
            m.bpmHistory.push_back (list[(size_t) h].dynamicBpm);
        m.type = types[i];
        list.push_back (m);
        t = m.end;
    }
    content.setSize (820, 560);
    // The highlight time 9.0 falls in the fifth bar, from about 8.31 to 10.29, which has the type
    // MISS.
    content.setMeasures (list, 121.0, 0.4, true, 9.0);
    const auto image = content.createComponentSnapshot (content.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (Snapshots::hasInk (image, { 24, 60, 130, 36 }));
    EXPECT_NE (Snapshots::write ("overlays", "tempo_debug", image), juce::File());

    // Gets no measures at all, so painting has to cope with an empty list.
    DynamicBpmDebugWindow::ContentComponent empty;
    empty.setSize (680, 400);
    EXPECT_NE (
        Snapshots::write ("overlays", "tempo_debug_empty", empty.createComponentSnapshot (empty.getLocalBounds())),
        juce::File());
}
