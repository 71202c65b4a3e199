#include "ResultArchive.h"

namespace ResultArchive
{
namespace
{
    juce::String normalise (const juce::String& name)
    {
        return name.replaceCharacter ('\\', '/');
    }

    // Splits a relative path; an empty result means the path is not acceptable.
    juce::StringArray components (const juce::String& path, bool& isFolder)
    {
        isFolder = path.endsWithChar ('/');
        auto parts = juce::StringArray::fromTokens (isFolder ? path.dropLastCharacters (1) : path, "/", {});
        for (const auto& part : parts)
            if (part.isEmpty() || part == "." || part == ".." || part.containsChar (0))
                return {};
        return parts;
    }

    bool isAbsolute (const juce::String& path)
    {
        return path.startsWithChar ('/') || (path.length() >= 2 && path[1] == ':');
    }

    bool anyLinkOnTheWay (const juce::File& root, const juce::File& target)
    {
        for (auto f = target; f != root && f.isAChildOf (root); f = f.getParentDirectory())
            if (f.isSymbolicLink())
                return true;
        return false;
    }
}

Plan inspect (juce::ZipFile& zip)
{
    Plan plan;
    if (zip.getNumEntries() == 0)
    {
        plan.error = "The archive is damaged or holds no entries";
        return plan;
    }

    juce::StringArray track;
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry (i);
        const auto name = normalise (entry->filename);

        if (entry->isSymbolicLink)
        {
            plan.error = "Refused symbolic link entry " + name;
            return plan;
        }
        if (isAbsolute (name))
        {
            plan.error = "Refused absolute entry path " + name;
            return plan;
        }

        bool isFolder = false;
        const auto parts = components (name, isFolder);
        if (parts.isEmpty())
        {
            plan.error = "Refused entry path " + name;
            return plan;
        }
        if (parts[0] != "Full_Mixes" && parts[0] != "Isolated_Drums")
        {
            plan.error = "Refused entry outside the track folders: " + name;
            return plan;
        }
        if (parts.size() < (isFolder ? 1 : 4))
        {
            plan.error = "Refused entry outside a track folder: " + name;
            return plan;
        }

        juce::StringArray head;
        for (int p = 0; p < juce::jmin (3, parts.size()); ++p)
            head.add (parts[p]);

        if (track.isEmpty() && head.size() == 3)
            track = head;

        // Folder entries above the track folder (Full_Mixes/, Full_Mixes/<song>/) are harmless.
        if (track.size() == 3)
        {
            for (int p = 0; p < head.size(); ++p)
                if (head[p] != track[p])
                {
                    plan.error = "Refused entry in another folder: " + name;
                    return plan;
                }
        }

        if (! isFolder)
            plan.files.add (parts.joinIntoString ("/"));
    }

    if (track.size() != 3 || plan.files.isEmpty())
    {
        plan.error = "The archive holds no track folder";
        return plan;
    }

    // Folder entries seen before the first track-level entry are checked again now.
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        bool isFolder = false;
        const auto parts = components (normalise (zip.getEntry (i)->filename), isFolder);
        for (int p = 0; p < juce::jmin (3, parts.size()); ++p)
            if (parts[p] != track[p])
            {
                plan.error = "Refused entry in another folder: " + zip.getEntry (i)->filename;
                return plan;
            }
    }

    plan.trackPath = track.joinIntoString ("/");
    plan.ok = true;
    return plan;
}

bool isInsideTrack (const Plan& plan, const juce::String& relativePath)
{
    const auto path = normalise (relativePath);
    if (isAbsolute (path))
        return false;
    bool isFolder = false;
    const auto parts = components (path, isFolder);
    return ! isFolder && parts.size() >= 4 && parts.joinIntoString ("/").startsWith (plan.trackPath + "/");
}

namespace
{
    uint32_t le16 (const uint8_t* p)
    {
        return (uint32_t) p[0] | ((uint32_t) p[1] << 8);
    }
    uint32_t le32 (const uint8_t* p)
    {
        return le16 (p) | (le16 (p + 2) << 16);
    }

    // Walks a central directory the way the framework's reader does (from its offset to the
    // end of the file, entry after entry by the recorded lengths, without trusting signatures)
    // and checks every name on the way.
    bool directoryNamesAreValid (juce::InputStream& in, juce::int64 offset, uint32_t entries)
    {
        const auto total = in.getTotalLength();
        if (offset < 0 || offset >= total)
            return true;
        // A real directory is a few kilobytes; one that claims to start far before the end is
        // refused rather than read into memory.
        if (total - offset > 64 * 1024 * 1024)
            return false;
        juce::MemoryBlock dir;
        in.setPosition (offset);
        in.readIntoMemoryBlock (dir, (ssize_t) (total - offset));
        const auto* d = static_cast<const uint8_t*> (dir.getData());
        const auto size = dir.getSize();
        size_t pos = 0;
        for (uint32_t i = 0; i < entries; ++i)
        {
            if (pos + 46 > size)
                break;
            const auto nameLength = le16 (d + pos + 28);
            if (pos + 46 + nameLength > size)
                break;
            if (! juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (d + pos + 46),
                                                         (int) nameLength))
                return false;
            pos += 46 + (size_t) nameLength + le16 (d + pos + 30) + le16 (d + pos + 32);
        }
        return true;
    }
}

