#include "package_builder.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstring>
#include <random>
#include <stdexcept>

namespace updater::testing {

namespace {

int writeToString(archive*, void* user, const void* data, size_t n)
{
    static_cast<std::string*>(user)->append(static_cast<const char*>(data), n);
    return static_cast<int>(n);
}

la_ssize_t writeCallback(archive* a, void* user, const void* data, size_t n)
{
    return writeToString(a, user, data, n);
}

void writeEntries(archive* a, const std::vector<PackageEntry>& entries)
{
    for (const auto& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        archive_entry_set_perm(entry, e.mode);
        archive_entry_set_mtime(entry, 1700000000, 0);
        switch (e.kind) {
        case PackageEntry::Kind::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, static_cast<la_int64_t>(e.data.size()));
            break;
        case PackageEntry::Kind::Dir:
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
            break;
        case PackageEntry::Kind::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.linkTarget.c_str());
            break;
        case PackageEntry::Kind::Hardlink:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, e.linkTarget.c_str());
            break;
        case PackageEntry::Kind::Fifo:
            archive_entry_set_filetype(entry, AE_IFIFO);
            break;
        }
        if (archive_write_header(a, entry) != ARCHIVE_OK)
            throw std::runtime_error(std::string("archive header: ") + archive_error_string(a));
        if (e.kind == PackageEntry::Kind::File && !e.data.empty())
            archive_write_data(a, e.data.data(), e.data.size());
        archive_entry_free(entry);
    }
}

std::string build(const std::vector<PackageEntry>& entries, bool zip)
{
    std::string out;
    archive* a = archive_write_new();
    if (zip) {
        archive_write_set_format_zip(a);
    } else {
        archive_write_add_filter_gzip(a);
        archive_write_set_format_pax_restricted(a);
    }
    archive_write_set_bytes_in_last_block(a, 1);
    archive_write_open(a, &out, nullptr, writeCallback, nullptr);
    writeEntries(a, entries);
    archive_write_close(a);
    archive_write_free(a);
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

void writeLargeTarGz(const std::string& path, int count, size_t fileSize)
{
    archive* a = archive_write_new();
    archive_write_add_filter_gzip(a);
    archive_write_set_format_pax_restricted(a);
    archive_write_open_filename(a, path.c_str());
    std::mt19937_64 rng(7);
    std::string data(fileSize, '\0');
    for (int i = 0; i < count; ++i) {
        // Half random, half repetitive: compresses like real binaries do.
        for (size_t k = 0; k + 8 <= fileSize / 2; k += 8) {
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
