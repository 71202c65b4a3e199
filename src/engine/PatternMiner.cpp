/*
 * Finds the drum patterns that recur most often in a song's notes. Notes are gathered into bars,
 * and bars with identical kick and snare ticks form one figure. Figures are ranked by how many
 * bars they have, and each becomes a pattern whose other instruments are filled in by majority.
 * The pattern is then scored against the figure's own bars, and the closest one supplies the
 * position and times at which it can be heard.
 */
#include "engine/PatternMiner.h"
#include "core/InstrumentTable.h"
#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace
{
enum Instrument
{
    kick,
    snare,
    hats,
    toms,
    openHat,
    ride,
    clap,
    crash,
    numInstruments
};

// The mined instruments are the channels 0..7 in analysis order (all but the shaker); their
// lane names and weights come from the instrument table.
struct InstrumentInfo
{
    const char* laneName;
    std::vector<int> ArchetypePattern::*list;
    int weight;
};

InstrumentInfo minedInstrument (Instrument i, std::vector<int> ArchetypePattern::*list)
{
    const auto& info = InstrumentTable::info (InstrumentTable::channelAt ((int) i));
    return { info.laneName, list, info.miningWeight };
}

// The entries must stay in the order of the Instrument enum, because the enum values index this
// array as well as the lists of a Bar.
const InstrumentInfo instruments[numInstruments] = {
    minedInstrument (kick, &ArchetypePattern::kick),       minedInstrument (snare, &ArchetypePattern::snare),
    minedInstrument (hats, &ArchetypePattern::hats),       minedInstrument (toms, &ArchetypePattern::toms),
    minedInstrument (openHat, &ArchetypePattern::openHat), minedInstrument (ride, &ArchetypePattern::ride),
    minedInstrument (clap, &ArchetypePattern::clap),       minedInstrument (crash, &ArchetypePattern::crash),
};

int instrumentFor (const juce::String& laneName)
{
    for (int i = 0; i < numInstruments; ++i)
        if (laneName == instruments[i].laneName)
            return i;
    return -1;
}

// One bar's sorted tick lists per instrument (duplicates kept).
using Bar = std::array<std::vector<int>, numInstruments>;
using BarTable = std::map<int, Bar>;

// The ticks whose count over the given bars reaches minFraction x number of bars.
std::vector<int> recurringTicks (const BarTable& table, const std::vector<int>& barNumbers, int instrument,
                                 double minFraction)
{
    std::map<int, int> counts;
    for (int b : barNumbers)
        for (int t : table.at (b)[(size_t) instrument])
            ++counts[t];

    // The map iterates by tick, so the result is ascending. With three bars and a fraction of 0.5
    // the limit is 1.5, so a tick needs a count of 2.
    std::vector<int> kept;
    const double needed = minFraction * (double) barNumbers.size();
    for (const auto& [tick, count] : counts)
        if ((double) count >= needed)
            kept.push_back (tick);
    return kept;
}

// Bars share a key only when their kick and snare ticks match exactly, for example
// "K:0,1920,|S:960,". The lists must be sorted first, or equal bars would get different keys.
juce::String figureKey (const Bar& bar)
{
    juce::String key ("K:");
    for (int t : bar[kick])
        key << t << ",";
    key << "|S:";
    for (int t : bar[snare])
        key << t << ",";
    return key;
}
}

