/*
 * Turns actions in the extractor panel into calls on the engine and the track analysis, then shows
 * the results in the panel and tells the surrounding editor through optional hooks, which are
 * tested before use. bindPanel connects the panel's callbacks and has to run before user actions
 * can arrive; trackLoaded then resets the thresholds and extracts the first samples. Pad, version
 * and channel selection share panel.currentSampleName and extractorChannelName. Timeline edits
 * change the drum lanes first, and the analysis peaks and the panel's hit lists are then copied
 * from them.
 */
#include "extractor/ui/SampleExtractorController.h"
#include "editor/services/DialogService.h"
#include "engine/SampleEngine.h"
#include "extractor/ExtractorNames.h"
#include "extractor/PadSampleActions.h"
#include "extractor/SampleExtraction.h"
#include "extractor/SampleStoreApply.h"
#include "extractor/ui/SampleExtractorComponent.h"
#include <cmath>

namespace
{
std::vector<double> toVector (const juce::Array<double>& a)
{
    // The braces select the iterator-range constructor, because pointers to double cannot form a
    // list of doubles. The result is a copy, so later changes to the array do not reach whoever
    // received it.
    return { a.begin(), a.end() };
}

// Any channel outside 0 to kNumDrumChannels - 1 gives "Kick", and reanalyzeSamples relies on this
// by passing -1 when it has no usable channel.
juce::String displayName (int channel)
{
    return (channel >= 0 && channel < kNumDrumChannels)
        ? juce::String (InstrumentTable::info (InstrumentTable::channelAt (channel)).displayName)
        : juce::String ("Kick");
}
}

// alive owns a pointer to this controller, and dialog callbacks keep only a weak reference to it.
// Once the controller is destroyed the weak reference no longer locks, so nothing may hold a
// lasting shared copy of alive.
SampleExtractorController::SampleExtractorController (SampleEngine& sampleEngine, TrackAnalysis& a,
                                                      SampleExtractorComponent& ui, DialogService& d)
    : engine (sampleEngine)
    , analysis (a)
    , panel (ui)
    , dialogs (d)
    , alive (std::make_shared<SampleExtractorController*> (this))
{
}

SampleExtractorController::~SampleExtractorController() = default;

// Shows a one-button box with a null callback, so callers carry on at once and must finish
// restoring their toggles themselves.
void SampleExtractorController::warn (const juce::String& title, const juce::String& message)
{
    MessageBoxRequest box;
    box.icon = MessageBoxRequest::Icon::warning;
    box.title = title;
    box.message = message;
    box.buttons = { "OK" };
    dialogs.show (box, nullptr);
}

// The fallback name covers both an unset hook and a hook that returns an empty name, so the tree
// root always has a label.
juce::String SampleExtractorController::songRootName() const
{
    const auto name = hooks.activeSongName ? hooks.activeSongName() : juce::String();
    return name.isNotEmpty() ? name : juce::String ("ZORVEL_Analysis");
}

// Without hooks both visibleStart and visibleEnd return 0.0, which describes an empty range.
double SampleExtractorController::visibleStart() const
{
    return hooks.visibleStart ? hooks.visibleStart() : 0.0;
}
double SampleExtractorController::visibleEnd() const
{
    return hooks.visibleEnd ? hooks.visibleEnd() : 0.0;
}

// Collects the times of hits flagged as user, one list per drum channel in lane order. A channel
// without a lane keeps an empty list, so the index still matches the channel.
std::array<std::vector<double>, kNumDrumChannels> SampleExtractorController::userNotes() const
{
    std::array<std::vector<double>, kNumDrumChannels> notes;
    if (! hooks.laneHits)
        return notes;
    for (int c = 0; c < kNumDrumChannels; ++c)
        if (const auto* hits = hooks.laneHits (c))
            for (const auto& h : *hits)
                if (h.user)
                    notes[(size_t) c].push_back (h.time);
    return notes;
}

