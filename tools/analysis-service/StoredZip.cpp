/*
 * Collects entries in memory in the order they are added, then serialises them in one go. While
 * finish writes each local header and its data, it builds the matching central directory record in
 * a second stream and appends that directory at the end. Sizes and offsets are written in 32 bits
 * and the entry count in 16, so callers must keep archives within those ranges.
 */
#include "StoredZip.h"
#include <zlib.h>

void StoredZip::addFile (const juce::String& name, const juce::MemoryBlock& data)
{
    entries.push_back ({ name, data, 0100644 });
}

void StoredZip::addFolder (const juce::String& name)
{
    // The trailing slash is what marks a ZIP entry as a folder; the octal mode says directory,
    // rwxr-xr-x.
    entries.push_back ({ name.endsWithChar ('/') ? name : name + "/", {}, 040755 });
}

void StoredZip::addSymbolicLink (const juce::String& name, const juce::String& linkTarget)
{
    juce::MemoryBlock data (linkTarget.toRawUTF8(), linkTarget.getNumBytesAsUTF8());
    // A link is stored as an entry whose content is the target path; the file type in the mode
    // makes it a link on extraction.
    entries.push_back ({ name, data, 0120777 });
}

juce::MemoryBlock StoredZip::finish() const
{
    juce::MemoryOutputStream out;
    juce::MemoryOutputStream central;
    int count = 0;

    for (const auto& entry : entries)
    {
        // Taken before the local header is written, because the central record must point at that
        // header.
        const auto offset = (juce::uint32) out.getPosition();
        const auto crc =
            (juce::uint32) crc32 (0, static_cast<const Bytef*> (entry.data.getData()), (uInt) entry.data.getSize());
        const auto size = (juce::uint32) entry.data.getSize();
        // Counted in UTF-8 bytes, not characters: "é" counts as 2.
        const auto nameBytes = (juce::uint16) entry.name.getNumBytesAsUTF8();

        out.writeInt (0x04034b50);
        out.writeShort (20);       // version needed
        out.writeShort (0x0800);   // UTF-8 names
        out.writeShort (0);        // stored
        out.writeShort (0);        // time
        out.writeShort (0x21);     // date
        out.writeInt ((int) crc);
        out.writeInt ((int) size);
        // Stored data has equal compressed and uncompressed sizes, hence the same value twice.
        out.writeInt ((int) size);
        out.writeShort ((short) nameBytes);
        out.writeShort (0);
        out.write (entry.name.toRawUTF8(), nameBytes);
        out.write (entry.data.getData(), entry.data.getSize());

        central.writeInt (0x02014b50);
        // The Unix host number tells readers to take the mode from the upper 16 bits of the
        // external attributes: 0100644 is 0x81A4 and is written as 0x81A40000.
        central.writeShort ((short) (3 << 8 | 20));   // made by Unix
        central.writeShort (20);
        central.writeShort (0x0800);
        central.writeShort (0);
        central.writeShort (0);
        central.writeShort (0x21);
        central.writeInt ((int) crc);
        central.writeInt ((int) size);
        central.writeInt ((int) size);
        central.writeShort ((short) nameBytes);
        central.writeShort (0);   // extra
        central.writeShort (0);   // comment
        central.writeShort (0);   // disk
        central.writeShort (0);   // internal attributes
        central.writeInt ((int) (entry.mode << 16));
        central.writeInt ((int) offset);
        central.write (entry.name.toRawUTF8(), nameBytes);
        ++count;
    }

    // Must be read before the directory is appended, as the end record gives where it starts.
    const auto centralOffset = (juce::uint32) out.getPosition();
    out << central.getMemoryBlock();
    out.writeInt (0x06054b50);
    out.writeShort (0);
    out.writeShort (0);
    out.writeShort ((short) count);
    out.writeShort ((short) count);
    out.writeInt ((int) central.getDataSize());
    out.writeInt ((int) centralOffset);
    out.writeShort (0);
    return out.getMemoryBlock();
}
