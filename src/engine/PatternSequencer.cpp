/*
 * Turns a step grid into sample-accurate playback and metronome clicks. The pattern setters change
 * the message thread's copy and send a full snapshot, in which untouched rows share their buffers
 * with the one before. render takes the newest snapshot, serves a restart request, walks the block
 * sample by sample to collect hits as events, and then mixes each row in the segments between its
 * events. Playing state, position and length travel in atomics instead, so changing them needs no
 * snapshot.
 */
#include "engine/PatternSequencer.h"
#include <cmath>
#include <limits>

PatternSequencer::PatternSequencer()
{
    // The pointers are never null, so getRowSample can dereference them without a check.
    for (auto& s : samples)
        s = std::make_shared<const juce::AudioBuffer<float>>();
}

void PatternSequencer::send()
{
    auto next = std::make_unique<Data>();
    next->grid = grid;
    next->samples = samples;
    handover.send (std::move (next));
}

void PatternSequencer::setPattern (const PatternGrid& newGrid,
                                   std::array<juce::AudioBuffer<float>, numRows>& newSamples)
{
    for (int r = 0; r < numRows; ++r)
    {
        for (int j = 0; j < numSteps; ++j)
            grid[(size_t) r][(size_t) j] = juce::jmax (0, newGrid[(size_t) r][(size_t) j]);
        samples[(size_t) r] = std::make_shared<const juce::AudioBuffer<float>> (std::move (newSamples[(size_t) r]));
    }
    send();
}

void PatternSequencer::setRowSample (int row, juce::AudioBuffer<float>& sample)
{
    if (row < 0 || row >= numRows)
        return;
    samples[(size_t) row] = std::make_shared<const juce::AudioBuffer<float>> (std::move (sample));
    send();
}

void PatternSequencer::setRowSamples (std::array<juce::AudioBuffer<float>, numRows>& newSamples,
                                      const std::array<bool, numRows>& use)
{
    for (int r = 0; r < numRows; ++r)
        if (use[(size_t) r])
            samples[(size_t) r] = std::make_shared<const juce::AudioBuffer<float>> (std::move (newSamples[(size_t) r]));
    send();
}

void PatternSequencer::setPlaying (bool on)
{
    // Only a start from standstill rewinds; a repeated call while playing leaves position and
    // voices alone.
    if (on && ! playing.load())
    {
        // The audio thread silences the voices at its next block; the position reads 0 now.
        patternPosition.store (0.0);
        restartRequested.store (true);
    }
    playing.exchange (on);
}

void PatternSequencer::setLength (int steps)
{
    steps = juce::jlimit (1, numSteps, steps);
    patternLength.exchange (steps);
    // The audio thread wraps a position past the end by itself; this makes it read right at once.
    double position = patternPosition.load();
    // A failed exchange reloads position with what the audio thread just wrote, so the loop
    // retries on the newer value and ends once it lies inside the length. With 16 steps, 20.5
    // becomes 4.5.
    while (position >= steps
           && ! patternPosition.compare_exchange_weak (position, std::fmod (position, (double) steps)))
    {
    }
}

void PatternSequencer::setPosition (double steps)
{
    // A position past the length is accepted here, since render wraps it.
    patternPosition.store (std::isfinite (steps) ? juce::jmax (0.0, steps) : 0.0);
}

void PatternSequencer::reset()
{
    playing.exchange (false);
    patternPosition.store (0.0);
    patternLength.exchange (16);
    restartRequested.store (true);
    grid.clear();
    for (auto& s : samples)
        s = std::make_shared<const juce::AudioBuffer<float>>();
    send();
}

const juce::AudioBuffer<float>& PatternSequencer::getRowSample (int row) const noexcept
{
    return *samples[(size_t) juce::jlimit (0, numRows - 1, row)];
}

