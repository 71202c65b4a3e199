/*
 * Moves a file or folder into a trash folder by renaming it, after recording its origin and
 * deletion time in a .trashinfo file. moveToTrash compares devices first, because rename works
 * only within one file system: an item on the home trash's device goes there with its absolute
 * path, one on another device can go to a per-user trash at the top of its own file system with a
 * path relative to that top. moveInto then reserves a name, writes the info and renames, in that
 * order.
 */
#include "library/FreedesktopTrash.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FreedesktopTrash
{
namespace
{
    // The pointer belongs to the string inside the File, so it is valid only while that File
    // lives; a temporary made in a call's argument lasts until the call returns.
    const char* raw (const juce::File& f)
    {
        return f.getFullPathName().toRawUTF8();
    }

    // Creates the folder (mode 0700) or accepts an existing real folder; a link or a file
    // in its place makes the trash unusable.
    bool ensurePrivateFolder (const juce::File& folder, bool allowLink)
    {
        // EEXIST is accepted because the checks below decide whether what is already there is a
        // folder.
        if (::mkdir (raw (folder), 0700) != 0 && errno != EEXIST)
            return false;
        struct stat st
        {
        };
        if (::lstat (raw (folder), &st) != 0)
            return false;
        if (S_ISLNK (st.st_mode) && allowLink)
            return ::stat (raw (folder), &st) == 0 && S_ISDIR (st.st_mode);
        return S_ISDIR (st.st_mode);
    }

    bool ensureTrash (const juce::File& root, bool allowLinkedRoot)
    {
        if (! root.getParentDirectory().createDirectory().wasOk())
            return false;
        return ensurePrivateFolder (root, allowLinkedRoot) && ensurePrivateFolder (root.getChildFile ("files"), false)
            && ensurePrivateFolder (root.getChildFile ("info"), false);
    }

    // Without followLink a link reports the device it is stored on, which is what matters for
    // renaming the link itself.
    bool deviceOf (const juce::File& f, dev_t& dev, bool followLink)
    {
        struct stat st
        {
        };
        if ((followLink ? ::stat (raw (f), &st) : ::lstat (raw (f), &st)) != 0)
            return false;
        dev = st.st_dev;
        return true;
    }

    // The highest folder above the item that is still on the item's file system.
    juce::File mountTopOf (const juce::File& item, dev_t dev)
    {
        auto top = item.getParentDirectory();
        for (;;)
        {
            const auto up = top.getParentDirectory();
            dev_t d{};
            // The root is its own parent, which ends the climb there. With a disk mounted at
            // /media/disk, the item /media/disk/a/b.wav climbs from a to disk and stops, since
            // /media lies on another device.
            if (up == top || ! deviceOf (up, d, true) || d != dev)
                return top;
            top = up;
        }
    }

    juce::String deletionDate()
    {
        const auto now = std::time (nullptr);
        std::tm local{};
        ::localtime_r (&now, &local);
        char text[32];
        std::strftime (text, sizeof (text), "%Y-%m-%dT%H:%M:%S", &local);
        return text;
    }

    Result moveInto (const juce::File& item, const juce::File& trashRoot, const juce::String& recordedPath)
    {
        Result r;
        const auto files = trashRoot.getChildFile ("files");
        const auto info = trashRoot.getChildFile ("info");
        const auto base = item.getFileName();

        // Claim a name by creating its info file exclusively, so two deletions never meet.
        int fd = -1;
        juce::String name;
        for (int n = 1; n < 10000 && fd < 0; ++n)
        {
            // Gives "a.wav", then "a.wav.2", "a.wav.3" and so on, up to 9999.
            name = n == 1 ? base : base + "." + juce::String (n);
            struct stat st
            {
            };
            // rename can replace an existing file, so a name that is taken in files but has no
            // info file must be passed over too.
            if (::lstat (raw (files.getChildFile (name)), &st) == 0)
                continue;
            fd = ::open (raw (info.getChildFile (name + ".trashinfo")), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        if (fd < 0)
        {
            r.error = "no name could be reserved in " + info.getFullPathName();
            return r;
        }

        const auto infoFile = info.getChildFile (name + ".trashinfo");
        const auto text = "[Trash Info]\nPath=" + escapePath (recordedPath) + "\nDeletionDate=" + deletionDate() + "\n";
        const auto bytes = (ssize_t) text.getNumBytesAsUTF8();
        // The info is written and synced before the move, so that a trashed item has its original
        // path on record; a short write counts as a failure.
        const bool written = ::write (fd, text.toRawUTF8(), (size_t) bytes) == bytes && ::fsync (fd) == 0;
        ::close (fd);

        const auto target = files.getChildFile (name);
        if (! written || std::rename (raw (item), raw (target)) != 0)
        {
            r.error = juce::String (std::strerror (errno));
            ::unlink (raw (infoFile));
            return r;
        }
        r.ok = true;
        r.trashedItem = target;
        r.infoFile = infoFile;
        return r;
    }
}

juce::File homeTrash()
{
    // A relative path in XDG_DATA_HOME or HOME is ignored.
    const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    if (juce::File::isAbsolutePath (xdg))
        return juce::File (xdg).getChildFile ("Trash");
    const auto home = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    const auto base = juce::File::isAbsolutePath (home)
        ? juce::File (home)
        : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    return base.getChildFile (".local/share/Trash");
}

// Works on the UTF-8 bytes, so a space becomes %20 and the two bytes C3 A9 become %C3%A9; slashes
// stay as separators. The unsigned cast keeps both hex indexes within 0 to 15.
juce::String escapePath (const juce::String& path)
{
    static const char* hex = "0123456789ABCDEF";
    juce::String out;
    for (auto* p = path.toRawUTF8(); *p != 0; ++p)
    {
        const auto c = (unsigned char) *p;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
            || c == '.' || c == '~' || c == '/')
            out << (char) c;
        else
            out << '%' << hex[c >> 4] << hex[c & 15];
    }
    return out;
}

Result moveToTrash (const juce::File& item)
{
    return moveToTrash (item, homeTrash(), true);
}

Result moveToTrash (const juce::File& item, const juce::File& trashRoot, bool allowTopDirectoryTrash)
{
    Result r;
    dev_t itemDevice{};
    // The link itself is examined, not its target, so a link whose target is gone can still be
    // trashed.
    if (item == juce::File() || ! deviceOf (item, itemDevice, false))
    {
        r.error = "the item does not exist";
        return r;
    }
    if (item.getParentDirectory() == item)
    {
        r.error = "a file system root cannot be trashed";
        return r;
    }

    dev_t trashDevice{};
    const bool homeUsable = trashRoot != juce::File() && ensureTrash (trashRoot, true)
        && deviceOf (trashRoot.getChildFile ("files"), trashDevice, false);
    if (homeUsable && trashDevice == itemDevice)
    {
        // A folder cannot be renamed into its own subtree.
        if (trashRoot.isAChildOf (item) || trashRoot == item)
        {
            r.error = "the trash lies inside the item";
            return r;
        }
        return moveInto (item, trashRoot, item.getFullPathName());
    }

    // Only an item on another file system than a working home trash goes to that file
    // system's own trash; a broken home trash is never worked around.
    if (allowTopDirectoryTrash && homeUsable)
    {
        const auto top = mountTopOf (item, itemDevice);
        const auto topTrash = top.getChildFile (".Trash-" + juce::String ((int) ::getuid()));
        dev_t d{};
        struct stat st
        {
        };
        // The folder must be a real one owned by the current user, and its files folder must be on
        // the item's device, which the rename in moveInto depends on.
        if (ensureTrash (topTrash, false) && ::lstat (raw (topTrash), &st) == 0 && st.st_uid == ::getuid()
            && deviceOf (topTrash.getChildFile ("files"), d, false) && d == itemDevice)
            return moveInto (item, topTrash, item.getRelativePathFrom (top));
    }

    r.error = homeUsable ? "the trash is on another file system" : "the trash folder cannot be used";
    return r;
}
}
