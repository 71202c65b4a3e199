/*
 * Turns file changes, starts, stops and jumps asked for on the message thread into numbered
 * orders, and carries them out on the audio thread at the start of a block. Those requests edit
 * one orders record, tell the read-outs what to expect and end in send(). A block then runs
 * beginBlock, wrapLoop, applyFades on the rendered output and endBlock. The loop, the mode, the
 * fades and a seek that must fade first bypass the orders: they live in atomics that both threads
 * touch, so the sequence of their writes matters.
 */
#include "engine/EngineTransport.h"
#include <cmath>

EngineTransport::EngineTransport() = default;

// The handover frees the orders it holds first; the sets go with the last orders that name
// them, each set's transport sources before the voices they play.
EngineTransport::~EngineTransport() = default;

void EngineTransport::prepare (int blockSize, double rate)
{
    // At least 1, so the sets are not built for an empty or negative block.
    preparedBlockSize = juce::jmax (blockSize, 1);
    preparedRate = rate;

    // The same files, prepared again; the audio thread carries their places over.
    if (orders.stems != nullptr)
        orders.stems = std::make_shared<StemSet> (orders.stems->getReaders(), preparedBlockSize, rate,
                                                  orders.stems->getSerial(), false);
    // A rebuilt set keeps its old serial. With a new one, a start or jump sent earlier but not yet
    // applied would count as older than the set and be skipped in apply().
    if (orders.drums != nullptr)
        orders.drums = std::make_shared<DrumSet> (orders.drums->getReaders(), preparedBlockSize, rate,
                                                  orders.drums->getSerial(), false);
    if (orders.preview != nullptr)
        orders.preview = std::make_shared<PreviewSet> (orders.preview->getReaders(), preparedBlockSize, rate,
                                                       orders.preview->getSerial(), true);
    // The lengths are read again from the rebuilt sets; a source without a file shows 0.
    for (int i = 0; i < numStems; ++i)
        stemReadouts[(size_t) i].setLength (isStemLoaded (i) ? orders.stems->getLengthInSeconds ((size_t) i) : 0.0);
    for (int i = 0; i < numChannels; ++i)
        drumReadouts[(size_t) i].setLength (isDrumLoaded (i) ? orders.drums->getLengthInSeconds ((size_t) i) : 0.0);
    if (orders.preview != nullptr)
        previewReadout.setLength (orders.preview->getLengthInSeconds (0));
    send();
}

// Leaves the orders and their sets in place, so a later prepare() can rebuild them from the same
// readers.
void EngineTransport::release()
{
    handover.collect();
}

void EngineTransport::send()
{
    // The same number that nextSerial() gave the caller, since orders.serial has not changed in
    // between. With orders at 7, setStems stamps its set 8 and the orders that carry it become 8
    // here; a start after that gets 9.
    orders.serial = nextSerial();
    // A copy goes out, so later edits of the record never touch what the audio thread reads; the
    // sets themselves are shared. Each copy holds the latest run and jump requests, so orders that
    // are replaced before a block takes them do not lose a request that still stands.
    handover.send (std::make_unique<Orders> (orders));
}

//==============================================================================
void EngineTransport::setStems (std::array<Reader, numStems> readers)
{
    const auto serial = nextSerial();
    StemSet::Readers files;
    for (size_t i = 0; i < files.size(); ++i)
        files[i] = std::shared_ptr<juce::AudioFormatReader> (std::move (readers[i]));
    auto set = std::make_shared<StemSet> (files, preparedBlockSize, preparedRate, serial, false);
    // Must come before the set is moved into the orders below, as it still reads the set.
    for (size_t i = 0; i < files.size(); ++i)
    {
        stemReadouts[i].setLength (set->hasFile (i) ? set->getLengthInSeconds (i) : 0.0);
        stemReadouts[i].requestPlaying (serial, false);
        stemReadouts[i].requestPosition (serial, 0.0);
    }
    // A group without any file is sent as null, which takeOver() replaces with the empty set.
    orders.stems = set->hasAnyFile() ? std::move (set) : nullptr;
    send();
}