// The callbacks capture a plain this, so the panel may call them only while the controller exists.
// Callbacks such as onPreviewSample and onInstrumentSelected are also called by this class itself,
// which makes the binding part of its own control flow.
void SampleExtractorController::bindPanel()
{
    panel.onInstrumentSelected = [this] (int id) { selectExtractorChannel (id); };
    panel.onPlayBuffer = [this] (const juce::AudioBuffer<float>& b, bool feed)
    {
        if (b.getNumSamples() > 0)
            engine.playPreviewBuffer (b, feed);
    };
    panel.onPadSettingsChanged = [this] (int pad, int version)
    {
        // Versions count from zero, so only edits to version 1 are passed on to the engine here.
        if (version == 0)
            sendPadSamplesToProcessor (pad);
    };
    panel.onEdited = [this]
    {
        if (hooks.markUnsavedEdits)
            hooks.markUnsavedEdits();
    };
    // Moving a threshold only marks the edit and repaints. The samples stay as they are until
    // confirmReanalyzeSamples compares the new value with the last analysed one.
    panel.onThresholdChanged = [this] (float)
    {
        if (hooks.markUnsavedEdits)
            hooks.markUnsavedEdits();
        if (hooks.repaintEditor)
            hooks.repaintEditor();
    };
    panel.onHitSelected = [this] (double t) { loadInspectedHit (t); };
    panel.onSetAsVersion1 = [this] { setInspectedHitAsVersion1(); };
    panel.onPadsReset = [this] { restoreAnalysedSamples(); };
    panel.onPreviewSample = [this] (const juce::String& name, bool play) { previewExtractedSample (name, play); };
    panel.versionCount = [this] (const juce::String& name) { return countSampleVersions (name); };
    panel.versionSlots = [this] (const juce::String& name) { return versionSlots (name); };
    panel.isSampleAvailable = [this] (const juce::String& name) { return isSampleAvailable (name); };
    panel.onTimelineMouse = [this] (const juce::MouseEvent& e, juce::Rectangle<int> area, int phase)
    { handleExtractorTimelineMouse (e, area, phase); };
    for (int i = 0; i < 16; ++i)
        panel.pads[(size_t) i].onClick = [this, i] { onPadClicked (i); };
    for (int v = 0; v < 4; ++v)
        panel.versionCards[(size_t) v].onClick = [this, v] { selectSampleVersion (v); };
}

// The panel receives copies of the peaks of channels 0 to 3, so this has to be called again
// whenever those peaks change.
void SampleExtractorController::refreshMaskingLists()
{
    panel.setMaskingLists (toVector (analysis.channelPeaks[0]), toVector (analysis.channelPeaks[1]),
                           toVector (analysis.channelPeaks[2]), toVector (analysis.channelPeaks[3]));
}

// Current and last analysed thresholds start out equal and the user note counts start at zero, so
// a later reanalysis check measures changes from this point. The thresholds must be set before
// extractBestSamples, because selecting the first instrument reads them.
void SampleExtractorController::trackLoaded()
{
    const std::array<float, 9> defaults{ 0.4f, 0.4f, 0.4f, 0.4f, 0.2f, 0.2f, 0.4f, 0.2f, 0.4f };
    panel.channelThresholds = defaults;
    panel.lastAnalyzedThresholds = defaults;
    panel.lastAnalyzedUserNotesCounts.fill (0);
    refreshMaskingLists();
    extractBestSamples();
}

//==============================================================================
void SampleExtractorController::extractBestSamples()
{
    // Extraction comes first because the search for an available instrument further down asks the
    // engine what it now holds.
    SampleStoreApply::extractBestSamples (engine, analysis);
    if (hooks.computeArchetypePatterns)
        hooks.computeArchetypePatterns();

    panel.rebuildSampleTree ("ZORVEL_Analysis", -1, {});

    const int first =
        SampleExtraction::firstAvailableInstrument ([this] (const juce::String& n) { return isSampleAvailable (n); });
    // A negative index means that no instrument has a sample; the pad selection and the current
    // name are then cleared so that nothing from an earlier track stays selected.
    if (first >= 0)
    {
        const auto name = displayName (first);
        const int id = panel.setChannelProfile (name);
        // The combo is set silently and the callback is called by hand below, so the channel is
        // loaded once and does not depend on whether the combo's id really changed.
        panel.instrumentCombo.setSelectedId (id, juce::dontSendNotification);
        if (panel.onInstrumentSelected)
            panel.onInstrumentSelected (id);
        panel.selectSample ("V1 - RAW", name, false);
        panel.selectTreeItem (name, 0);
    }
    else
    {
        panel.clearPadSelection();
        panel.currentSampleName = {};
    }

    if (hooks.refreshSummaryInstrumentButtons)
        hooks.refreshSummaryInstrumentButtons (true);
    panel.resized();
    panel.repaint();
    if (hooks.repaintEditor)
        hooks.repaintEditor();
}

