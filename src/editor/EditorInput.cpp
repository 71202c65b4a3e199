// The editor's mouse, keyboard and file-drop handling over the areas it paints itself.
// Every decision comes from EditorInputRules; the handlers carry the result out.
#include "editor/TessikAudioProcessorEditor.h"
#include "core/LibraryLocation.h"
#include "core/RegularFileInputSource.h"
#include "editor/timeline/WaveformGeometry.h"
#include "library/TrackInfo.h"

using namespace EditorInputRules;

namespace
{
MessageBoxRequest warning (const juce::String& title, const juce::String& message)
{
    MessageBoxRequest r;
    r.icon = MessageBoxRequest::Icon::warning;
    r.title = title;
    r.message = message;
    r.buttons = { "OK" };
    return r;
}
}

// Gathers what the press and hover rules need into one plain value. mouseDown and mouseMove both
// use it, so the cursor shown over a trim handle and the press that grabs it are judged from the
// same data.
WaveformPressInput TessikAudioProcessorEditor::waveformPressAt (juce::Point<float> position) const
{
    WaveformPressInput in;
    in.press = position;
    in.waveform = layout.waveformBody;
    in.beatStrip = layout.waveformHeader;
    in.timeStrip = layout.overviewTopStrip;
    in.viewState = screenToInt (model.getScreen());
    in.activeTab = tabToInt (model.getTab());
    in.visibleStart = model.timeline.visibleStart;
    in.visibleEnd = model.timeline.visibleEnd;
    // With no thumbnails the length is 0.0, the same as for an empty track.
    in.trackLength = stemThumbnails.empty() ? 0.0 : stemThumbnails[0]->getTotalLength();
    in.trimStart = model.timeline.trimStart;
    in.trimEnd = model.timeline.trimEnd;
    in.playhead = model.timeline.playheadPos;
    // The beats on offer for grabbing are those of the grid in use, dynamic or static, so a press
    // cannot catch a line of the other one.
    const auto& beats = model.beatGrid.dynamicMode ? model.beatGrid.beatTimes : model.beatGrid.staticBeatTimes;
    in.activeBeats.assign (beats.begin(), beats.end());
    return in;
}

//==============================================================================
void TessikAudioProcessorEditor::mouseDown (const juce::MouseEvent& event)
{
    // The event may carry the coordinates of another component, so it is converted to the editor's
    // before it is compared with the layout.
    const auto e = event.getEventRelativeTo (this);
    const auto p = e.position;
    const auto& l = layout;

    // This comes before the press is handled, because a press chooses which play button the space
    // key works even when it has no other effect. An empty result keeps the previous choice.
    if (const auto target =
            activePlayButtonAfterPress (tabToInt (model.getTab()), p.toInt(),
                                        { l.leftSummaryPanel, l.waveformBody, l.overviewTopStrip, l.overviewBar,
                                          l.waveformHeader, l.leftSummaryPanel, l.rightSummaryPanel }))
        activePlayButton =
            *target == SpaceTarget::patternPlayButton ? &summaryView->patternPlayButton() : &transportBar->playButton();

    if (model.getScreen() == EditorScreen::results && model.getTab() == EditorTab::aiSummary)
    {
        // The painted grid shows the page's model; a click on a cell edits it there (an
        // unavailable row warns and stays muted, a muted row ignores the click).
        const auto& page = patternSummary;
        // page is a const reference, so gridClick can classify the press but not alter the grid
        // through it; the change is left to gridClicked below.
        const auto click = gridClick (surface.painter.getHits().gridCells, p, e.mods.isRightButtonDown(),
                                      page.summaryGrid, model.summaryPage, page.rowMuted,
                                      [&page] (int row) { return page.isSummaryInstrumentAvailable (row); });
        if (click.kind != GridClick::none)
        {
            // Only a real edit moves the space key to the pattern player. A click on a muted or
            // unavailable row leaves that choice alone, yet it still ends the press here and does
            // not reach the waveform.
            if (click.kind == GridClick::cellEdited)
                activePlayButton = &summaryView->patternPlayButton();
            // The pattern model must be on the page being shown before it is given a row and
            // column, or the click would land on another page's cell.
            patternSummary.page = model.summaryPage;
            patternSummary.gridClicked (click.row, click.column, e.mods.isRightButtonDown());
            repaint();
            return;
        }
    }

    const auto press = waveformPress (waveformPressAt (p));
    switch (press.kind)
    {
        case WaveformPress::none: return;
        case WaveformPress::gridGrab:
            surface.gridDragActive = true;
            // The beat and the pressed time are kept apart, because the pointer is rarely exactly
            // on the line. Dragging measures from the pressed time and applies the difference to
            // the beat, so the line does not jump at the start.
            surface.grabbedBeat = press.beatTime;
            surface.grabTime = press.time;
            surface.gridShift = 0.0;
            surface.gridMoved = false;
            return;
        case WaveformPress::trimStart: surface.trimStartDragged = true; return;
        case WaveformPress::trimEnd: surface.trimEndDragged = true; return;
        case WaveformPress::scrub:
            model.timeline.isScrubbing = true;
            // The playing state has to be read before playback is stopped below; mouseUp uses it
            // to decide whether to start again.
            surface.wasPlayingBeforeScrub = isTransportPlaying();
            if (surface.wasPlayingBeforeScrub)
            {
                transportBar->playButton().setToggleState (false, juce::dontSendNotification);
                audioProcessor.setPlaying (false);
            }
            return;
        case WaveformPress::seek:
            // The model and the processor are both given the new position, so the drawn playhead
            // and the sound agree.
            model.timeline.playheadPos = press.time;
            audioProcessor.seek (model.timeline.playheadPos);
            repaint();
            return;
    }
}

