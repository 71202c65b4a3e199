/*
 * Chooses how a session is restored from its view state, its paths and what the processor holds;
 * it loads nothing itself.
 */
#include "engine/SessionRestorePlan.h"

SessionRestorePlan planSessionRestore (const SessionRestoreInputs& in)
{
    SessionRestorePlan plan;
    if (in.appState == 4)
    {
        // Two unset folders would compare equal, so an empty session folder is ruled out before
        // the comparison.
        const bool ownTrack = in.processorHasAudio && in.sessionProjectFolder != juce::File()
            && in.processorTrackFolder == in.sessionProjectFolder;
        if (ownTrack)
            plan.path = SessionRestorePath::warmResults;
        else if (in.sessionProjectFolder.isDirectory()
                 && in.sessionProjectFolder.getChildFile ("analysis_data.json").existsAsFile())
            plan.path = SessionRestorePath::coldResults;
        // A results session with neither matching audio nor an analysis file keeps the default,
        // metronomeOnly.
        return plan;
    }
    if ((in.appState == 1 || in.appState == 2) && in.sessionSourceFile.existsAsFile())
    {
        plan.path = SessionRestorePath::sourceFile;
        plan.sourceAlreadyLoaded = in.processorHasAudio && in.processorSourceFile == in.sessionSourceFile;
    }
    return plan;
}