void SampleExtractorController::confirmReanalyzeSamples()
{
    const double sr = SampleExtraction::effectiveSampleRate (engine.getEngineSampleRate());
    auto input = SampleStoreApply::inputFrom (engine, analysis, userNotes());
    // The effective rate replaces the one in the input, and the same value is later handed to the
    // reanalysis, so detection and extraction work at one rate.
    input.sampleRate = sr;
    std::array<float, kNumDrumChannels> thresholds{}, last{};
    std::array<int, kNumDrumChannels> counts{};
    for (size_t i = 0; i < thresholds.size(); ++i)
    {
        thresholds[i] = panel.channelThresholds[i];
        last[i] = panel.lastAnalyzedThresholds[i];
        counts[i] = panel.lastAnalyzedUserNotesCounts[i];
    }
    const auto report = SampleExtraction::detectSampleChanges (input, thresholds, last, counts);
    const auto box = SampleExtraction::reanalysisPrompt (report);
    // With nothing changed the box is shown without a callback, so no answer to it can start a
    // reanalysis.
    if (! report.anyChanged())
    {
        dialogs.show (box, nullptr);
        return;
    }
    // The answer may come after the editor (and this controller) is gone: it then does nothing.
    std::weak_ptr<SampleExtractorController*> weak = alive;
    // The changed flags and the rate are fixed when the question is asked, whereas
    // reanalyzeSamples reads thresholds and user notes again when the answer arrives.
    const auto changed = report.changed;
    dialogs.show (box,
                  [weak, changed, sr] (int result)
                  {
                      // The locked pointer must be dereferenced twice: the shared object is itself
                      // a pointer to the controller.
                      if (auto self = weak.lock())
                          (*self)->reanalyzeSamples (changed, sr, result);
                  });
}

void SampleExtractorController::reanalyzeSamples (const std::array<bool, kNumDrumChannels>& changed, double sr,
                                                  int result)
{
    // Result 0 is the answer that goes ahead; any other result leaves samples, thresholds and
    // counts untouched.
    if (result != 0)
        return;

    // Combo ids start at one and channels at zero, so id 3 means channel 2. With no selection the
    // id is 0, which gives -1 and is raised to channel 0.
    const int current = juce::jmax (0, panel.instrumentCombo.getSelectedId() - 1);
    std::array<float, kNumDrumChannels> thresholds{}, last{};
    std::array<int, kNumDrumChannels> counts{};
    for (size_t i = 0; i < thresholds.size(); ++i)
    {
        thresholds[i] = panel.channelThresholds[i];
        last[i] = panel.lastAnalyzedThresholds[i];
        counts[i] = panel.lastAnalyzedUserNotesCounts[i];
    }
    SampleStoreApply::reanalyseSamples (engine, analysis, userNotes(), sr, thresholds, changed, last, counts);
    // Stores the values as they stand after the run, so the next confirmReanalyzeSamples compares
    // against this analysis and not an earlier one.
    for (size_t i = 0; i < thresholds.size(); ++i)
    {
        panel.lastAnalyzedThresholds[i] = last[i];
        panel.lastAnalyzedUserNotesCounts[i] = counts[i];
    }
    if (hooks.markUnsavedEdits)
        hooks.markUnsavedEdits();

    const auto name = displayName (current < kNumDrumChannels ? current : -1);
    panel.rebuildSampleTree (songRootName(), -1, name);
    auto* root = panel.sampleTree.getRootItem();
    // The instrument on show may have lost its sample in the new run, in which case the first tree
    // entry is selected instead. If the tree has no entries the old name is selected anyway.
    if (! isSampleAvailable (name) && root != nullptr && root->getNumSubItems() > 0)
    {
        if (auto* first = dynamic_cast<SampleExtractorComponent::ExtractorTreeItem*> (root->getSubItem (0)))
            panel.selectSample (first->name, {}, false);
    }
    else
        panel.selectSample (name, {}, false);

    sendPadSamplesToProcessor (-1);
    if (hooks.refreshSummaryInstrumentButtons)
        hooks.refreshSummaryInstrumentButtons (false);
    if (hooks.markUnsavedEdits)
        hooks.markUnsavedEdits();
    panel.resized();
    panel.repaint();
    if (hooks.repaintEditor)
        hooks.repaintEditor();
}