void TessikAudioProcessorEditor::mouseDrag (const juce::MouseEvent& event)
{
    const double span = model.timeline.visibleEnd - model.timeline.visibleStart;
    // The negated test also rejects a NaN span. Without a positive span a pixel cannot be turned
    // into a time.
    if (model.getTab() == EditorTab::editorExport || ! (span > 0.0))
        return;
    const auto e = event.getEventRelativeTo (this);
    const auto& w = layout.waveformBody;
    const double length = stemThumbnails.empty() ? 0.0 : stemThumbnails[0]->getTotalLength();
    // The pointer's time is held within the track even when the mouse leaves the waveform. jmax
    // keeps the upper limit from falling below the lower one, which jlimit requires.
    const double t = juce::jlimit (
        0.0, juce::jmax (0.0, length),
        WaveformGeometry::xToTime (e.position.x, model.timeline.visibleStart, span, w.getX(), w.getWidth()));

    if (surface.gridDragActive)
    {
        // A dynamic grid's line snaps to the nearest kick or snare (else any peak) nearby.
        double delta = t - surface.grabTime;
        if (model.beatGrid.dynamicMode)
        {
            std::vector<double> kickAndSnare, peaks (model.analysis.rawPeaks.begin(), model.analysis.rawPeaks.end());
            for (auto c : { DrumChannel::Kick, DrumChannel::Snare })
                for (auto hit : model.analysis.channelPeaks[(size_t) c])
                    kickAndSnare.push_back (hit);
            // Snapping changes the shift, not the pointer's time. It takes the grabbed beat as
            // well, since what has to meet the peak is the beat plus the shift.
            delta = snapGridDelta (surface.grabbedBeat, delta, kickAndSnare, peaks);
        }
        surface.gridShift = delta;
        // Once the pointer has gone more than 2 pixels the flag stays set, so dragging a line away
        // and back still counts as a drag. Smaller movements are treated as a click in mouseUp.
        surface.gridMoved = surface.gridMoved || std::abs (e.getDistanceFromDragStart()) > 2;
        // During the drag the shift is only displayed; the tempo change itself waits for
        // gridDragged on release.
        showGridShift (delta);
        repaint (layout.waveformBody.getUnion (layout.waveformHeader));
        return;
    }
    if (surface.trimStartDragged || surface.trimEndDragged)
    {
        // Only one handle moves at a time, and the start handle has precedence if both flags are
        // set.
        const auto trim = WaveformGeometry::dragTrim (
            { model.timeline.trimStart, model.timeline.trimEnd },
            surface.trimStartDragged ? WaveformGeometry::TrimHandle::start : WaveformGeometry::TrimHandle::end, t);
        model.timeline.trimStart = trim.start;
        model.timeline.trimEnd = trim.end;
        surface.trimEditedByUser = true;
    }
    if (model.timeline.isScrubbing)
    {
        // Scrubbing stays between the trim handles. If the end lies before the start, jmax turns
        // the range into the single point trimStart.
        model.timeline.playheadPos =
            juce::jlimit (model.timeline.trimStart, juce::jmax (model.timeline.trimStart, model.timeline.trimEnd), t);
        audioProcessor.seek (model.timeline.playheadPos);
    }
    else
    {
        // A handle pushed past the playhead takes it along: with the end dragged from 10.0 to 8.0,
        // a playhead at 9.0 moves to 8.0.
        model.timeline.playheadPos =
            juce::jlimit (model.timeline.trimStart, juce::jmax (model.timeline.trimStart, model.timeline.trimEnd),
                          model.timeline.playheadPos);
    }
    repaint();
}

