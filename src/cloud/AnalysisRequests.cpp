/*
 * Builds the JSON bodies and the download address for the service, reads its answers, and turns
 * trim times in seconds into sample positions. Each function works from its arguments alone, so
 * there is no order of calls to keep. The answer readers go through parseObject and give empty
 * strings for whatever is missing, so a caller has to test for empty.
 */
#include "AnalysisRequests.h"
#include "core/SafeJson.h"
#include <cmath>

namespace AnalysisRequests
{
namespace
{
    juce::String oneLine (const juce::var& value)
    {
        return juce::JSON::toString (value, true, 15);
    }

    // An array or a bare number becomes a void var, which leaves the readers one failure case to
    // handle.
    juce::var parseObject (const juce::String& body)
    {
        auto parsed = SafeJson::parse (body);
        return parsed.isObject() ? parsed : juce::var();
    }

    juce::String stringProperty (const juce::var& object, const char* key)
    {
        if (! object.isObject())
            return {};
        // A missing key reads as void and gives ""; a number is returned as its text.
        const auto& value = object[key];
        return value.isVoid() ? juce::String() : value.toString();
    }
}

double roundedDuration (double trimStart, double trimEnd)
{
    double duration = trimEnd - trimStart;
    // The negated test also catches NaN, which duration <= 0.0 would let through.
    if (! (duration > 0.0))
        duration = 1.0;
    // Trims of 12.5 and 40.126 give 27.626, sent as 27.63.
    return std::round (duration * 100.0) / 100.0;
}

juce::String ticketBody (const juce::String& fileName, double trimStart, double trimEnd)
{
    // The var made below holds a counted reference and frees the object, so no delete is needed.
    auto* object = new juce::DynamicObject();
    object->setProperty ("filename", fileName);
    object->setProperty ("duration", roundedDuration (trimStart, trimEnd));
    return oneLine (juce::var (object));
}

juce::String processBody (const juce::String& objectKey, const juce::String& mode, double trimStart, double trimEnd,
                          bool preTrimmed, bool wholeSong)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("r2_object_key", objectKey);
    object->setProperty ("mode", mode);
    object->setProperty ("trim_start", trimStart);
    object->setProperty ("trim_end", trimEnd);
    object->setProperty ("is_pre_trimmed", preTrimmed);
    object->setProperty ("is_whole_song", wholeSong);
    object->setProperty ("duration", roundedDuration (trimStart, trimEnd));
    return oneLine (juce::var (object));
}

juce::String statusBody (const juce::String& songName)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("song_name", songName);
    return juce::JSON::toString (juce::var (object), false, 15);
}

Ticket parseTicket (const juce::String& body)
{
    const auto object = parseObject (body);
    return { stringProperty (object, "upload_url"), stringProperty (object, "r2_object_key") };
}

juce::String songNameFromObjectKey (const juce::String& objectKey)
{
    // A key without a slash is kept whole. "uploads/my.song.wav" becomes "my.song.wav" and then
    // "my".
    auto name = objectKey.fromLastOccurrenceOf ("/", false, false);
    if (name.containsChar ('.'))
        name = name.upToFirstOccurrenceOf (".", false, false);
    return name;
}

juce::String songNameFromProcessAnswer (const juce::String& body)
{
    // An answer can hold an object that is not a plain JSON object: only a real one counts.
    const auto object = parseObject (body);
    if (auto* dynamic = object.getDynamicObject(); dynamic != nullptr && dynamic->hasProperty ("song_name"))
        return dynamic->getProperty ("song_name").toString();
    return {};
}

juce::String downloadAddress (const juce::String& baseUrl, const juce::String& songName)
{
    juce::String escaped;
    const char* hex = "0123456789ABCDEF";
    const auto utf8 = songName.toStdString();
    for (const char raw : utf8)
    {
        // A signed char could be negative and make hex[c >> 4] read before the table. "é" is the
        // bytes C3 A9 and becomes "%C3%A9".
        const auto c = static_cast<unsigned char> (raw);
        const bool unreserved = (c < 128 && juce::CharacterFunctions::isLetterOrDigit ((char) c)) || c == '-'
            || c == '.' || c == '_' || c == '~';
        if (unreserved)
            escaped << juce::String::charToString ((juce::juce_wchar) c);
        else
            escaped << "%" << juce::String::charToString (hex[c >> 4]) << juce::String::charToString (hex[c & 15]);
    }
    return baseUrl + "/download/" + escaped;
}

bool isWholeSong (double trimStart, double trimEnd, juce::int64 lengthInSamples, double sampleRate)
{
    // The rate is tested first, so the division never sees 0. In a 180 s file, 0.05 to 179.9
    // counts as whole because 179.9 is past 179.8.
    return sampleRate > 0.0 && trimStart <= 0.1 && trimEnd >= (double) lengthInSamples / sampleRate - 0.2;
}

SampleRange selectionRange (double sampleRate, juce::int64 lengthInSamples, double trimStart, double trimEnd)
{
    auto start = (juce::int64) (sampleRate * trimStart);
    // At 48000 Hz with 480000 samples, a selection from 2 s to 12 s starts at 96000, its end
    // 576000 is cut to 480000, and the count is 384000. A start past the file moves to the last
    // sample. Relies on lengthInSamples being at least 1.
    start = start < 0 ? 0 : juce::jmin (start, lengthInSamples - 1);
    auto end = (juce::int64) (sampleRate * trimEnd);
    if (end < start + 1)
        end = start + 1;
    else
        end = juce::jmin (end, lengthInSamples);
    return { start, end - start };
}
}
