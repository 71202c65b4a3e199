/*
 * Turns HTTP statuses, measurements and service messages into the code, title and message of a
 * report. The functions that take a status pick out the values with a text of their own, status 0
 * among them, and end in a general entry, so every status yields an error. Codes are either fixed
 * text or built by makeCode from the real status, and nothing is stored between calls.
 */
#include "AnalysisError.h"

namespace AnalysisErrors
{
juce::String makeCode (const juce::String& number, const juce::String& tag)
{
    return "ZORVEL-" + number + "-" + tag;
}

// Status 0 is written as "000" to keep three digits; 429 with the tag "BUSY" gives
// "ZORVEL-429-BUSY".
juce::String makeCode (int status, const juce::String& tag)
{
    return makeCode (status == 0 ? juce::String ("000") : juce::String (status), tag);
}

AnalysisError selectionTooShort (double seconds)
{
    // A negative length, from an end before the start, is shown as 0.0.
    return { "ZORVEL-400-MINLEN", "Selection too short",
             "Selected audio is " + juce::String (juce::jmax (0.0, seconds), 1)
                 + "s. Minimum required duration is 10 seconds." };
}

AnalysisError selectionOutsideFile (double trimStart, double trimEnd, double fileSeconds)
{
    // Only the file length is floored at 0. The trims are printed as they came, so a negative
    // start stays visible in the message.
    return { "ZORVEL-400-RANGE", "Selection outside the file",
             "The selection " + juce::String (trimStart, 2) + "s to " + juce::String (trimEnd, 2)
                 + "s does not lie inside the file, which is " + juce::String (juce::jmax (0.0, fileSeconds), 2)
                 + "s long. Adjust start/end and try again." };
}

AnalysisError unreadableSource (const juce::String& fileName)
{
    return { "ZORVEL-400-FILE", "Unsupported Audio File",
             "\"" + fileName + "\" is missing, empty or not an audio file this program can read." };
}

AnalysisError selectionTooLong()
{
    return { "ZORVEL-400-MAXLEN", "Selection exceeds 10 minutes",
             "Selected audio is over the 10-minute limit. Adjust start/end to 10:00 or less." };
}

AnalysisError selectionTooLarge (juce::int64 estimatedBytes)
{
    // General notation, six significant digits, no trailing zeros.
    char text[64];
    // One MB is 1048576 bytes here: 629145600 bytes print as "600" and 550000000 as "524.521".
    std::snprintf (text, sizeof (text), "%.6g", (double) estimatedBytes / 1048576.0);
    return { "ZORVEL-400-MAXSIZE", "Audio size exceeds 500 MB",
             "Selected audio (~" + juce::String (text) + " MB) exceeds the 500 MB limit. Trim a shorter section." };
}

AnalysisError ticketFailure (int status)
{
    if (status == 0)
        return { "ZORVEL-000-NET", "Connection failed", "Could not reach the server. Check your internet connection." };
    // Both statuses share one text, but the code keeps the real number, so a report still tells
    // 429 from 503.
    if (status == 429 || status == 503)
        return { makeCode (status, "BUSY"), "Servers are currently busy",
                 "All analysis servers are busy. Please try again in a moment." };
    if (status == 401 || status == 403)
        return { makeCode (status, "AUTH"), "Access refused",
                 "The analysis server refused this program's access token. Check the service token in the settings." };
    return { makeCode (status, "TICKET"), "Upload ticket failed", "Could not initialize upload with the server." };
}

AnalysisError ticketIncomplete()
{
    return { "ZORVEL-502-TICKET", "Invalid upload ticket", "The server returned an incomplete upload ticket." };
}

AnalysisError uploadFailure (int status)
{
    // No answer and 408 share the fixed 408 code here, while ticketFailure and processFailure
    // report status 0 as "ZORVEL-000-NET".
    if (status == 0 || status == 408)
        return { "ZORVEL-408-UPLOAD", "Upload timed out", "Uploading the audio file timed out. Please try again." };
    return { makeCode (status, "UPLOAD"), "Audio upload failed", "Could not upload the audio file to storage." };
}

AnalysisError processFailure (int status)
{
    if (status == 0)
        return { "ZORVEL-000-NET", "Connection lost", "Could not reach the analysis server." };
    if (status == 408 || status == 504)
        return { makeCode (status, "TIMEOUT"), "Request timed out", "The GPU server took too long to respond." };
    if (status == 429 || status == 503)
        return { makeCode (status, "BUSY"), "Servers are currently busy",
                 "All GPU analysis slots are busy. Please try again shortly." };
    // Whatever is left ends here, 200 included, so the caller must sort out success first, as
    // AnalysisRoad::reactTo does.
    return { makeCode (status, "GPU"), "Analysis rejected", "The GPU server could not start processing this track." };
}

AnalysisError pollTimeLimit()
{
    return { "ZORVEL-408-TIMEOUT", "Analysis timed out",
             "The server took too long to finish analysis. Please try again." };
}

AnalysisError serviceFailure (const juce::String& serviceMessage)
{
    // The lower-case copy serves the matching only; the report shows the service's own wording. An
    // empty message matches none of the words and reaches the last entry with its fallback text.
    const auto lower = serviceMessage.toLowerCase();
    const auto text = [&] (const char* fallback)
    { return serviceMessage.isNotEmpty() ? serviceMessage : juce::String (fallback); };

    // Busy words are tested before timeout words, so "GPU busy, request timed out" becomes
    // ZORVEL-503-BUSY.
    if (lower.contains ("busy") || lower.contains ("semaphore") || lower.contains ("429") || lower.contains ("503"))
        return { "ZORVEL-503-BUSY", "Servers are currently busy",
                 text ("All GPU analysis slots are busy. Please try again shortly.") };
    if (lower.contains ("timeout") || lower.contains ("timed out"))
        return { "ZORVEL-408-TIMEOUT", "Analysis timed out", text ("Analysis timed out on the server.") };
    return { "ZORVEL-500-GPU", "Analysis failed", text ("An unexpected error occurred during analysis.") };
}

AnalysisError pollFailure (int lastStatus)
{
    const juce::String message ("Lost connection to the server while checking analysis progress.");
    // The message is the same in both cases; only a missing answer gets the "Connection lost"
    // title.
    if (lastStatus == 0)
        return { "ZORVEL-000-POLL", "Connection lost", message };
    return { makeCode (lastStatus, "POLL"), "Status check failed", message };
}

// Download failures come as loose title and message strings without a code, so the caller puts the
// AnalysisError together.
juce::String downloadTitle()
{
    return "Result download failed";
}
juce::String downloadMessage()
{
    return "Could not download or extract the analysis results.";
}
juce::String downloadFileMessage()
{
    return "Could not create temporary download file.";
}
juce::String downloadLostMessage()
{
    return "Timed out or lost connection while downloading results.";
}
juce::String zipMessage (const juce::String& readerError)
{
    return "Could not extract analysis archive: " + readerError;
}
}