std::vector<ArchetypePattern> mineArchetypePatterns (const BeatGrid& grid, const std::vector<LaneMidiNote>& notes,
                                                     int topN, int bars)
{
    std::vector<ArchetypePattern> result;
    if (notes.empty() || topN <= 0)
        return result;

    BarTable table;
    for (const auto& n : notes)
    {
        // The bar is created before the instrument is checked, so a bar holding only unmapped
        // notes still exists and can serve as a following bar.
        auto& bar = table[n.bar];
        const int inst = instrumentFor (n.instrument);
        if (inst >= 0)
            bar[(size_t) inst].push_back ((int) n.tickInBar);
    }
    for (auto& [number, bar] : table)
        for (auto& ticks : bar)
            std::sort (ticks.begin(), ticks.end());

    // Figure key -> its bars, ascending; the map's key order breaks ties between figures.
    std::map<juce::String, std::vector<int>> figures;
    // The table is walked in bar order, which is what makes each figure's list ascending.
    for (const auto& [number, bar] : table)
        figures[figureKey (bar)].push_back (number);

    std::vector<const std::vector<int>*> ranked;
    // These pointers refer to lists inside the map, so figures must not lose entries while ranked
    // is in use.
    for (const auto& [key, barNumbers] : figures)
        ranked.push_back (&barNumbers);
    std::stable_sort (ranked.begin(), ranked.end(),
                      [] (const auto* a, const auto* b) { return a->size() > b->size(); });

    for (const auto* figureBars : ranked)
    {
        if ((int) result.size() >= topN)
            break;

        const auto& P = *figureBars;
        ArchetypePattern p;
        p.barCount = (int) P.size();
        p.timeSigBars = bars;

        // All bars of a figure have the same kick and snare ticks, so the first one can stand for
        // them.
        const auto& first = table.at (P.front());
        p.kick = first[kick];
        p.snare = first[snare];
        for (int inst : { hats, toms, openHat, ride, clap, crash })
            p.*(instruments[inst].list) = recurringTicks (table, P, inst, 0.5);

        if (bars == 2)
        {
            std::vector<int> secondBars;
            // The following bar may belong to a different figure; the last bar of the song has
            // none and is left out.
            for (int q : P)
                if (table.count (q + 1) != 0)
                    secondBars.push_back (q + 1);

            if (! secondBars.empty())
                for (int inst = 0; inst < numInstruments; ++inst)
                {
                    // Kick and snare need more agreement here, since the figure does not fix them
                    // in the second bar. With four second bars a kick tick needs 3 hits, a hat
                    // tick 2.
                    const double fraction = (inst == kick || inst == snare) ? 0.6 : 0.5;
                    auto& list = p.*(instruments[inst].list);
                    for (int t : recurringTicks (table, secondBars, inst, fraction))
                        list.push_back (t + ArchetypePattern::ticksPerBar);
                }
            for (const auto& info : instruments)
                std::sort ((p.*(info.list)).begin(), (p.*(info.list)).end());
        }

        // A pattern with fewer than two kick, snare and clap ticks is passed over without using up
        // one of the topN places.
        if (p.kick.size() + p.snare.size() + p.clap.size() < 2)
            continue;

        int best = P.front();
        long bestScore = 0;
        bool haveBest = false;
        for (int q : P)
        {
            const auto next = table.find (q + 1);
            const bool hasNext = next != table.end();
            // The penalty steers a two-bar pattern to a bar that has a successor. If no bar has
            // one, all carry the same penalty and the closest match still wins.
            long score = (bars == 2 && ! hasNext) ? -10000 : 0;

            for (int inst = 0; inst < numInstruments; ++inst)
            {
                const auto& bq = table.at (q)[(size_t) inst];
                // Sets drop duplicate ticks, so a doubled note does not weigh twice in the score.
                std::set<int> A (bq.begin(), bq.end());
                if (bars == 2 && hasNext)
                    for (int t : next->second[(size_t) inst])
                        A.insert (t + ArchetypePattern::ticksPerBar);
                const auto& list = p.*(instruments[inst].list);
                const std::set<int> B (list.begin(), list.end());

                long both = 0;
                for (int t : A)
                    both += (long) B.count (t);
                const long onlyA = (long) A.size() - both;
                const long onlyB = (long) B.size() - both;
                // A shared tick earns 2 and a tick on one side only costs 1, times the weight. Bar
                // ticks 0, 960, 1000 against pattern ticks 0, 960, 1920 give 4 - 1 - 1 = 2.
                score += instruments[inst].weight * (2 * both - onlyA - onlyB);
            }

            // Scores can be negative, so the first bar is taken unconditionally; after that a tie
            // keeps the earlier bar.
            if (! haveBest || score > bestScore)
            {
                best = q;
                bestScore = score;
                haveBest = true;
            }
        }

        p.firstBarIndex = best;
        // Bars count from 1 and have four beats: bar 5 starts at beat 16, and a two-bar pattern
        // there ends at beat 24.
        const double startBeat = ((double) best - 1.0) * 4.0;
        p.firstBarStart = grid.beatToSeconds (startBeat);
        p.firstBarEnd = grid.beatToSeconds (startBeat + 4.0 * bars);
        result.push_back (std::move (p));
    }
    return result;
}
