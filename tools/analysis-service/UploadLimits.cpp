/*
 * Two stateless checks that answer with a reason, or with an empty string for acceptance.
 */
#include "UploadLimits.h"

juce::String UploadLimits::checkFormat (int channels, double sampleRate) const
{
    if (channels < 1 || channels > maxChannels)
        return "the upload has " + juce::String (channels) + " channels (at most " + juce::String (maxChannels) + ")";
    // The negated range test also refuses NaN.
    if (! (sampleRate >= minRate && sampleRate <= maxRate))
        return "the upload's sample rate " + juce::String (sampleRate) + " Hz is outside " + juce::String (minRate)
            + " to " + juce::String (maxRate) + " Hz";
    return {};
}

juce::String UploadLimits::checkLength (juce::int64 frames, int channels, double sampleRate) const
{
    if (sampleRate > 0.0 && (double) frames > maxSeconds * sampleRate)
        return "the upload is longer than " + juce::String (maxSeconds, 0) + " seconds";
    // Applies separately from duration: by default, 610 s of stereo at 192000 Hz passes the time
    // limit but exceeds this one.
    if (frames * (juce::int64) juce::jmax (1, channels) > maxValues)
        return "the upload would decode to more than " + juce::String (maxValues) + " samples";
    return {};
}
