// updateControlsForState: visibility, enablement and toggle states of every control,
// recomputed from the screen in one place.
#include "editor/TessikAudioProcessorEditor.h"
#include "lookandfeel/Palette.h"
#include "extractor/ui/SampleExtractorComponent.h"
#include "editor/pages/ControlStateApply.h"

void TessikAudioProcessorEditor::applyButtonColour (juce::Button& button, juce::Colour colour)
{
    button.setColour (juce::TextButton::buttonColourId, colour);
    button.setColour (juce::TextButton::textColourOffId,
                      button.isEnabled() ? Palette::textWhite : Palette::disabledText);
    button.setColour (juce::TextButton::buttonOnColourId, colour.brighter (0.2f));
}

ControlStateInput TessikAudioProcessorEditor::controlStateInput() const
{
    ControlStateInput in;
    in.viewState = screenToInt (model.getScreen());
    in.activeTab = tabToInt (model.getTab());
    in.activeSubTab = subTabToInt (model.getSubTab());
    in.drumsOnly = model.track.selectedAudioType == "DRUMS_ONLY";
    in.timeSignatureId = transportBar->timeSignatureBox().getSelectedId();
    in.activeVersion = juce::jlimit (0, 3, activeSampleVersion());
    in.availableVersions = juce::jlimit (0, 4, sampleVersionCount (model.summaryInstrument));
    return in;
}

void TessikAudioProcessorEditor::markUnsavedEdits()
{
    if (model.getScreen() == EditorScreen::results && ! model.isApplyingState)
        model.hasUnsavedEdits = true;
}

void TessikAudioProcessorEditor::updateControlsForState()
{
    resized();
    lastControlInput = controlStateInput();
    applyControlStates (EditorControlStates::compute (lastControlInput));

    if (model.getScreen() == EditorScreen::fileLoaded)
        headerBar.titleLabel().setText (model.track.loadedFile.getFileName(), juce::dontSendNotification);

    // The tick runs at 60 Hz on every screen; while analysing it stays as the launch set it.
    if (model.getScreen() != EditorScreen::analysing)
        startTimerHz (60);

    resized();
    repaint();
}

void TessikAudioProcessorEditor::applyControlStates (const EditorControlStates& t)
{
    using C = EditorControl;

    auto apply = [&t] (juce::Component& c, C id) { applyControlState (c, t[id]); };

    const C menus[] = { C::menuFile, C::menuSettings, C::menuLibrary, C::menuHelp, C::menuAbout };
    auto& header = headerBar;
    for (size_t i = 0; i < 5; ++i)
        apply (header.menuButton ((int) i), menus[i]);

    apply (header.headerTitleLabel(), C::headerTitleLabel);
    apply (header.titleLabel(), C::titleLabel);
    apply (header.infoLabel(), C::infoLabel);

    // The card buttons keep their invisible faces; only whether they take clicks changes.
    auto& welcome = welcomePage;
    apply (welcome.modePromptLabel(), C::modePromptLabel);
    apply (welcome.browseFilesButton(), C::browseFiles);
    apply (welcome.fullMixCardButton(), C::fullMixCard);
    apply (welcome.drumsOnlyCardButton(), C::drumsOnlyCard);
    apply (welcome.startAnalysisButton(), C::startAnalysis);
    welcome.setLibraryShown (t[C::libraryTables].visible, t[C::libraryTables].enabled);

    transportBar->applyControlStates (t);
    auto& dynamicGrid = transportBar->dynamicGridButton();
    if (dynamicGrid.getToggleState() != model.beatGrid.dynamicMode)
        dynamicGrid.setToggleState (model.beatGrid.dynamicMode, juce::dontSendNotification);

    // Tempo-state colours of the dynamic-average read-out and the Match button (both hidden
    // for now, kept in step for when they are shown).
    transportBar->showTempoState (model.beatGrid.dynamicMode, model.beatGrid.dynamicAverageBpm,
                                  model.beatGrid.matchedBpmState);

    apply (header.tabButton (0), C::tab0);
    apply (header.tabButton (1), C::tab1);
    apply (header.tabButton (2), C::tab2);
    apply (header.subTabButton (0), C::subTab0);
    apply (header.subTabButton (1), C::subTab1);

    summaryView->applyControlStates (t, lastControlInput.availableVersions);

    stemStrip->applyControlStates (t);

    apply (overviewBar, C::overviewBar);
    apply (drumEditor, C::drumEditor);
    if (extractorPanel != nullptr)
        apply (*extractorPanel, C::sampleExtractor);
    apply (extractorAiBuilderButton, C::extractorModeButtons);
    apply (extractorEditorExportButton, C::extractorModeButtons);
    applyExtractorForm (t.extractorCompact, t[C::extractorModeButtons].visible);
}

void TessikAudioProcessorEditor::applyExtractorForm (bool compact, bool onExtractorTab)
{
    // The summary page's Best Samples box holds the panel's compact form (pads, sample view
    // and edit controls); its own tab shows the full panel.
    if (extractorPanel == nullptr)
        return;
    auto& panel = *extractorPanel;
    panel.setEmbeddedMode (compact);
    if (onExtractorTab)
    {
        panel.aiBuilderButton.setVisible (true);
        panel.editorExportButton.setVisible (true);
        panel.refreshPanelLayout();
    }
    else
    {
        panel.instrumentLabel.setVisible (false);
        panel.instrumentCombo.setVisible (false);
    }
}