void EngineTransport::setDrums (std::array<Reader, numChannels> readers)
{
    const auto serial = nextSerial();
    DrumSet::Readers files;
    for (size_t i = 0; i < files.size(); ++i)
        files[i] = std::shared_ptr<juce::AudioFormatReader> (std::move (readers[i]));
    auto set = std::make_shared<DrumSet> (files, preparedBlockSize, preparedRate, serial, false);
    for (size_t i = 0; i < files.size(); ++i)
    {
        drumReadouts[i].setLength (set->hasFile (i) ? set->getLengthInSeconds (i) : 0.0);
        drumReadouts[i].requestPlaying (serial, false);
        drumReadouts[i].requestPosition (serial, 0.0);
    }
    orders.drums = set->hasAnyFile() ? std::move (set) : nullptr;
    send();
}

void EngineTransport::setPreview (Reader reader)
{
    // Nothing to stop and nothing to load: no serial is used and no orders are sent.
    if (reader == nullptr && orders.preview == nullptr)
        return;
    const auto serial = nextSerial();
    if (reader != nullptr)
    {
        PreviewSet::Readers files{ std::shared_ptr<juce::AudioFormatReader> (std::move (reader)) };
        orders.preview = std::make_shared<PreviewSet> (files, preparedBlockSize, preparedRate, serial, true);
        previewReadout.setLength (orders.preview->getLengthInSeconds (0));
        // Start, stop and jump requests have no bit for the preview, so its playing state is asked
        // for here, together with its file.
        previewReadout.requestPlaying (serial, true);
        previewReadout.requestPosition (serial, 0.0);
    }
    else
    {
        orders.preview = nullptr;
        previewReadout.setLength (0.0);
        previewReadout.requestPlaying (serial, false);
        previewReadout.requestPosition (serial, 0.0);
    }
    send();
}

bool EngineTransport::isStemLoaded (int stem) const noexcept
{
    // The range is checked before the index is used, so any int may be passed. Reads the message
    // thread's own orders, which may be ahead of what the audio thread plays.
    return stem >= 0 && stem < numStems && orders.stems != nullptr && orders.stems->hasFile ((size_t) stem);
}

bool EngineTransport::isDrumLoaded (int channel) const noexcept
{
    return channel >= 0 && channel < numChannels && orders.drums != nullptr && orders.drums->hasFile ((size_t) channel);
}

//==============================================================================
juce::uint32 EngineTransport::runMaskForMode() const noexcept
{
    // With 4 stems and 9 channels, allStems is 15 and allDrums is 511 shifted up by 4, or 8176.
    // Drum mode gives 8177: stem 0 runs along with the channels because the position read-out and
    // the loop follow it.
    constexpr juce::uint32 allStems = (1u << numStems) - 1u;
    constexpr juce::uint32 allDrums = ((1u << numChannels) - 1u) << drumBit;
    return drumMode.load() ? (1u | allDrums) : allStems;
}

// Bit i stands for stem i and bit drumBit + i for drum channel i; a clear bit stops its source, so
// a mask of 0 stops them all. Only loaded sources have their read-out told, since endBlock()
// publishes nothing for the others.
void EngineTransport::requestRun (juce::uint32 mask)
{
    const auto serial = nextSerial();
    orders.runSerial = serial;
    orders.runMask = mask;
    for (int i = 0; i < numStems; ++i)
        if (isStemLoaded (i))
            stemReadouts[(size_t) i].requestPlaying (serial, ((mask >> i) & 1u) != 0);
    for (int i = 0; i < numChannels; ++i)
        if (isDrumLoaded (i))
            drumReadouts[(size_t) i].requestPlaying (serial, ((mask >> (drumBit + i)) & 1u) != 0);
    send();
}

// Asks the read-outs, not the sets, which belong to the audio thread. The preview does not count.
bool EngineTransport::anySourcePlaying() const noexcept
{
    for (auto& r : stemReadouts)
        if (r.isPlaying())
            return true;
    for (auto& r : drumReadouts)
        if (r.isPlaying())
            return true;
    return false;
}

