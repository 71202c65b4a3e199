#pragma once

#include "editor/services/ClipboardService.h"
#include "editor/services/DialogService.h"
#include "editor/services/EditorClock.h"
#include "editor/services/ExternalDragService.h"
#include "editor/services/FileChooserService.h"
#include "editor/services/FileRevealer.h"
#include "editor/services/FrameTicker.h"
#include "editor/services/UrlOpener.h"

// What every panel of the editor may reach outside itself. The editor builds one from the
// real implementations and hands it to its children by reference; tests hand fakes.
struct EditorServices
{
    DialogService& dialogs;
    FileChooserService& choosers;
    UrlOpener& urls;
    FileRevealer& revealer;
    ClipboardService& clipboard;
    ExternalDragService& drag;
    EditorClock& clock;
    FrameTicker& ticker;
    juce::File tempRoot;   // the private per-user temporary root (mode 0700)
    bool isStandalone = false;
    // Where files dragged out to the host are written: below tempRoot and unique to this
    // process, so two running programs never overwrite each other's drag files.
    juce::File dragFolder;
    // The seed of the background's particle field; 0 draws a new field each time (tests fix
    // it, so pictures of the editor repeat).
    juce::int64 particleSeed = 0;
};