bool entryNamesAreValidText (const juce::File& archive)
{
    // The framework looks for the end record in the last megabyte and reads the directory it
    // points at (or 4 bytes before, for writers that point past the header). Every candidate
    // end record there is checked, so whichever one the reader settles on has valid names.
    juce::FileInputStream in (archive);
    if (! in.openedOk())
        return false;
    const auto total = in.getTotalLength();
    const auto tailStart = juce::jmax ((juce::int64) 0, total - 1048576 - 26);
    juce::MemoryBlock tail;
    in.setPosition (tailStart);
    in.readIntoMemoryBlock (tail, (ssize_t) (total - tailStart));
    const auto tailSize = (juce::int64) tail.getSize();
    const auto* b = static_cast<const uint8_t*> (tail.getData());
    // The reader takes a record cut short at the end from its 22-byte window, whose bytes past
    // the end are still those of the last 22 bytes of the file; read the record the same way.
    uint8_t record[22] = {};
    for (auto i = tailSize - 4; i >= 0; --i)
    {
        if (le32 (b + i) != 0x06054b50)
            continue;
        for (juce::int64 j = 0; j < 22; ++j)
        {
            const auto at = i + j < tailSize ? i + j : tailSize - 22 + j;
            record[j] = at >= 0 && at < tailSize ? b[at] : 0;
        }
        const auto entries = le16 (record + 10);
        const auto offset = (juce::int64) le32 (record + 16);
        if (! directoryNamesAreValid (in, offset, entries)
            || (offset >= 4 && ! directoryNamesAreValid (in, offset - 4, entries)))
            return false;
    }
    return true;
}

Outcome extract (const juce::File& archive, const juce::File& libraryRoot, const juce::File& staging,
                 const juce::StringArray& stems)
{
    Outcome outcome;
    // Entry names come from outside; names that are not UTF-8 (or hide bytes the framework
    // would misread as path characters) are refused before the framework's reader sees them.
    if (! entryNamesAreValidText (archive))
    {
        outcome.error = "Refused entry name that is not valid UTF-8 text";
        return outcome;
    }
    juce::ZipFile zip (archive);
    const auto plan = inspect (zip);
    if (! plan.ok)
    {
        outcome.error = plan.error;
        return outcome;
    }

    for (const auto& stem : stems)
        if (stem.isNotEmpty() && ! isInsideTrack (plan, stem))
        {
            outcome.error = "The answer names a stem outside the track folder: " + stem;
            return outcome;
        }

    if (staging == juce::File() || ! libraryRoot.isDirectory())
    {
        outcome.error = staging == juce::File() ? "No private staging folder" : "The library folder does not exist";
        return outcome;
    }

    const auto work = staging.getChildFile (juce::Uuid().toString());
    if (! work.createDirectory())
    {
        outcome.error = "Could not create the staging folder";
        return outcome;
    }
    const auto unpacked = work.getChildFile ("unpacked");
    const auto replaced = work.getChildFile ("replaced");

    struct Written
    {
        juce::File target;
        juce::File previous;
    };
    std::vector<Written> written;
    juce::Array<juce::File> createdFolders;

    const auto rollBack = [&]
    {
        for (auto it = written.rbegin(); it != written.rend(); ++it)
        {
            it->target.deleteFile();
            if (it->previous != juce::File())
                it->previous.moveFileTo (it->target);
        }
        for (int i = createdFolders.size(); --i >= 0;)
            createdFolders[i].deleteFile();   // only removes folders that are empty again
        work.deleteRecursively();
    };

    // 1. Unpack every file into the staging folder and check its length.
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry (i);
        const auto name = normalise (entry->filename);
        if (name.endsWithChar ('/'))
            continue;

        const auto target = unpacked.getChildFile (name);
        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
        if (in == nullptr || ! target.getParentDirectory().createDirectory())
        {
            outcome.error = "Failed to read entry " + name;
            rollBack();
            return outcome;
        }

        juce::FileOutputStream out (target, 16384);
        if (! out.openedOk())
        {
            outcome.error = "Failed to write to target file: " + name;
            rollBack();
            return outcome;
        }
        const auto copied = out.writeFromInputStream (*in, -1);
        out.flush();
        if (copied != entry->uncompressedSize || out.getStatus().failed())
        {
            outcome.error = "Failed to read entry " + name;
            rollBack();
            return outcome;
        }
    }

    // 2. Move the files into the library.
    for (const auto& relative : plan.files)
    {
        const auto target = libraryRoot.getChildFile (relative);
        const auto source = unpacked.getChildFile (relative);

        juce::Array<juce::File> missing;
        for (auto folder = target.getParentDirectory(); folder != libraryRoot && ! folder.exists();
             folder = folder.getParentDirectory())
            missing.insert (0, folder);

        if (anyLinkOnTheWay (libraryRoot, target.getParentDirectory()) || target.isDirectory())
        {
            outcome.error = "Refused to write through a link or over a folder: " + relative;
            rollBack();
            return outcome;
        }

        for (const auto& folder : missing)
        {
            if (! folder.createDirectory())
            {
                outcome.error = "Failed to create folder " + folder.getFullPathName();
                rollBack();
                return outcome;
            }
            createdFolders.add (folder);
        }

        Written record{ target, {} };
        if (target.existsAsFile() || target.isSymbolicLink())
        {
            record.previous = replaced.getChildFile (relative);
            if (! record.previous.getParentDirectory().createDirectory() || ! target.moveFileTo (record.previous))
            {
                outcome.error = "Failed to replace " + relative;
                rollBack();
                return outcome;
            }
        }

        if (! source.moveFileTo (target))
        {
            if (record.previous != juce::File())
                record.previous.moveFileTo (target);
            outcome.error = "Failed to write to target file: " + relative;
            rollBack();
            return outcome;
        }
        written.push_back (record);
    }

    work.deleteRecursively();
    outcome.ok = true;
    outcome.trackFolder = libraryRoot.getChildFile (plan.trackPath);
    return outcome;
}
}
