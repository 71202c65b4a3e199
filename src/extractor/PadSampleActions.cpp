/*
 * Carries audio from the engine's sample store through the one-shot renderer and back to the
 * engine, either as pattern rows or as a preview. The functions keep no state of their own:
 * samples and rate are read from the engine on each call, and pad settings come in from the
 * caller. A change to the store must therefore come before the render that should hear it. Making
 * an inspected hit version 1 follows that order, storing the audio first, then deriving and
 * committing the controls, then sending the row.
 */
#include "extractor/PadSampleActions.h"
#include "core/SampleNames.h"
#include "engine/SampleEngine.h"

// The result holds references to the engine's maps, not copies, so it must not outlive them.
PadSampleSources PadSampleActions::sourcesOf (const SampleEngine& engine)
{
    const auto& samples = engine.getSampleStore().working();
    return { samples.versionSamples, samples.bestSamples };
}

double PadSampleActions::renderRate (const SampleEngine& engine)
{
    return PadRenderer::effectiveRate (engine.getEngineSampleRate());
}

std::array<juce::AudioBuffer<float>, kNumDrumChannels>
PadSampleActions::renderPatternRows (const PadSampleSources& sources, const PadSettingsGrid& pads, int selectedPad,
                                     double sampleRate)
{
    std::array<juce::AudioBuffer<float>, kNumDrumChannels> rows;
    for (int r = 0; r < kNumDrumChannels; ++r)
    {
        const auto row = InstrumentTable::rowAt (r);
        // A skipped row keeps its empty buffer, so the array index still equals the row index.
        if (row == PatternRow::Shaker)
            continue;
        // The selected pad takes over the row it feeds; the other rows use their default pad.
        const int pad = PadTable::padFeedsRow (selectedPad, row) ? selectedPad : PadTable::defaultPadForRow (row);
        if (! PadTable::isValidPad (pad))
            continue;
        rows[(size_t) r] =
            renderPadSample (sources, PadTable::rowInstrumentName (row), 0, pads[(size_t) pad][0], sampleRate);
    }
    return rows;
}

void PadSampleActions::sendPadSamplesToProcessor (SampleEngine& engine, const PadSettingsGrid& pads, int selectedPad,
                                                  int pad)
{
    const auto sources = sourcesOf (engine);
    const double rate = renderRate (engine);

    // A valid pad updates its own row only; any other value, such as -1, rebuilds the whole
    // pattern.
    if (PadTable::isValidPad (pad))
    {
        const int r = PadTable::rowIndexForPad (pad);
        if (r < 0)
            return;
        const auto oneShot = renderPadSample (sources, PadTable::rowInstrumentName (InstrumentTable::rowAt (r)), 0,
                                              pads[(size_t) pad][0], rate);
        // An empty render is not sent, so it does not overwrite the row with silence.
        if (oneShot.getNumSamples() > 0)
            engine.setPatternRowSample (r, oneShot);
        return;
    }

    engine.setPatternRowSamples (renderPatternRows (sources, pads, selectedPad, rate));
}

//==============================================================================
PadSampleActions::PreviewTarget PadSampleActions::parsePreviewName (const juce::String& fullName, int toggledVersion)
{
    PreviewTarget target;
    auto name = fullName;
    if (name.contains (" (Raw Hit @"))
        name = name.upToFirstOccurrenceOf (" (Raw Hit @", false, false);
    name = name.trim();

    // Without a valid toggled version the target is -1, which findSource answers from the best
    // samples alone.
    target.version = PadTable::isValidVersion (toggledVersion) ? toggledVersion : -1;
    if (name.contains (" - Variation "))
    {
        // Names count from 1 and versions from 0: "Snare - Variation 3" gives name "Snare" and
        // version 2. Text that is not a number reads as 0, which leaves both the name and the
        // toggled version as they were.
        const int number = name.fromFirstOccurrenceOf (" - Variation ", false, false).getIntValue();
        if (number > 0)
        {
            target.version = number - 1;
            name = name.upToFirstOccurrenceOf (" - Variation ", false, false).trim();
        }
    }
    target.name = name;
    return target;
}

PadSampleActions::PreviewOutcome PadSampleActions::previewExtractedSample (
    SampleEngine& engine, const juce::String& fullName, bool play, int toggledVersion,
    const std::function<SampleEditParams (const juce::AudioBuffer<float>&, double)>& loadSource)
{
    PreviewOutcome outcome;
    if (fullName.isEmpty())
        return outcome;

    const auto target = parsePreviewName (fullName, toggledVersion);
    outcome.name = target.name;
    outcome.version = target.version;

    const auto* source = PadRenderer::findSource (sourcesOf (engine), target.name, target.version);
    if (source == nullptr)
    {
        // With nothing to play, the preview is stopped even when `play` is false.
        engine.stopPreviewBuffer();
        return outcome;
    }

    outcome.found = true;
    const double rate = renderRate (engine);
    auto controls = loadSource ? loadSource (*source, rate) : SampleEditParams();
    controls.normalize = false;

    outcome.oneShot = renderPadSample (*source, controls, rate);
    if (play && outcome.oneShot.getNumSamples() > 0)
        engine.playPreviewBuffer (outcome.oneShot, true);
    return outcome;
}