//==============================================================================
void SampleExtractorController::previewExtractedSample (const juce::String& name, bool play)
{
    if (name.isEmpty())
        return;
    // Finds the first version card that is switched on and stops there; -1 tells the preview
    // helper that none is.
    int toggled = -1;
    for (int i = 0; i < 4 && toggled < 0; ++i)
        if (panel.versionCards[(size_t) i].getToggleState())
            toggled = i;

    const auto outcome =
        PadSampleActions::previewExtractedSample (engine, name, play, toggled,
                                                  [this] (const juce::AudioBuffer<float>& source, double rate)
                                                  {
                                                      // The audio is copied into the panel and the
                                                      // envelope ranges updated before the controls are
                                                      // read, so the values returned belong to the new
                                                      // sample and not to the one shown before.
                                                      panel.sampleMissing = false;
                                                      panel.sampleRate = rate;
                                                      panel.sampleAudio.makeCopyOf (source);
                                                      panel.displayAudio.makeCopyOf (source);
                                                      panel.updateEnvelopeRanges();
                                                      return panel.readControls();
                                                  });

    // Takes the name reported by the helper, which need not be spelled like the requested one.
    // When nothing is found, the buffers are emptied and the hit time becomes -1.0, so no audio
    // from the previous sample remains on view.
    if (outcome.found)
        panel.currentSampleName = outcome.name;
    else
    {
        panel.sampleMissing = true;
        panel.sampleAudio.setSize (1, 0);
        panel.displayAudio.setSize (1, 0);
        panel.hitAudio.setSize (1, 0);
        panel.inspectedHitTime = -1.0;
        panel.updateEnvelopeRanges();
    }
    panel.repaint();
}

// The selected pad goes along with the requested one. Callers pass a pad index after editing one
// pad and -1 after a reanalysis or a restore, which can touch several instruments.
void SampleExtractorController::sendPadSamplesToProcessor (int pad)
{
    PadSampleActions::sendPadSamplesToProcessor (engine, panel.padStore().settings(), panel.getSelectedPad(), pad);
}

void SampleExtractorController::setInspectedHitAsVersion1()
{
    PadSampleActions::InspectedHit hit;
    // The hit refers to the panel's buffer without copying it, so that buffer must stay unchanged
    // until the helper returns.
    hit.audio = &panel.hitAudio;
    hit.time = panel.inspectedHitTime;
    hit.sampleRate = panel.sampleRate;
    hit.startHandle = panel.hitStartFraction;
    hit.endHandle = panel.hitEndFraction;
    hit.instrumentComboId = panel.instrumentCombo.getSelectedId();

    auto controls = panel.readControls();
    // If the helper declines, the method leaves before any card, toggle or unsaved-edit mark
    // changes.
    if (! PadSampleActions::setInspectedHitAsVersion1 (engine, panel.padStore(), hit, controls))
        return;

    panel.showVersionCard (0);
    if (hooks.setVersionButton)
        for (int i = 0; i < 4; ++i)
            hooks.setVersionButton (i, i == 0);
    // Selects the same pad again, now with version index 0, so the pad and the version card agree
    // before the preview starts.
    panel.selectPad (panel.getSelectedPad(), 0);
    panel.syncNormalizeToggle();
    if (hooks.markUnsavedEdits)
        hooks.markUnsavedEdits();
    panel.previewCurrentSample (true);
}

