// Destruction of the editor: the processor keeps a consistent session and a silent
// transport, background work that still refers to this editor is made harmless, and no
// child outlives a listener it points to. The controls draw with the shared look-and-feels,
// which outlive every component; the title's own look is declared before its label.
#include "editor/TessikAudioProcessorEditor.h"

TessikAudioProcessorEditor::~TessikAudioProcessorEditor()
{
    // The panels that follow the frame ticker go below; the ticker may outlive the editor.
    unsubscribeFromFrames();

    // A track still opening on a worker is never applied to this editor.
    trackOpenToken->markGone();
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