void TessikAudioProcessorEditor::mouseUp (const juce::MouseEvent&)
{
    if (model.getTab() == EditorTab::editorExport)
        return;
    if (surface.gridDragActive)
    {
        // The pivot and the moved flag are copied out first, because the drag state is cleared
        // before either is used.
        const double pivot = surface.grabbedBeat + surface.gridShift;
        const bool moved = surface.gridMoved;
        surface.gridShift = 0.0;
        surface.gridDragActive = surface.gridMoved = false;
        if (moved)
        {
            tempoActions->gridDragged (pivot);
        }
        else
        {
            // A click on a line without moving it is a click on the waveform: it seeks, and
            // the grid stays where it was.
            showGridShift (0.0);
            // The seek goes to the time that was pressed, not to the beat line caught near it.
            model.timeline.playheadPos = juce::jlimit (0.0, juce::jmax (0.0, trackLength()), surface.grabTime);
            audioProcessor.seek (model.timeline.playheadPos);
        }
        repaint();
        return;
    }

    // Both conditions are needed: wasPlayingBeforeScrub keeps its value after a scrub, so on its
    // own it could start playback on a later, unrelated release.
    if (model.timeline.isScrubbing && surface.wasPlayingBeforeScrub)
    {
        transportBar->playButton().setToggleState (true, juce::dontSendNotification);
        audioProcessor.setPlaying (true);
    }
    // The trim flags are read here and must not be cleared before this, or the edit would go
    // unmarked.
    if (surface.trimStartDragged || surface.trimEndDragged)
        markUnsavedEdits();
    surface.trimStartDragged = surface.trimEndDragged = false;
    model.timeline.isScrubbing = false;
    repaint (layout.waveformBody.expanded (20, 10));
}

void TessikAudioProcessorEditor::mouseMove (const juce::MouseEvent& event)
{
    const auto e = event.getEventRelativeTo (this);
    // The bell is tested before the tab, so it gets its pointing hand on the export tab too. Its
    // area comes from the painter's recorded hit areas.
    if (surface.painter.getHits().bell.contains (e.position))
    {
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
        return;
    }
    if (model.getTab() == EditorTab::editorExport)
        return;

    const auto hover = waveformHover (waveformPressAt (e.position));
    // Mouse movement arrives constantly, so the waveform is repainted only when a handle's hover
    // state has changed.
    if (hover.trimStart != surface.trimStartHovered || hover.trimEnd != surface.trimEndHovered)
    {
        surface.trimStartHovered = hover.trimStart;
        surface.trimEndHovered = hover.trimEnd;
        repaint (layout.waveformBody.expanded (20, 10));
    }
    setMouseCursor (hover.resizeCursor ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::NormalCursor);
}

void TessikAudioProcessorEditor::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    const auto e = event.getEventRelativeTo (this);
    const double length = stemThumbnails.empty() ? 0.0 : stemThumbnails[0]->getTotalLength();
    if (! wheelZoomsWaveform (tabToInt (model.getTab()), e.getPosition(), layout.waveformBody, length))
        return;
    // An empty result means the view stays as it is and nothing is repainted.
    if (const auto r = ViewNavigation::zoomWaveform ({ model.timeline.visibleStart, model.timeline.visibleEnd },
                                                     e.position.x, layout.waveformBody, wheel.deltaY, length,
                                                     model.getTab() == EditorTab::sampleExtractor))
    {
        setVisibleRange (r->start, r->end);
        repaint();
    }
}

