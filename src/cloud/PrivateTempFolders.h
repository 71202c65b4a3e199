#pragma once

#include <juce_core/juce_core.h>

// The program's temporary folders. The system temporary folder is shared between
// users, so everything lives under one folder that only this user may enter (mode
// 0700), with the program's own folder names below it: ZORVEL_Cache for upload and
// download files, ZORVEL_Staging for archives being extracted.
namespace PrivateTempFolders
{
// <temp>/ZORVEL-<user id>, created with mode 0700. Empty (File()) when it cannot be
// made private: it exists as a link or as something that is not a folder, or
// belongs to another user.
juce::File root();

juce::File cacheFolder();   // root()/ZORVEL_Cache, created when missing

// Deletes the cache's files older than minimumAge (left by an analysis that was killed;
// the default is beyond the longest an analysis may run). Returns how many went.
int removeStaleCacheFiles (juce::RelativeTime minimumAge = juce::RelativeTime::hours (2));
juce::File stagingFolder();   // root()/ZORVEL_Staging, created when missing

// A new file name in the cache folder: 32 lower-case hex digits + extension (".flac").
juce::File newCacheFile (const juce::String& extension);

// The rule for deleting a recorded upload file: only files directly in the program's
// own cache folder (cacheFolder()) are its own; a folder that is merely named
// ZORVEL_Cache elsewhere is the user's.
bool isOwnCacheFile (const juce::File& file);
}