// An unavailable sample yields default slots, without the engine's versions being looked up.
// countSampleVersions builds on this result, so the count and the slots cannot disagree.
SampleAvailability::VersionSlots SampleExtractorController::versionSlots (const juce::String& name) const
{
    if (! isSampleAvailable (name))
        return {};
    return SampleAvailability::versionSlots (PadSampleActions::sourcesOf (engine), name);
}

int SampleExtractorController::countSampleVersions (const juce::String& name) const
{
    return SampleAvailability::countVersions (versionSlots (name));
}

// Nothing is cached here: each call asks the engine afresh, so the answer follows extraction,
// reanalysis and restoring without any update step.
bool SampleExtractorController::isSampleAvailable (const juce::String& name) const
{
    return SampleAvailability::isSampleAvailable (PadSampleActions::sourcesOf (engine), name);
}

void SampleExtractorController::restoreAnalysedSamples()
{
    // The store is restored before the tree is rebuilt and the selected entry is chosen again, so
    // the panel picks up the restored samples. With no entry selected the cast gives null and the
    // selection step is skipped.
    engine.getSampleStore().restoreOriginal();
    panel.rebuildSampleTree (songRootName(), -1, panel.currentSampleName);
    auto* root = panel.sampleTree.getRootItem();
    if (root != nullptr && root->getNumSubItems() > 0)
        if (auto* item =
                dynamic_cast<SampleExtractorComponent::ExtractorTreeItem*> (panel.sampleTree.getSelectedItem (0)))
            panel.selectSample (item->name, {}, false);
    sendPadSamplesToProcessor (-1);
    if (hooks.markUnsavedEdits)
        hooks.markUnsavedEdits();
}

//==============================================================================
void SampleExtractorController::clearSampleAndStopPreview()
{
    panel.sampleAudio.setSize (1, 0);
    panel.displayAudio.setSize (1, 0);
    panel.hitAudio.setSize (1, 0);
    // -1.0 marks that no hit is inspected, matching the hit buffer emptied above.
    panel.inspectedHitTime = -1.0;
    engine.stopPreviewBuffer();
    panel.updateEnvelopeRanges();
    panel.repaint();
}

// In mode 1 the inspected hit is played; otherwise the named sample goes through the panel's
// preview callback, which bindPanel leads to previewExtractedSample. An empty name plays nothing.
void SampleExtractorController::previewOrAudition()
{
    if (panel.mode == 1)
        panel.auditionHit (panel.inspectedHitTime);
    else if (panel.onPreviewSample && panel.currentSampleName.isNotEmpty())
        panel.onPreviewSample (panel.currentSampleName, true);
}

