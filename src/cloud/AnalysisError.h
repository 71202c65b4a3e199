#pragma once

#include <juce_core/juce_core.h>

// One failure of the analysis road: what the error report shows and the code the
// support page is asked about.
struct AnalysisError
{
    juce::String code;
    juce::String title;
    juce::String message;

    bool operator== (const AnalysisError& other) const
    {
        return code == other.code && title == other.title && message == other.message;
    }
};

// The error table of the analysis road. Every failure that is reported goes through
// one of these, so codes, titles and messages live in one place.
namespace AnalysisErrors
{
// "ZORVEL-" + number + "-" + tag; the number is the HTTP status or a fixed value.
juce::String makeCode (int status, const juce::String& tag);
juce::String makeCode (const juce::String& number, const juce::String& tag);

AnalysisError selectionTooShort (double seconds);
AnalysisError selectionTooLong();
AnalysisError selectionTooLarge (juce::int64 estimatedBytes);
// The selection does not lie inside the file (start before 0, end past its length).
AnalysisError selectionOutsideFile (double trimStart, double trimEnd, double fileSeconds);
// The source file is missing, empty or holds no audio the program can read.
AnalysisError unreadableSource (const juce::String& fileName);

// Upload ticket request answered with `status` (0 = no HTTP answer).
AnalysisError ticketFailure (int status);
AnalysisError ticketIncomplete();
AnalysisError uploadFailure (int status);
// Processing request; nothing to report for 200.
AnalysisError processFailure (int status);

AnalysisError pollTimeLimit();
// A status answer with negative progress: chosen from the service's message.
AnalysisError serviceFailure (const juce::String& serviceMessage);
AnalysisError pollFailure (int lastStatus);

// Download and extraction: titles are all "Result download failed".
juce::String downloadTitle();
juce::String downloadMessage();
juce::String downloadFileMessage();
juce::String downloadLostMessage();
juce::String zipMessage (const juce::String& readerError);
}