void EngineTransport::setPlaying (bool play)
{
    playing.exchange (play);
    if (! play)
    {
        // A seek still fading is dropped, or a later block would finish the fade and jump. If the
        // audio thread has already seen the flag, the -1 written next can still keep it from
        // moving.
        fadeOutThenSeek.exchange (false);
        pendingSeek.exchange (-1.0);
        requestRun (0);
        return;
    }

    // Set before the start is sent, so the block that starts the sources fades them in.
    fadeOutResetRequested.exchange (true);
    // The gain is 0 before the orders go out; the other way round, a block could start the sources
    // at full level.
    fadeInGain.exchange (0.0f);
    requestRun (runMaskForMode());
}

bool EngineTransport::seek (double seconds, const std::function<void()>& movedNow)
{
    if (! std::isfinite (seconds))
        return false;
    seconds = juce::jmax (0.0, seconds);   // -1 marks "no seek pending"

    if (anySourcePlaying())
    {
        // The target is stored before the flag, so a block that sees the flag finds the target.
        // Another seek during the fade just replaces the target.
        pendingSeek.exchange (seconds);
        fadeOutThenSeek.exchange (true);
        return false;
    }

    // No source plays, so there is nothing to fade: any waiting seek is cancelled and the jump
    // travels with the orders.
    fadeOutThenSeek.exchange (false);
    pendingSeek.exchange (-1.0);
    const auto serial = nextSerial();
    orders.moveSerial = serial;
    orders.moveTo = seconds;
    for (int i = 0; i < numStems; ++i)
        if (isStemLoaded (i))
            stemReadouts[(size_t) i].requestPosition (serial, orders.stems->positionAfterMove ((size_t) i, seconds));
    // The read-outs get the place each file will really take, as its set works it out, so the
    // display moves without waiting for a block.
    for (int i = 0; i < numChannels; ++i)
        if (isDrumLoaded (i))
            drumReadouts[(size_t) i].requestPosition (serial, orders.drums->positionAfterMove ((size_t) i, seconds));
    send();
    if (movedNow)
        movedNow();

    // The transport can be on with every source stopped, for instance after the files have run
    // out. The restart takes the serial after the jump's; if one block receives both, apply()
    // handles both before any audio is read.
    if (playing.load())
    {
        fadeInGain.exchange (0.0f);
        requestRun (runMaskForMode());
    }
    return true;
}

void EngineTransport::setLoopRegion (bool enabled, double start, double end)
{
    // Turns the loop off but keeps the former bounds.
    if (! std::isfinite (start) || ! std::isfinite (end))
    {
        loopEnabled.exchange (false);
        return;
    }
    loopStart.exchange (start);
    loopEnd.exchange (end);
    // The bounds are in place before the loop is switched on. A region must be longer than 0.05 s:
    // 10.0 to 10.04 is stored but stays disabled.
    loopEnabled.exchange (enabled && end > start + 0.05);
}

// Touches only the shared flags, the bounds and the pending seek. No orders are sent, so the sets
// and their read-outs stay as they are.
void EngineTransport::reset()
{
    drumMode.exchange (false);
    playing.exchange (false);
    loopEnabled.exchange (false);
    fadeOutThenSeek.exchange (false);
    loopStart.exchange (0.0);
    loopEnd.exchange (0.0);
    pendingSeek.exchange (-1.0);
    // Asks for the reset instead of writing the gain, which only the audio thread writes;
    // beginBlock() carries it out.
    fadeOutResetRequested.exchange (true);
}

//==============================================================================
void EngineTransport::takeOver (const Orders& next) noexcept
{
    // Runs while the previous orders still belong to this thread, so the sets in use may be read.
    auto* nextStems = next.stems != nullptr ? next.stems.get() : &noStems;
    auto* nextDrums = next.drums != nullptr ? next.drums.get() : &noDrums;
    auto* nextPreview = next.preview != nullptr ? next.preview.get() : &noPreview;
    // Orders that only start, stop or jump name the same set again, and then there is no place to
    // carry over.
    if (nextStems != stems)
        nextStems->continueFrom (*stems);
    if (nextDrums != drums)
        nextDrums->continueFrom (*drums);
    if (nextPreview != previewSet)
        nextPreview->continueFrom (*previewSet);
    // The raw pointers switch before this returns, as the old sets need not outlive the hand-over.
    // They are never null, so the rest of the block needs no checks.
    stems = nextStems;
    drums = nextDrums;
    previewSet = nextPreview;
}

