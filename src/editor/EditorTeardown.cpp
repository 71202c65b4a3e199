// Destruction of the editor: the processor keeps a consistent session and a silent
// transport, background work that still refers to this editor is made harmless, and no
// child outlives a look-and-feel or listener it points to.
#include "editor/TessikAudioProcessorEditor.h"

void TessikAudioProcessorEditor::detachLookAndFeels (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        detachLookAndFeels (*child);
        child->setLookAndFeel (nullptr);
    }
}

TessikAudioProcessorEditor::~TessikAudioProcessorEditor()
{
    // Look-and-feels die with the members that own them, which may be declared after the
    // children that use them: every child lets go of its look first.
    detachLookAndFeels (*this);
    // The panels that follow the frame ticker go below; the ticker may outlive the editor.
    unsubscribeFromFrames();

    // Results of workers still running carry an older generation from now on and are dropped;
    // the tick can start no further status poll.
    ++analysisGeneration;
    pollingActive = false;
    ++libraryGeneration;
    ++waveformGeneration;

    // An audition must not leave its solo mix in the processor.
    if (regionPreview.active)
        endRegionAudition();

    saveAppState();
    unwireTrackRoad();
    audioProcessor.stopAll();

    removeMouseListener (&flyoutDismissListener);
    stopTimer();

    for (auto& t : stemThumbnails)
        t->removeChangeListener (this);
    for (auto& t : drumThumbnails)
        t->removeChangeListener (this);

    --liveInstances;
}