// Returning true consumes the key; false lets JUCE offer it elsewhere. Several shortcuts return
// true even when the current screen gives them nothing to do, so those keys are not passed on.
bool TessikAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    switch (keyAction (key))
    {
        case KeyAction::none: return false;
        case KeyAction::space:
        {
            // The choice depends on what is playing, on the tab and on the button last made active
            // by a press. The chosen button is then clicked, so the space key runs the same code
            // as the mouse.
            const auto target =
                spaceTarget (isTransportPlaying(), summaryView->patternPlayButton().getToggleState(),
                             tabToInt (model.getTab()), activePlayButton == &summaryView->patternPlayButton());
            (target == SpaceTarget::patternPlayButton ? summaryView->patternPlayButton() : transportBar->playButton())
                .triggerClick();
            return true;
        }
        case KeyAction::escape:
            // Consumed only by a visible notifications flyout, which it closes.
            if (overlays == nullptr || ! overlays->flyout.isVisible())
                return false;
            overlays->closeFlyouts();
            repaint();
            return true;
        case KeyAction::help: services.urls.open (howToUseAddress()); return true;
        // The editor paints the summary page's grid from the pattern model; the keys step
        // through the model's history.
        case KeyAction::undo:
            patternSummary.undoSummaryGrid();
            refreshSummaryPage();
            return true;
        case KeyAction::redo:
            patternSummary.redoSummaryGrid();
            refreshSummaryPage();
            return true;
        // Leaving the session asks about unsaved edits first, as the File menu does.
        case KeyAction::open:
            // While an analysis is running the shortcut does nothing, so the file being analysed
            // is not replaced.
            if (model.getScreen() != EditorScreen::analysing)
                runAfterUnsavedCheck ([this] { openAudioFileChooser(); });
            return true;
        case KeyAction::newSession:
            // Apart from a running analysis, there must be something to reset: a results screen or
            // a loaded file.
            if (model.getScreen() != EditorScreen::analysing
                && (model.getScreen() == EditorScreen::results || model.track.loadedFile != juce::File()))
                runAfterUnsavedCheck ([this] { resetSession(); });
            return true;
        case KeyAction::save:
            // Saving needs a project folder that exists on disk at this moment, not merely a path
            // that was set earlier.
            if (model.getScreen() == EditorScreen::results && model.track.projectFolder.isDirectory())
                saveSong();
            return true;
        case KeyAction::revealLibrary: services.revealer.reveal (LibraryLocation::ensureLibraryFolders()); return true;
        case KeyAction::refreshLibrary: refreshLibrary (false); return true;
    }
    return false;
}

//==============================================================================
bool TessikAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray&)
{
    // The namespace must be written out: inside the class the plain name finds this method, which
    // takes a StringArray and hides the function of the same name.
    return EditorInputRules::isInterestedInFileDrag (screenToInt (model.getScreen()));
}

void TessikAudioProcessorEditor::fileDragEnter (const juce::StringArray&, int, int)
{
    // The comparison relies on the order of the EditorScreen values: modeChosen is the last one
    // that shows the highlight.
    if (model.getScreen() <= EditorScreen::modeChosen)
    {
        surface.dragHighlight = true;
        repaint();
    }
}

void TessikAudioProcessorEditor::fileDragExit (const juce::StringArray&)
{
    surface.dragHighlight = false;
    repaint();
}