void PatternSequencer::render (juce::AudioBuffer<float>& out, int numSamples, double rate, double bpm, bool metronome,
                               ClickSchedule& clicks) noexcept
{
    // The newest pattern, taken without waiting; a row whose sample changed stops the
    // voices that would read past its end.
    if (const auto* next = handover.receive(); next != data)
    {
        data = next;
        for (int r = 0; r < numRows; ++r)
        {
            // An untouched row has the same pointer in both snapshots, so its voices ring on
            // across the change.
            const auto* sample = data != nullptr ? data->samples[(size_t) r].get() : nullptr;
            if (sample != rowSources[(size_t) r])
            {
                rowSources[(size_t) r] = sample;
                rows[(size_t) r].stopVoicesPast (
                    sample != nullptr && sample->getNumChannels() > 0 ? sample->getNumSamples() : 0);
            }
        }
    }
    // This comes before the playing check, so a reset silences the voices although the player is
    // stopped. The plain load spares most blocks the exchange.
    if (restartRequested.load (std::memory_order_relaxed) && restartRequested.exchange (false))
    {
        for (auto& row : rows)
        {
            row.stopAllVoices();
            row.nextVoice = 0;
        }
        patternPosition.store (0.0);
    }

    if (! playing.load())
        return;

    static const PatternGrid emptyGrid{};
    const PatternGrid& activeGrid = data != nullptr ? data->grid : emptyGrid;
    // Steps per sample, with four steps to a beat: 120 bpm gives 8 steps a second, so at 48000 Hz
    // a step lasts 6000 samples.
    const double step = bpm / 15.0 / rate;
    const int length = patternLength.load();
    double position = patternPosition.load();
    if (! std::isfinite (position) || position < 0.0)
        position = 0.0;
    int numEvents = 0;

    // The earliest hit time at or after `from` inside step j, over all rows.
    const auto nextHitInStep = [&activeGrid] (int j, double from)
    {
        double best = std::numeric_limits<double>::infinity();
        for (int r = 0; r < numRows; ++r)
        {
            const int n = activeGrid[(size_t) r][(size_t) j];
            if (n <= 0)
                continue;
            // The floor is a first guess that rounding may put off; the loops settle on the
            // smallest m whose time is not before from. For j = 2, n = 4 and from = 2.3 the guess
            // is 1 and the result 2, a hit at 2.5. Infinity is returned when no row has a hit
            // left.
            int m = juce::jmax (0, (int) std::floor ((from - j) * n));
            while (m > 0 && j + (double) (m - 1) / n >= from)
                --m;
            while (m < n && j + (double) m / n < from)
                ++m;
            if (m < n)
                best = juce::jmin (best, j + (double) m / n);
        }
        return best;
    };
    int cachedStep = -1;
    double nextHit = 0.0;

    for (int s = 0; s < numSamples; ++s)
    {
        double prev = position;
        position += step;
        bool wrapped = false;
        if (length > 0 && position >= length)
        {
            // Reduced by whole cycles, so even an absurd tempo keeps the position in range.
            const double reduced = std::fmod (position, (double) length);
            // prev moves back by the same amount and turns negative, so the interval still spans
            // the wrap. With length 16, going from 15.9 to 16.1 becomes -0.1 to 0.1, which
            // contains the hit at 0.
            prev -= position - reduced;
            position = reduced;
            wrapped = true;
        }

        if (metronome)
        {
            // The last beat at or before position. It clicks only if it lies in [prev, position),
            // so a beat falling exactly on a sample boundary is placed once, with the sample that
            // starts there.
            const double b = std::floor (position / 4.0) * 4.0;
            if (prev <= b && b < position)
            {
                const auto k = (long long) (b / 4.0);
                // The flag is true on every fourth beat, at steps 0 and 16.
                clicks.place (k % 4 == 0, s);
            }
        }

        const int j = (int) position;
        if (j < 0 || j >= length || j >= numSteps)
            continue;

        // Most samples hold no hit: the earliest hit still ahead in this step is cached.
        if (j != cachedStep || wrapped)
        {
            // A pattern of length 1 wraps into the same j, so a changed step alone would not
            // reveal that its hits lie ahead again.
            cachedStep = j;
            nextHit = nextHitInStep (j, prev);
        }
        if (nextHit >= position)
            continue;

        for (int r = 0; r < numRows; ++r)
        {
            const int n = activeGrid[(size_t) r][(size_t) j];
            if (n <= 0)
                continue;
            // Hits of step j fall at j + m/n; find the m inside [prev, position).
            const double lo = (prev - j) * n;
            // Limiting lo to n before the cast keeps the value in range when prev is already past
            // the last hit.
            int m = lo <= 0.0 ? 0 : (int) std::ceil (juce::jmin (lo, (double) n));
            while (m > 0 && j + (double) (m - 1) / n >= prev)
                --m;
            int count = 0;
            // Counting stops at the number of voices, because further triggers on the same sample
            // would only overwrite slots just started.
            for (; m < n && count < PatternRowPlayer::numVoices; ++m)
            {
                const double t = j + (double) m / n;
                if (t >= position)
                    break;
                if (t >= prev)
                    ++count;
            }
            // Hits beyond the fixed list are dropped, so nothing is allocated here. Events are
            // stored in ascending sample order, which the segments below depend on.
            if (count > 0 && numEvents < maxEvents)
                events[(size_t) numEvents++] = { s, r, count };
        }
        // The next sample's interval begins at position, so the search resumes exactly there.
        nextHit = nextHitInStep (j, position);
    }

    float* left = out.getWritePointer (0);
    float* right = out.getNumChannels() >= 2 ? out.getWritePointer (1) : nullptr;
    for (int r = 0; r < numRows; ++r)
    {
        auto& row = rows[(size_t) r];
        const auto* sample = rowSources[(size_t) r];
        const bool hasSample = sample != nullptr && sample->getNumChannels() > 0 && sample->getNumSamples() > 0;
        int segmentStart = 0;
        for (int e = 0; e < numEvents; ++e)
        {
            const auto& ev = events[(size_t) e];
            if (ev.row != r)
                continue;
            // Older voices are mixed up to the hit before the new one starts, which puts its first
            // sample exactly on the hit. Events at 100 and 300 in a block of 512 give the segments
            // 0-99, 100-299 and 300-511.
            if (hasSample && ev.sample > segmentStart)
                row.renderFrom (*sample, left + segmentStart, right != nullptr ? right + segmentStart : nullptr,
                                ev.sample - segmentStart);
            segmentStart = ev.sample;
            for (int k = 0; k < ev.count; ++k)
                row.trigger();
        }
        if (hasSample && numSamples > segmentStart)
            row.renderFrom (*sample, left + segmentStart, right != nullptr ? right + segmentStart : nullptr,
                            numSamples - segmentStart);
    }

    patternPosition.store (position);
}