// Refused pads have their toggle undone silently and end in a warning. An accepted pad takes one
// of two paths: a standalone panel also switches the hit browser to the pad's instrument, while an
// embedded one leaves the browser alone and asks the host to update its controls.
void SampleExtractorController::onPadClicked (int i)
{
    if (! PadTable::isValidPad (i))
        return;
    auto& pad = panel.pads[(size_t) i];
    const auto label = PadTable::label (i);

    if (i == 7)
    {
        pad.setToggleState (false, juce::dontSendNotification);
        warn ("Shaker", "Currently Unavailable");
        return;
    }
    if (! panel.isPadAvailable (i))
    {
        pad.setToggleState (false, juce::dontSendNotification);
        // The click has already moved the highlight away, so the pad that was selected before is
        // lit again, provided it still has a sample.
        const int previous = panel.getSelectedPad();
        if (PadTable::isValidPad (previous) && panel.isPadAvailable (previous))
            panel.pads[(size_t) previous].setToggleState (true, juce::dontSendNotification);
        const auto title = canonicalDrumName (label);
        warn (title.isNotEmpty() ? title : label, "No sample detected for this instrument in this song.");
        return;
    }

    // Settings are committed while the old pad is still selected; after selectPad they could no
    // longer be tied to the pad being left.
    panel.commitPadSettings (-1);
    pad.setToggleState (true, juce::dontSendNotification);   // its radio group turns the others off
    if (! panel.isEmbedded())
    {
        // The active version is read before the pad changes, so the new pad opens on the version
        // that was in use.
        const int v = panel.getActiveVersion();
        const auto c = canonicalDrumName (label);
        panel.currentSampleName = c;
        extractorChannelName = c;
        panel.selectPad (i, v);
        panel.selectTreeItem (c, v);
        // The hit browser and the inspector follow the pad's instrument, so the timeline,
        // the inspected hit and the pad always show the same channel.
        selectExtractorChannel (panel.instrumentCombo.getSelectedId());
        if (panel.isSampleAvailableFor (c))
        {
            panel.sampleMissing = false;
            panel.previewCurrentSample (true);
        }
        else
            clearSampleAndStopPreview();
        if (hooks.repaintEditor)
            hooks.repaintEditor();
        return;
    }

    // Here the order is the reverse of the standalone path: the pad is selected with -1 first, and
    // the active version is read afterwards, so it reflects that selection.
    panel.selectPad (i, -1);
    const int v = panel.getActiveVersion();
    // Pads 2 and 3 get an empty name. Their tree entry is still selected by label, but there is no
    // preview, and extractorChannelName keeps its former value.
    const auto c = (i == 2 || i == 3) ? juce::String() : ExtractorNames::padInstrument (i);
    panel.currentSampleName = c;
    panel.selectTreeItem (label, v);
    if (c.isNotEmpty())
    {
        extractorChannelName = c;
        if (panel.isSampleAvailableFor (c))
        {
            panel.sampleMissing = false;
            previewOrAudition();
        }
        else
            clearSampleAndStopPreview();
        if (hooks.updateControlsForState)
            hooks.updateControlsForState();
        if (hooks.repaintEditor)
            hooks.repaintEditor();
    }
}

// v counts from zero, while messages count from one: index 2 is reported as "Version 3". An
// available version is shown and played; otherwise the cards return to a version that can be used.
void SampleExtractorController::selectSampleVersion (int v)
{
    // When the current name is empty or has no canonical form, the label of the selected pad
    // decides which instrument is meant.
    auto s = canonicalDrumName (panel.currentSampleName);
    if (s.isEmpty() && PadTable::isValidPad (panel.getSelectedPad()))
        s = canonicalDrumName (PadTable::label (panel.getSelectedPad()));
    const auto slots = panel.slotsFor (s);

    if (v >= 0 && v < 4 && slots[(size_t) v])
    {
        panel.commitPadSettings (-1);
        int pad = panel.getSelectedPad();
        const int p = ExtractorNames::padIndexForInstrument (s);
        // An instrument without a pad keeps the present selection and toggles. Otherwise the loop
        // lights that one pad and switches off the rest without firing their click handlers.
        if (p != ExtractorNames::noPad)
        {
            pad = p;
            for (int i = 0; i < 16; ++i)
                panel.pads[(size_t) i].setToggleState (i == p, juce::dontSendNotification);
        }
        panel.currentSampleName = s;
        extractorChannelName = s;
        panel.showVersionCard (v);
        if (hooks.setVersionButton)
            for (int i = 0; i < 4; ++i)
                hooks.setVersionButton (i, i == v);
        panel.selectTreeItem (s, v);
        panel.selectPad (pad, v);
        if (panel.isSampleAvailableFor (s))
        {
            panel.sampleMissing = false;
            previewOrAudition();
        }
        else
            clearSampleAndStopPreview();
        return;
    }

    // The click has moved the card highlight, so card and host buttons are set back before the
    // warning appears, starting from the store's active version.
    const int back = SampleAvailability::availableOr (slots, panel.padStore().getActiveVersion());
    panel.showVersionCard (back);
    if (hooks.setVersionButton)
        for (int i = 0; i < 4; ++i)
            hooks.setVersionButton (i, i == back);
    warn ("Version Unavailable",
          "Version " + juce::String (v + 1) + " is not available for "
              + (s.isNotEmpty() ? s : juce::String ("this sample")) + ".");
}