void EngineTransport::apply (const Orders& o) noexcept
{
    // A request applies to the sets that were handed over before it. A stop comes before a
    // jump, so a source that fades out does so from where it played and then stands at the
    // jump's target.
    if (o.runSerial != appliedRun)
    {
        // Recorded even when the sets below are too new for the request, so it is not tried again
        // on later orders.
        appliedRun = o.runSerial;
        const auto run = [] (auto& set, size_t i, bool wanted)
        {
            if (wanted && ! set.isRunning (i))
                set.start (i);
            else if (! wanted && set.isRunning (i))
                set.stop (i);
        };
        // Strictly older: a set stamped 8 obeys a start numbered 9, while a set stamped 10 arrived
        // after it and stays as it was built.
        if (stems->getSerial() < o.runSerial)
            for (size_t i = 0; i < (size_t) numStems; ++i)
                run (*stems, i, ((o.runMask >> i) & 1u) != 0);
        if (drums->getSerial() < o.runSerial)
            for (size_t i = 0; i < (size_t) numChannels; ++i)
                run (*drums, i, ((o.runMask >> (drumBit + i)) & 1u) != 0);
    }
    if (o.moveSerial != appliedMove)
    {
        appliedMove = o.moveSerial;
        if (stems->getSerial() < o.moveSerial)
            for (size_t i = 0; i < (size_t) numStems; ++i)
                stems->moveTo (i, o.moveTo);
        if (drums->getSerial() < o.moveSerial)
            for (size_t i = 0; i < (size_t) numChannels; ++i)
                drums->moveTo (i, o.moveTo);
    }
}

void EngineTransport::beginBlock() noexcept
{
    // The callback switches the sets first, so the requests applied below reach the new ones.
    const auto* current = handover.receive ([this] (const Orders*, const Orders* next) noexcept { takeOver (*next); });
    // The same orders can come back block after block; the serial lets them be applied once. Null
    // means that none have arrived yet.
    if (current != nullptr && current->serial != takenSerial)
    {
        takenSerial = current->serial;
        apply (*current);
    }
    if (fadeOutResetRequested.exchange (false))
        fadeOutGain.store (1.0f, std::memory_order_relaxed);
}

bool EngineTransport::anyPlaying (bool drumsOnly) const noexcept
{
    return drumsOnly ? drums->anyRunning() : stems->anyRunning();
}

double EngineTransport::getClockSeconds() const noexcept
{
    return (drumMode.load() && drums->isRunning (0)) ? drums->getPosition (0) : stems->getPosition (0);
}

bool EngineTransport::moveSourcesTo (double seconds, bool drumsToo) noexcept
{
    // With the drums, only stem 0 moves along as the clock and the other stems keep their places;
    // without them, all stems move and the channels stay.
    for (size_t i = 0; i < (size_t) numStems; ++i)
        if (! drumsToo || i == 0)
            stems->moveTo (i, seconds);
    if (drumsToo)
        for (size_t i = 0; i < (size_t) numChannels; ++i)
            drums->moveTo (i, seconds);
    return drumsToo;
}

bool EngineTransport::wrapLoop() noexcept
{
    // On a block boundary, before any audio is read.
    const double ls = loopStart.load(), le = loopEnd.load();
    // Wraps when stem 0 has reached the end or has stopped, so a file shorter than the loop still
    // repeats: with a loop of 2 to 10 s and an 8 s file, it wraps once the file has run out. A
    // seek that is fading goes first. The length is tested again because the two bounds are loaded
    // one after the other.
    if (! (playing.load() && loopEnabled.load() && ! fadeOutThenSeek.load() && le > ls + 0.05
           && (stems->getPosition (0) >= le || ! stems->isRunning (0))))
        return false;

    const bool drumsOn = drumMode.load();
    moveSourcesTo (ls, drumsOn);
    // Started again because a source may have stopped at the end of its file.
    for (size_t i = 0; i < (size_t) numStems; ++i)
        if (! drumsOn || i == 0)
            stems->start (i);
    if (drumsOn)
        for (size_t i = 0; i < (size_t) numChannels; ++i)
            drums->start (i);
    // The new pass begins with the start fade alone, without what was left of a seek fade.
    fadeOutGain.store (1.0f, std::memory_order_relaxed);
    fadeInGain.store (0.0f);
    return true;
}

