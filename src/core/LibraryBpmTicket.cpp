/*
 * Hands out rising ticket numbers and remembers the highest one claimed per folder path, so the
 * order of takeTicket calls, not of the claims, decides which tempo stands.
 */
#include "core/LibraryBpmTicket.h"
#include <atomic>
#include <cmath>
#include <map>

namespace LibraryBpm
{
namespace
{
    std::atomic<juce::uint64> ticketCounter{ 0 };

    // Newest ticket applied per track folder; guarded by the analysis-file lock.
    std::map<juce::String, juce::uint64>& appliedTickets()
    {
        static std::map<juce::String, juce::uint64> tickets;
        return tickets;
    }
}

// 120.25 gives 1202.5, then 1203, then 120.3.
double roundedTempo (double tempoBoxValue)
{
    return std::round (tempoBoxValue * 10.0) / 10.0;
}

juce::uint64 takeTicket()
{
    return ++ticketCounter;
}

bool claimUnderLock (const juce::File& trackFolder, juce::uint64 ticket)
{
    // A folder not seen before starts at 0, below the first ticket, 1.
    auto& newest = appliedTickets()[trackFolder.getFullPathName()];
    if (ticket < newest)
        return false;
    newest = ticket;
    return true;
}
}