//==============================================================================
void SampleExtractorController::selectExtractorChannel (int id)
{
    // An id without a channel name is ignored, which leaves the previous channel fully in place.
    const auto name = ExtractorNames::channelNameForId (id);
    if (name.isEmpty())
        return;
    extractorChannelName = name;
    // This one index selects the threshold, thumbnail, peaks and onsets, so all of them must use
    // the same channel order.
    const int index = ExtractorNames::thresholdIndexForId (id);
    const float threshold = panel.channelThresholds[(size_t) index];
    panel.sampleRate = PadSampleActions::renderRate (engine);
    panel.setChannelProfile (extractorChannelName);

    double length = hooks.trackLengthSeconds ? hooks.trackLengthSeconds() : 0.0;
    // Written as a negated comparison so that NaN is treated like zero. The fallback divides
    // samples by the rate set above: 480000 samples at 48000 Hz give 10 seconds.
    if (! (length > 0.0) && engine.getReferenceAudio().getNumSamples() > 0)
        length = engine.getReferenceAudio().getNumSamples() / panel.sampleRate;
    panel.setChannelSource (index, hooks.channelThumbnail ? hooks.channelThumbnail (index) : nullptr,
                            toVector (analysis.channelPeaks[(size_t) index]),
                            toVector (analysis.channelOnsets[(size_t) index]), length, threshold);
}

// Cuts a window around time t out of the audio. With 125 ms before, 250 ms after and a rate of
// 48000, t = 2.0 gives samples 90000 to 108000, a clip of 18000. An empty reference or a t that is
// not finite changes nothing.
void SampleExtractorController::loadInspectedHit (double t)
{
    const auto& reference = engine.getReferenceAudio();
    if (reference.getNumSamples() <= 0 || ! std::isfinite (t))
        return;
    const int id = panel.instrumentCombo.getSelectedId();
    const juce::AudioBuffer<float>* source = &reference;
    // Ids 1 to 9 stand for channels 0 to 8. The channel's own audio is preferred, and the full
    // reference serves when that channel is empty.
    if (id >= 1 && id <= 9 && engine.getChannelAudio (id - 1).getNumSamples() > 0)
        source = &engine.getChannelAudio (id - 1);

    const double r = PadSampleActions::renderRate (engine);
    // Only the start is raised to zero; the end does not shift. A hit at t = 0 with the same
    // window therefore gives 12000 samples, not 18000.
    const auto first = (juce::int64) juce::jmax (0.0, std::trunc ((t - panel.capturePreMs / 1000.0) * r));
    const auto last = (juce::int64) std::trunc ((panel.capturePostMs / 1000.0 + t) * r);
    const auto len = juce::jmin ((juce::int64) source->getNumSamples(), last) - first;
    // A window that lies wholly past the end of the source has no length, and the hit loaded
    // earlier stays on view.
    if (len <= 0)
        return;

    panel.hitAudio.setSize (source->getNumChannels(), (int) len);
    for (int c = 0; c < source->getNumChannels(); ++c)
        panel.hitAudio.copyFrom (c, 0, *source, c, (int) first, (int) len);
    if (source->hasBeenCleared())
        panel.hitAudio.clear();
    // The handles are fractions of the clip, so they return to its full width whenever a new clip
    // is loaded.
    panel.hitStartFraction = 0.0;
    panel.hitEndFraction = 1.0;
    panel.inspectedHitTime = t;
    panel.repaint();
}

void SampleExtractorController::handleExtractorTimelineMouse (const juce::MouseEvent& e, juce::Rectangle<int> area,
                                                              int phase)
{
    auto button = TimelineHitEdit::Button::other;
    // Phase 0 is the press, 1 the drag and 2 the release. After the press, anything but the right
    // button counts as left, even if no button is reported down; a press with neither button stays
    // "other".
    if (e.mods.isLeftButtonDown() || (phase != 0 && ! e.mods.isRightButtonDown()))
        button = TimelineHitEdit::Button::left;
    else if (e.mods.isRightButtonDown())
        button = TimelineHitEdit::Button::right;
    timelineMouse (e.position.x, button, area, phase);
}

