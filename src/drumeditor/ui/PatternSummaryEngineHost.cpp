/*
 * Hands the summary page's requests on to the engine: the pattern calls go to patternPlayer() and
 * the song calls to songTransport(). Both are asked for again on every call, and these methods
 * keep no copy of the playback state.
 */
#include "drumeditor/ui/PatternSummaryEngineHost.h"
#include <cmath>

void PatternSummaryEngineHost::setPattern (const PatternGrid& grid)
{
    patternPlayer().setPattern (grid);
}

void PatternSummaryEngineHost::setPatternPlaying (bool on)
{
    patternPlayer().setPatternPlaying (on);
}

void PatternSummaryEngineHost::setPatternLength (int steps)
{
    patternPlayer().setPatternLength (steps);
}

int PatternSummaryEngineHost::currentPatternStep()
{
    // Rounds down to the step that contains the position, so 5.9 gives 5. Unlike a bare cast,
    // floor also takes -0.2 to -1 and not to 0.
    return (int) std::floor (patternPlayer().getPatternPosition());
}

void PatternSummaryEngineHost::setPlaying (bool on)
{
    songTransport().setPlaying (on);
}

void PatternSummaryEngineHost::setLoopRegion (bool enabled, double start, double end)
{
    songTransport().setLoopRegion (enabled, start, end);
}

void PatternSummaryEngineHost::seek (double seconds)
{
    songTransport().seek (seconds);
}

double PatternSummaryEngineHost::position()
{
    return songTransport().getPosition();
}
