#pragma once

#include "editor/services/EditorServices.h"
#include "editor/services/JuceClipboardService.h"
#include "editor/services/JuceDialogService.h"
#include "editor/services/JuceEditorClock.h"
#include "editor/services/JuceExternalDragService.h"
#include "editor/services/JuceFileChooserService.h"
#include "editor/services/JuceFileRevealer.h"
#include "editor/services/JuceUrlOpener.h"

// Owns the real implementation of every editor service; the editor holds one and hands
// out services() to its panels.
class JuceEditorServices
{
public:
    explicit JuceEditorServices (bool runsStandalone);

    EditorServices services();

    // <tempRoot>/ZORVEL_Drag/<process id>, created when missing; empty when tempRoot is.
    static juce::File processDragFolder (const juce::File& tempRoot);

    JuceDialogService dialogs;
    JuceFileChooserService choosers;
    JuceUrlOpener urls;
    JuceFileRevealer revealer;
    JuceClipboardService clipboard;
    JuceExternalDragService drag;
    JuceEditorClock clock;
    FrameTicker ticker;
    juce::File tempRoot;
    juce::File dragFolder;
    bool isStandalone = false;
};