// Replaces the whole session with the first dropped file. The checks come first, so a refused or
// unreadable file leaves the current session as it was. After them the old state is torn down
// before the new file is loaded; the other way round, the resets would wipe out what had just been
// set.
void TessikAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    surface.dragHighlight = false;
    if (! acceptsDrop (screenToInt (model.getScreen()), files))
        return;

    const juce::File file (files[0]);
    // An empty result means that no duration could be read. A valid one sets the trim and visible
    // ranges below, without waiting for the thumbnail.
    const auto duration = readableDuration (formatManager, file);
    if (! duration)
    {
        services.dialogs.show (warning (unsupportedAudioTitle(), unsupportedAudioMessage (file)), {});
        return;
    }

    // 1. The previous file's edits, name, mode and gestures are gone (a track still opening too).
    cancelTrackOpen();
    model.hasUnsavedEdits = false;
    model.track.activeSongName = {};
    model.track.selectedAudioType = {};
    surface.trimEditedByUser = false;
    surface.trimStartDragged = surface.trimEndDragged = false;
    surface.trimEndHovered = false;
    model.timeline.isScrubbing = false;

    // 2. Only the program's own upload copy is deleted.
    if (tempUploadFile != juce::File() && shouldDeleteUploadFile (tempUploadFile))
        tempUploadFile.deleteFile();
    tempUploadFile = juce::File();

    // 3-4. No track folder, a silent engine, empty thumbnails and a stale band overview.
    model.track.projectFolder = juce::File();
    // Preview, transport and pattern player are stopped before the engine is reset, and the new
    // file is loaded only after that.
    audioProcessor.stopPreview();
    audioProcessor.setPlaying (false);
    audioProcessor.setPatternPlaying (false);
    audioProcessor.resetEngine();
    for (auto& t : stemThumbnails)
        t->clear();
    for (auto& t : drumThumbnails)
        t->clear();
    surface.waveformOverview.invalidate();

    // 5. The analysis values and the summary grid go; the first view is set when the
    // thumbnail knows its length.
    patternSummary.summaryGrid.clear();
    patternSummary.gridEdited = false;
    model.initialViewPending = true;

    // 6. The new file.
    model.track.loadedFile = file;
    model.timeline.trimStart = 0.0;
    model.timeline.trimEnd = *duration;
    model.timeline.visibleStart = 0.0;
    model.timeline.visibleEnd = *duration;
    model.timeline.playheadPos = 0.0;
    headerBar.titleLabel().setText (file.getFileName(), juce::dontSendNotification);
    // The thumbnail takes ownership of the input source, so the bare new needs no matching delete.
    stemThumbnails[0]->setSource (new RegularFileInputSource (file));
    audioProcessor.loadAudioFile (file.getFullPathName());
    surface.waveformOverview.start (file);
    const auto info = readTrackInfo (file);
    model.track.trackTitle = info.title;
    model.track.trackArtist = info.artist;
    // The transport was stopped above without its button, so the button is set to match;
    // dontSendNotification keeps this from acting as a click.
    transportBar->playButton().setToggleState (false, juce::dontSendNotification);

    // 7. The mode cards.
    model.beatGrid.dynamicMode = isDynamicGridTheDefault();
    // The screen changes before the controls and the layout are updated, since both have to be
    // worked out for the new screen.
    model.setScreen (EditorScreen::fileLoaded);
    updateControlsForState();
    resized();
    updateOverviewBar();
    repaint();
}

void TessikAudioProcessorEditor::openAudioFileChooser()
{
    // The choice arrives through a callback, by which time the editor may have been closed. The
    // SafePointer becomes null in that case, where a captured this would dangle.
    juce::Component::SafePointer<TessikAudioProcessorEditor> self (this);
    services.choosers.chooseFileToOpen ("Select an Audio File...", {}, {},
                                        [self] (const juce::File& chosen)
                                        {
                                            if (self != nullptr)
                                                self->importChosenAudioFile (chosen);
                                        });
}

// Sorts the chosen file into ignored, refused, or loaded with or without a reset first. A file
// that passes goes through filesDropped, so it meets the same checks as a dragged one; the two
// zeros are coordinates which that method does not use.
void TessikAudioProcessorEditor::importChosenAudioFile (const juce::File& file)
{
    switch (chosenFileAction (file, screenToInt (model.getScreen())))
    {
        case ChosenFile::ignore: return;
        case ChosenFile::unsupportedType:
            services.dialogs.show (warning (unsupportedTypeTitle(), unsupportedTypeMessage()), {});
            return;
        case ChosenFile::resetThenDrop:
            resetSession();
            // filesDropped asks acceptsDrop about the current screen, so a reset that leaves the
            // results screen in place is followed by a change to the drop screen.
            if (model.getScreen() == EditorScreen::results)
                model.setScreen (EditorScreen::drop);
            break;
        case ChosenFile::drop: break;
    }
    filesDropped ({ file.getFullPathName() }, 0, 0);
}