bool EngineTransport::applyFades (juce::AudioBuffer<float>& out, int numSamples, double rate) noexcept
{
    bool drumsJumped = false;
    const int outChannels = out.getNumChannels();
    float* const* data = out.getArrayOfWritePointers();
    // A full seek fade takes 6 ms: at 48000 Hz that is 288 samples, a step of about 0.0035. The
    // lower limit of 1 keeps the division valid for tiny or zero rates.
    const float seekStep = (float) (1.0 / juce::jmax (rate * 0.006, 1.0));
    float fadeOut = fadeOutGain.load (std::memory_order_relaxed);

    if (fadeOutThenSeek.load())
    {
        for (int s = 0; s < numSamples; ++s)
        {
            fadeOut -= seekStep;
            // Repeated float steps rarely land exactly on the end, so a gain this close is snapped
            // to it; the tests for 0 here and for 1 below rely on that.
            if (fadeOut < 1.0e-5f)
                fadeOut = 0.0f;
            for (int c = 0; c < outChannels; ++c)
                data[c][s] *= fadeOut;
        }
        // This block's audio is already rendered, so the jump is heard from the next one. At 48000
        // Hz a block of 512 is silent from about sample 288 on, then the sources move; with blocks
        // of 128 that happens in the third.
        if (fadeOut <= 0.0f)
        {
            const double target = pendingSeek.load();
            // Negative when a stop cancelled the seek in the meantime: the fade ends without a
            // jump.
            if (target >= 0.0)
                drumsJumped = moveSourcesTo (target, drumMode.load());
            fadeOutThenSeek.store (false);
        }
        fadeOutGain.store (fadeOut, std::memory_order_relaxed);
    }
    else if (fadeOut < 1.0f)
    {
        // After the jump the gain rises from 0 again over the same 6 ms, across as many blocks as
        // it takes.
        for (int s = 0; s < numSamples; ++s)
        {
            fadeOut += seekStep;
            if (fadeOut > 1.0f - 1.0e-5f)
                fadeOut = 1.0f;
            for (int c = 0; c < outChannels; ++c)
                data[c][s] *= fadeOut;
        }
        fadeOutGain.store (fadeOut, std::memory_order_relaxed);
    }

    float fadeIn = fadeInGain.load();
    if (fadeIn < 1.0f)
    {
        const float expected = fadeIn;
        // The start fade is shorter, 4 ms or 192 samples at 48000 Hz. It multiplies on top of the
        // seek fade, so both can act on one block.
        const float startStep = (float) (1.0 / juce::jmax (rate * 0.004, 1.0));
        for (int s = 0; s < numSamples; ++s)
        {
            fadeIn += startStep;
            if (fadeIn > 1.0f - 1.0e-5f)
                fadeIn = 1.0f;
            for (int c = 0; c < outChannels; ++c)
                data[c][s] *= fadeIn;
        }
        // A start requested meanwhile (gain set back to 0) wins over this block's value.
        float seen = expected;
        fadeInGain.compare_exchange_strong (seen, fadeIn);
    }
    return drumsJumped;
}

void EngineTransport::endBlock() noexcept
{
    stems->endBlock();
    drums->endBlock();
    previewSet->endBlock();
    // A source without a file is left out: the hand-over that emptied it asked for "stopped
    // at 0", which its read-out shows from then on.
    const auto serial = takenSerial;
    // The serial passed along tells a read-out which requests this state already includes; one
    // sent during the block has a higher number.
    for (size_t i = 0; i < (size_t) numStems; ++i)
        if (stems->hasFile (i))
            stemReadouts[i].publish (serial, stems->isRunning (i), stems->getPosition (i));
    for (size_t i = 0; i < (size_t) numChannels; ++i)
        if (drums->hasFile (i))
            drumReadouts[i].publish (serial, drums->isRunning (i), drums->getPosition (i));
    if (previewSet->hasFile (0))
        previewReadout.publish (serial, previewSet->isRunning (0), previewSet->getPosition (0));
}
