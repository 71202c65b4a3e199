// Applying the layout to the children.
#include "editor/TessikAudioProcessorEditor.h"

EditorLayoutInput TessikAudioProcessorEditor::layoutInput() const
{
    return { getWidth(), getHeight(), screenToInt (model.getScreen()), tabToInt (model.getTab()),
             subTabToInt (model.getSubTab()) };
}

void TessikAudioProcessorEditor::resized()
{
    layout = computeLayout (layoutInput());
    const auto& l = layout;

    headerBar.place (l);
    welcomePage.place (l);

    if (transportBar != nullptr)   // resized runs once before the children exist
        transportBar->place (l);

    overviewBar.setBounds (l.overviewBar);

    if (stemStrip != nullptr)
        stemStrip->place (l);

    summaryView->setLayout (l);

    drumEditor.setBounds (l.drumEditor);

    layoutTrackRoad();
    extractorAiBuilderButton.setBounds (l.extractorAiBuilderButton);
    extractorEditorExportButton.setBounds (l.extractorEditorExportButton);

    // The window's own layout rules: the header title is painted as the wordmark instead.
    headerBar.headerTitleLabel().setVisible (false);
    layoutWiredChildren();
    layoutDrumWorkspace();
}