// Converts the mouse position to a time, snaps it, applies the edit to the lane and then brings
// every dependent list up to date. Without a lane for the current sample, a press can still load a
// hit into the inspector, but nothing is edited.
void SampleExtractorController::timelineMouse (float mouseX, TimelineHitEdit::Button button, juce::Rectangle<int> area,
                                               int phase)
{
    const double vs = visibleStart(), ve = visibleEnd();
    const double c = TimelineHitEdit::timeAt (mouseX, (float) area.getX(), (float) area.getWidth(), vs, ve);
    const auto& hits = panel.hitBrowser().hitTimes();
    // This is a copy, so the snap targets stay fixed even though the browser's hit times are
    // replaced further down. The raw peaks serve when the browser has no hits.
    const auto snapList = ! hits.empty() ? hits : toVector (analysis.rawPeaks);
    double s = TimelineHitEdit::snap (snapList, c);

    const int channel = TimelineHitEdit::laneChannelForSampleName (panel.currentSampleName);
    auto* lane = (channel >= 0 && hooks.laneHits) ? hooks.laneHits (channel) : nullptr;

    TimelineHitEdit::StepResult step;
    // Drag and release count only after a press has started a drag, and the time settled by that
    // drag then replaces the plain snapped time.
    if (lane != nullptr)
    {
        if (phase == 0)
            step = laneDrag.press (*lane, c, snapList, button,
                                   hooks.laneSnapStepBeats ? hooks.laneSnapStepBeats (channel) : 0.0,
                                   hooks.pushDrumEditorUndo);
        else if (phase == 1 && laneDrag.isDragging())
            step = laneDrag.drag (*lane, c, snapList);
        else if (phase == 2 && laneDrag.isDragging())
            step = laneDrag.release (*lane);
        if (step.moved)
            s = step.snapped;
    }

    // The inspector follows a press and a hit being dragged.
    if (((phase == 0 && button == TimelineHitEdit::Button::left) || (phase == 1 && laneDrag.isDragging()))
        && engine.getReferenceAudio().getNumSamples() > 0)
        loadInspectedHit (s);

    if (lane == nullptr)
        return;

    // The lanes are the source here: each channel that has one gets its peaks rebuilt from it.
    // This must precede the two refreshes below, which copy those peaks, while channels without a
    // lane keep theirs.
    if (hooks.laneHits)
        for (int ch = 0; ch < kNumDrumChannels; ++ch)
            if (const auto* l = hooks.laneHits (ch))
            {
                auto& list = analysis.channelPeaks[(size_t) ch];
                list.clearQuick();
                for (const auto& h : *l)
                    list.add (h.time);
            }
    refreshMaskingLists();
    if (panel.hitBrowser().channelId() >= 0 && panel.hitBrowser().channelId() < kNumDrumChannels)
        panel.updateHitTimes (toVector (analysis.channelPeaks[(size_t) panel.hitBrowser().channelId()]));

    // Structural edits are announced through lanesEdited, while a plain move only needs repainting
    // and new labels. In both cases the nearest hit is selected after the list update, so the
    // moved hit can be found at its new time.
    if (step.structural)
    {
        if (hooks.lanesEdited)
            hooks.lanesEdited();
        if (step.moved)
            panel.selectNearestHit (s, vs, ve);
    }
    else if (step.moved)
    {
        if (hooks.repaintEditor)
            hooks.repaintEditor();
        panel.updateHitBrowserLabels();
        panel.selectNearestHit (s, vs, ve);
    }

    if (phase == 2 && step.moved)
    {
        const double t = panel.hitBrowser().currentHitTime();
        // A negative time means the browser has no current hit, so there is nothing to navigate to
        // or play.
        if (t >= 0.0)
        {
            if (panel.onHitNavigated)
                panel.onHitNavigated (t);
            panel.auditionHit (-1.0);
        }
    }

    panel.updateHitBrowserLabels();
    if (hooks.repaintEditor)
        hooks.repaintEditor();
    panel.repaint();
    if (hooks.repaintLane)
    {
        // Channels 0 to 3 supply the masking lists and are repainted whichever lane was edited;
        // the edited channel follows, since it may lie outside that group.
        for (int ch : { 0, 1, 2, 3 })
            hooks.repaintLane (ch);
        hooks.repaintLane (channel);
    }
}
