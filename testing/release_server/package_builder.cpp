/*
 * Builds tar.gz and zip packages from entry lists with libarchive, in memory or, for the large
 * archive, straight into a file. makeTarGz and makeZip share build, which opens an archive that
 * writes into a string, lets writeEntries turn the entries into headers and data, and closes it. A
 * zip then gets a second pass over its finished bytes, where markAsFifo patches the pipe entries;
 * that pass needs the central directory, so it can run only after the close.
 */
#include "package_builder.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>

namespace updater::testing {

namespace {

// Appends the block to the std::string that build passed as `user`; returning the full count
// reports the whole block as taken.
int writeToString(archive*, void* user, const void* data, size_t n)
{
    static_cast<std::string*>(user)->append(static_cast<const char*>(data), n);
    return static_cast<int>(n);
}

la_ssize_t writeCallback(archive* a, void* user, const void* data, size_t n)
{
    return writeToString(a, user, data, n);
}

// gzip stores the current time in its header by default: the same entries would give other
// bytes (and another digest) a second later.
void addGzipWithoutTime(archive* a)
{
    archive_write_add_filter_gzip(a);
    // A null value switches the option off rather than setting a time.
    if (archive_write_set_filter_option(a, "gzip", "timestamp", nullptr) != ARCHIVE_OK)
        throw std::runtime_error(std::string("gzip option: ") + archive_error_string(a));
}

void writeEntries(archive* a, const std::vector<PackageEntry>& entries, bool zip)
{
    for (const auto& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        archive_entry_set_perm(entry, e.mode);
        // A fixed time, so that the same entries don't change with the moment of the build.
        archive_entry_set_mtime(entry, 1700000000, 0);
        switch (e.kind) {
        case PackageEntry::Kind::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, static_cast<la_int64_t>(e.data.size()));
            break;
        case PackageEntry::Kind::Dir:
            archive_entry_set_filetype(entry, AE_IFDIR);
            // Replaces the entry's own mode set above: a directory is written as 0755 whatever its
            // `mode` says.
            archive_entry_set_perm(entry, 0755);
            break;
        case PackageEntry::Kind::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.linkTarget.c_str());
            break;
        case PackageEntry::Kind::Hardlink:
            // A hard link is a regular file entry with a link target; it gets no size and, below,
            // no data.
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, e.linkTarget.c_str());
            break;
        case PackageEntry::Kind::Fifo:
            // libarchive writes no pipes into a zip: an empty file whose mode markAsFifo rewrites.
            archive_entry_set_filetype(entry, zip ? AE_IFREG : AE_IFIFO);
            if (zip)
                archive_entry_set_size(entry, 0);
            break;
        }
        // Stricter than libarchive's fatal errors: a mere warning about a header also ends the
        // build.
        if (archive_write_header(a, entry) != ARCHIVE_OK) {
            const char* why = archive_error_string(a);
            throw std::runtime_error(std::string("archive header: ") + (why ? why : e.name));
        }
        // Data given to an entry of another kind is ignored, which fits the sizes declared above.
        if (e.kind == PackageEntry::Kind::File && !e.data.empty())
            archive_write_data(a, e.data.data(), e.data.size());
        archive_entry_free(entry);
    }
}

