/*
 * Converts mined patterns to a JSON array and back. Both directions walk the same table of keys
 * and list members, so a tick list added there is written and read alike, while the bar fields are
 * handled one by one in each function. Reading is tolerant: input that is not an array gives an
 * empty result, and a missing or unusable list stays empty.
 */
#include "engine/PatternJson.h"
#include "core/JsonValues.h"

namespace
{
struct TickKey
{
    const char* key;
    // A pointer to member, so that one loop can reach each list of whichever pattern it is given.
    std::vector<int> ArchetypePattern::*list;
};

constexpr TickKey tickKeys[] = {
    { "kick", &ArchetypePattern::kick },        { "snare", &ArchetypePattern::snare },
    { "clap", &ArchetypePattern::clap },        { "hats", &ArchetypePattern::hats },
    { "open_hat", &ArchetypePattern::openHat }, { "crash", &ArchetypePattern::crash },
    { "ride", &ArchetypePattern::ride },        { "toms", &ArchetypePattern::toms },
};

constexpr int maxPatternTick = 2 * ArchetypePattern::ticksPerBar - 1;

}

juce::var writePatternsJson (const std::vector<ArchetypePattern>& patterns)
{
    juce::Array<juce::var> list;
    for (const auto& p : patterns)
    {
        // The var made from this pointer below takes shared ownership, so the object needs no
        // delete.
        auto* obj = new juce::DynamicObject();
        for (const auto& k : tickKeys)
        {
            juce::Array<juce::var> ticks;
            for (int t : p.*(k.list))
                ticks.add (t);
            obj->setProperty (k.key, ticks);
        }
        obj->setProperty ("bar_count", p.barCount);
        obj->setProperty ("first_bar_index", p.firstBarIndex);
        obj->setProperty ("first_bar_start", p.firstBarStart);
        obj->setProperty ("first_bar_end", p.firstBarEnd);
        obj->setProperty ("time_sig_bars", p.timeSigBars);
        list.add (juce::var (obj));
    }
    return list;
}

std::vector<ArchetypePattern> readPatternsJson (const juce::var& json)
{
    std::vector<ArchetypePattern> result;
    const auto* array = json.getArray();
    if (array == nullptr)
        return result;

    for (const auto& element : *array)
    {
        const auto* obj = element.getDynamicObject();
        if (obj == nullptr)
            continue;

        ArchetypePattern p;
        // A missing key yields a void value, whose getArray is null, so the list is left empty and
        // the rest of the pattern is still read.
        for (const auto& k : tickKeys)
            if (const auto* ticks = obj->getProperty (k.key).getArray())
                for (const auto& t : *ticks)
                {
                    const int tick = JsonValues::toInt (t);
                    // Ticks are kept in file order, duplicates included; with 3840 ticks per bar,
                    // 3840 is the first tick of the second bar.
                    if (tick >= 0 && tick <= maxPatternTick)
                        (p.*(k.list)).push_back (tick);
                }

        p.barCount = JsonValues::toInt (obj->getProperty ("bar_count"));
        p.firstBarIndex = JsonValues::toInt (obj->getProperty ("first_bar_index"));
        p.firstBarStart = (double) obj->getProperty ("first_bar_start");
        p.firstBarEnd = (double) obj->getProperty ("first_bar_end");
        p.timeSigBars = JsonValues::toInt (obj->getProperty ("time_sig_bars")) == 2 ? 2 : 1;
        result.push_back (std::move (p));
    }
    return result;
}