//==============================================================================
juce::String PadSampleActions::instrumentForComboId (int comboId)
{
    const int c = InstrumentTable::channelIndexForComboId (comboId);
    return c >= 0 ? juce::String (InstrumentTable::info (InstrumentTable::channelAt (c)).displayName) : juce::String();
}

void PadSampleActions::storeHitAsVersion1 (VersionSampleMap& versionSamples, BestSampleMap& bestSamples,
                                           std::map<juce::String, double>& customV1Times,
                                           const juce::String& instrument, const juce::AudioBuffer<float>& hit,
                                           double hitTime)
{
    if (instrument.isEmpty() || hit.getNumSamples() <= 0)
        return;

    bestSamples[instrument] = hit;
    // A negative time means unknown and leaves an earlier entry in place.
    if (hitTime >= 0.0)
        customV1Times[instrument] = hitTime;

    // Only the first version is replaced, so later ones survive; an instrument without versions
    // gets a list of one.
    auto& versions = versionSamples[instrument];
    if (versions.empty())
        versions = { hit };
    else
        versions.front() = hit;

    // The partner name receives the whole version list, not just the new hit, so its own later
    // versions are replaced too.
    if (const auto other = SampleNames::hatsPartnerOf (instrument); other.isNotEmpty())
    {
        bestSamples[other] = bestSamples[instrument];
        versionSamples[other] = versionSamples[instrument];
        auto t = customV1Times.find (instrument);
        if (t != customV1Times.end())
            customV1Times[other] = t->second;
    }
}

// Settings not assigned here, such as the EQ, pass through from the caller's `c`. The handles are
// fractions of the hit, turned into percent for the trim.
SampleEditParams PadSampleActions::controlsForInspectedHit (SampleEditParams c, const juce::String& instrument,
                                                            double hitLengthMs, double startHandle, double endHandle)
{
    c.start = startHandle * 100.0;
    c.length = endHandle * 100.0;

    double region = (endHandle - startHandle) * hitLengthMs;
    // A region under 10 ms, including one with crossed handles, is timed as the full hit.
    if (region < 10.0)
        region = hitLengthMs;

    const bool cymbal = instrument == "Crash" || instrument == "Open Hat" || instrument == "Ride";
    c.sustain = cymbal ? 85.0 : 100.0;
    c.release = cymbal ? 50.0 : 10.0;
    c.delay = 0.0;
    c.attack = 0.5;
    // Hold takes what attack, decay and release leave over. Handles 0.25 and 0.75 on a 400 ms hit
    // give 200 ms: hold is 200 - 15.5 = 184.5, or 144.5 for a cymbal with its 50 ms release. The 5
    // ms floor keeps short regions from going negative, at the price of an envelope longer than
    // the region.
    c.hold = std::max (region - (c.release + 5.0 + 0.5), 5.0);
    c.decay = 5.0;
    c.gain = 0.0;
    c.pan = 0.0;
    c.pitch = 0.0;
    c.fine = 0.0;
    c.drive = 0.0;
    c.punch = 0.0;
    c.tone = 0.0;
    c.width = 50.0;
    c.reverse = false;
    return c;
}

// Returns false without storing audio when the hit is empty or its combo id names no instrument;
// on success `controls` is overwritten with the new settings.
bool PadSampleActions::setInspectedHitAsVersion1 (SampleEngine& engine, PadStore& store, const InspectedHit& hit,
                                                  SampleEditParams& controls)
{
    if (hit.audio == nullptr || hit.audio->getNumSamples() <= 0)
        return false;

    store.pushUndoSnapshot();

    const auto instrument = instrumentForComboId (hit.instrumentComboId);
    if (instrument.isEmpty())
        return false;

    auto& samples = engine.getSampleStore().editWorking();
    storeHitAsVersion1 (samples.versionSamples, samples.bestSamples, samples.customV1Times, instrument, *hit.audio,
                        hit.time);

    store.setActiveVersion (0);
    // For example, 22050 samples at 44100 Hz give 500 ms; a rate of 0 falls back to 44100 rather
    // than dividing by zero.
    const double lengthMs = hit.audio->getNumSamples() / PadRenderer::effectiveRate (hit.sampleRate) * 1000.0;
    controls = controlsForInspectedHit (controls, instrument, lengthMs, hit.startHandle, hit.endHandle);
    store.commitPadSettings (controls, -1);
    // Comes last because it renders from the samples and settings stored above.
    sendPadSamplesToProcessor (engine, store.settings(), store.getSelectedPad(), store.getSelectedPad());
    return true;
}