// Reads n bytes at `at` as a little-endian number, highest byte first; n may be at most 4. The
// bytes 34 12 give 0x12, then 0x1234.
uint32_t readLittle(const std::string& s, size_t at, size_t n)
{
    uint32_t v = 0;
    for (size_t i = n; i-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Sets the Unix type of the named central-directory entries to a named pipe, as a Unix zip tool
// records one (mode in the high 16 bits of the external attributes).
void markAsFifo(std::string& zip, const std::vector<PackageEntry>& entries)
{
    // The end record closes the archive, so the search runs from the back. It holds the entry
    // count at offset 10 and the start of the central directory at offset 16.
    const size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos)
        throw std::runtime_error("zip without end record");
    size_t at = readLittle(zip, end + 16, 4);
    const size_t count = readLittle(zip, end + 10, 2);
    for (size_t i = 0; i < count; ++i) {
        // A central-directory record has 46 fixed bytes, then the name, extra field and comment,
        // whose lengths stand at offsets 28, 30 and 32.
        const size_t nameLength = readLittle(zip, at + 28, 2);
        const std::string name = zip.substr(at + 46, nameLength);
        for (const auto& e : entries) {
            if (e.kind != PackageEntry::Kind::Fifo || e.name != name)
                continue;
            // Mode 0644 becomes 010644 octal, 0x11A4, and shifted 0x11A40000; the loop stores it
            // low byte first as 00 00 A4 11.
            const uint32_t attributes = (static_cast<uint32_t>(AE_IFIFO | (e.mode & 07777)) << 16);
            for (size_t k = 0; k < 4; ++k)
                zip[at + 38 + k] = static_cast<char>((attributes >> (8 * k)) & 0xff);
            // Readers take the high 16 bits as a Unix mode only when the record names Unix as its
            // host system.
            zip[at + 5] = 3;  // made on Unix
        }
        // Steps over the variable parts too: a 7-byte name without extra field or comment moves on
        // by 53.
        at += 46 + nameLength + readLittle(zip, at + 30, 2) + readLittle(zip, at + 32, 2);
    }
}

std::string build(const std::vector<PackageEntry>& entries, bool zip)
{
    std::string out;
    archive* a = archive_write_new();
    if (zip) {
        archive_write_set_format_zip(a);
    } else {
        addGzipWithoutTime(a);
        archive_write_set_format_pax_restricted(a);
    }
    // Without this the last block of the output could be padded with zeros up to the block size.
    archive_write_set_bytes_in_last_block(a, 1);
    archive_write_open(a, &out, nullptr, writeCallback, nullptr);
    writeEntries(a, entries, zip);
    // Closing flushes what is still buffered and writes the archive's end, so `out` is complete
    // only from here on.
    archive_write_close(a);
    archive_write_free(a);
    if (zip)
        markAsFifo(out, entries);
    return out;
}

} // namespace

PackageEntry fileEntry(std::string name, std::string data, unsigned mode)
{
    return PackageEntry{std::move(name), PackageEntry::Kind::File, std::move(data), mode, {}};
}

PackageEntry dirEntry(std::string name)
{
    return PackageEntry{std::move(name), PackageEntry::Kind::Dir, {}, 0755, {}};
}

PackageEntry symlinkEntry(std::string name, std::string target)
{
    return PackageEntry{std::move(name), PackageEntry::Kind::Symlink, {}, 0777, std::move(target)};
}

std::string makeTarGz(const std::vector<PackageEntry>& entries)
{
    return build(entries, false);
}

std::string makeZip(const std::vector<PackageEntry>& entries)
{
    return build(entries, true);
}

// Streams to disk instead of a string, so only one file's data is held at a time.
void writeLargeTarGz(const std::string& path, int count, size_t fileSize)
{
    archive* a = archive_write_new();
    addGzipWithoutTime(a);
    archive_write_set_format_pax_restricted(a);
    archive_write_open_filename(a, path.c_str());
    // A fixed seed repeats the same sequence on every run, while successive files within a run get
    // different numbers.
    std::mt19937_64 rng(7);
    std::string data(fileSize, '\0');
    for (int i = 0; i < count; ++i) {
        // Half random, half repetitive: compresses like real binaries do.
        for (size_t k = 0; k + 8 <= fileSize / 2; k += 8) {
            // Whole 8-byte steps stay inside the first half: with fileSize 100 the last k is 40,
            // so 48 bytes are random and 52 stay zero.
            uint64_t v = rng();
            std::memcpy(&data[k], &v, 8);
        }
        archive_entry* entry = archive_entry_new();
        const std::string name = "payload/file" + std::to_string(i) + ".bin";
        archive_entry_set_pathname(entry, name.c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(fileSize));
        archive_write_header(a, entry);
        archive_write_data(a, data.data(), data.size());
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
}

} // namespace updater::testing
