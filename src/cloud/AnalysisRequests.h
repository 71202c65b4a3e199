#pragma once

#include <juce_core/juce_core.h>

// The requests and answers of the analysis service as plain values.
namespace AnalysisRequests
{
// trimEnd - trimStart (1.0 when not positive), rounded to two decimals, halves away from zero.
double roundedDuration (double trimStart, double trimEnd);

// One-line JSON bodies, keys in the service's order.
juce::String ticketBody (const juce::String& fileName, double trimStart, double trimEnd);
juce::String processBody (const juce::String& objectKey, const juce::String& mode, double trimStart, double trimEnd,
                          bool preTrimmed, bool wholeSong);
// The status request body is written in the JSON writer's multi-line form.
juce::String statusBody (const juce::String& songName);

struct Ticket
{
    juce::String uploadUrl;
    juce::String objectKey;
};
Ticket parseTicket (const juce::String& body);

// The name after the key's last "/", cut at its first ".".
juce::String songNameFromObjectKey (const juce::String& objectKey);

// song_name of a processing answer, empty when missing.
juce::String songNameFromProcessAnswer (const juce::String& body);

// baseUrl + "/download/" + the song name with every character outside the
// unreserved set percent-encoded as UTF-8.
juce::String downloadAddress (const juce::String& baseUrl, const juce::String& songName);

// The selection covers the whole file (0.1 s of slack at the start, 0.2 s at the end).
bool isWholeSong (double trimStart, double trimEnd, juce::int64 lengthInSamples, double sampleRate);

// Sample range of a selection within a file: start clamped into the file, at least one sample.
struct SampleRange
{
    juce::int64 start = 0;
    juce::int64 count = 0;
};
SampleRange selectionRange (double sampleRate, juce::int64 lengthInSamples, double trimStart, double trimEnd);
}
