/*
 * Points file descriptor 2 at a temporary file and later restores it from a duplicate, then
 * replays the caught text to the restored stream.
 */
#include "StderrCapture.h"
#include <unistd.h>

StderrCapture::StderrCapture()
{
    file = juce::File::createTempFile ("stderr");
    std::fflush (stderr);
    saved = dup (2);
    target = std::fopen (file.getFullPathName().toRawUTF8(), "w");
    if (target != nullptr)
        dup2 (fileno (target), 2);
}

StderrCapture::~StderrCapture()
{
    finish();
}

juce::String StderrCapture::finish()
{
    if (saved < 0 && target == nullptr)
        return {};
    // Text still buffered must be flushed before the descriptor is switched back, or it would miss
    // the file.
    std::fflush (stderr);
    if (saved >= 0)
    {
        dup2 (saved, 2);
        close (saved);
        saved = -1;
    }
    if (target != nullptr)
    {
        std::fclose (target);
        target = nullptr;
    }
    const auto text = file.loadFileAsString();
    file.deleteFile();
    std::fputs (text.toRawUTF8(), stderr);   // keep it visible in the test log
    return text;
}
