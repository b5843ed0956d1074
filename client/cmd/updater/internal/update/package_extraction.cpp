/*
 * Unpacks an update package into a staging folder and stops at the first entry that breaks a rule.
 * Zip and gzip-compressed tar differ in how they are opened, then share one loop that maps each
 * entry's name to a path under the root and hands it to the handler for its type. Links and files
 * draw on one running byte total, limited by the manifest's unpacked size. Once all entries are
 * out, the links are checked again. After an error, the entries already written stay in the
 * folder.
 */
#include "internal/update/package_extraction.h"

#include "internal/update/archive_guards.h"
#include "internal/update/archive_links.h"
#include "internal/update/file_io.h"
#include "internal/update/paths.h"
#include "internal/update/zip_entry_types.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace updater {

namespace {

constexpr size_t kMaxZipLinkBytes = 4096;

// What differs between the two package types, and where the activated payload lies.
struct Format {
    const char* prefix;  // "zip" or "tar", used in the messages
    bool zip;
    std::string payload;  // every link must stay inside it
};

struct ArchiveFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveFree>;

// archive_error_string can return null, and building a string from null is undefined, hence the
// fallback text.
Error archiveError(archive* a)
{
    const char* text = archive_error_string(a);
    return Error(text ? text : "archive error");
}

Error limitExceeded(const Format& f)
{
    return Error(std::string(f.prefix) + " 解包大小超过清单限制");
}

Status addToTotal(const Format& f, int64_t& total, int64_t amount, int64_t limit)
{
    // Comparing with limit - total avoids a sum that could overflow. total never exceeds limit, so
    // the difference stays non-negative. With limit 100 and total 90, an amount of 10 passes and
    // 11 is refused.
    if (amount < 0 || amount > limit - total)
        return limitExceeded(f);
    total += amount;
    return {};
}

// A link is charged by the length of its target text, or in a zip by the entry's declared size
// when that is positive. A missing target is treated as empty text and left to createSafeSymlink.
Status extractLink(const Format& f, archive_entry* entry, const std::string& root, const std::string& path,
                   int64_t& total, int64_t limit)
{
    const char* target = archive_entry_symlink(entry);
    const std::string text = target ? target : "";
    int64_t counted = static_cast<int64_t>(text.size());
    if (f.zip && archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0)
        counted = archive_entry_size(entry);
    if (auto err = addToTotal(f, total, counted, limit))
        return err;
    if (f.zip && text.size() > kMaxZipLinkBytes)
        return Error("zip 符号链接内容无效");
    return createSafeSymlink(root, f.payload, path, text);
}

Status extractFile(const Format& f, archive* a, archive_entry* entry, const std::string& root, const std::string& path,
                   int64_t& total, int64_t limit)
{
    // The declared size is charged before any folder or file is made, so an oversized entry costs
    // no disk space.
    const int64_t size = archive_entry_size(entry);
    if (auto err = addToTotal(f, total, size, limit))
        return err;
    // This must come before makeDirs: an earlier entry may have placed a link where a parent
    // folder belongs, and creating folders through it would write elsewhere.
    if (auto err = ensureNoSymlinkParents(root, path))
        return err;
    if (auto err = makeDirs(parentDir(path), 0755))
        return err;
    // Data is pulled from the archive's current entry, so the copy has to finish before the loop
    // asks for the next header. A read of 0 bytes marks the end of the entry.
    return writeArchiveFile(path, archive_entry_perm(entry), size, [a](char* buf, size_t n) -> Result<size_t> {
        la_ssize_t got = archive_read_data(a, buf, n);
        if (got < 0)
            return archiveError(a);
        return static_cast<size_t>(got);
    });
}

Status extractEntries(const Format& f, archive* a, const std::string& root, int64_t limit)
{
    // One total for the whole archive, so many small entries are limited just like a single large
    // one.
    int64_t total = 0;
    while (true) {
        archive_entry* entry = nullptr;
        const int rc = archive_read_next_header(a, &entry);
        if (rc == ARCHIVE_EOF)
            return {};
        // ARCHIVE_WARN still comes with a usable header, so the loop ends here for the more
        // serious codes below it.
        if (rc < ARCHIVE_WARN)
            return f.zip ? archiveError(a) : wrap("读取 tar", archiveError(a));
        const char* rawName = archive_entry_pathname(entry);
        const std::string name = rawName ? rawName : "";
        auto path = secureArchivePath(root, name);
        if (!path.ok())
            return path.error();
        const auto type = archive_entry_filetype(entry);
        Status result;
        // Hard links are tested before the type, since such an entry can also report itself as a
        // regular file.
        if (archive_entry_hardlink(entry))
            result = Error(std::string(f.prefix) + " 包含不支持的文件类型: " + name);
        else if (type == AE_IFLNK)
            result = extractLink(f, entry, root, path.value(), total, limit);
        else if (type == AE_IFDIR)
            result = createArchiveDir(root, path.value());
        else if (type == AE_IFREG)
            result = extractFile(f, a, entry, root, path.value(), total, limit);
        else
            result = Error(std::string(f.prefix) + " 包含不支持的文件类型: " + name);
        // A Status that tests true carries an error, so the loop goes on while it is empty.
        if (result)
            return result;
    }
}

Status extractZip(const std::string& archivePath, const std::string& root, const std::string& payload, int64_t limit)
{
    // This check opens the archive by its path and runs before anything is unpacked, so a refused
    // zip leaves no entries behind.
    if (auto err = refuseZipSpecialEntries(archivePath))
        return err;
    ArchivePtr a(archive_read_new());
    archive_read_support_format_zip_seekable(a.get());
    if (archive_read_open_filename(a.get(), archivePath.c_str(), 1 << 20) != ARCHIVE_OK)
        return wrap("打开 zip", archiveError(a.get()));
    return extractEntries(Format{"zip", true, payload}, a.get(), root, limit);
}

Status extractTarGzip(const std::string& archivePath, const std::string& root, const std::string& payload,
                      int64_t limit)
{
    int fd = ::open(archivePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return wrap("打开 tar.gz", systemError("open", archivePath, errno));
    ArchivePtr a(archive_read_new());
    archive_read_support_filter_gzip(a.get());
    archive_read_support_format_tar(a.get());
    Status result;
    // libarchive passes uncompressed data through without complaint, so a plain tar would open as
    // well. The outermost filter is therefore checked to be gzip.
    if (archive_read_open_fd(a.get(), fd, 1 << 20) != ARCHIVE_OK)
        result = wrap("打开 gzip", archiveError(a.get()));
    else if (archive_filter_code(a.get(), 0) != ARCHIVE_FILTER_GZIP)
        result = wrap("打开 gzip", Error("gzip: invalid header"));
    else
        result = extractEntries(Format{"tar", false, payload}, a.get(), root, limit);
    // The reader works on fd but does not own it, so it is freed first and the descriptor closed
    // afterwards, on success and failure alike.
    a.reset();
    ::close(fd);
    return result;
}

} // namespace

// Expects an artifact that has passed validate(): unpackedSize is used as the limit as it stands,
// and payloadPath is joined without another check. With staging folder "/s" and payload path
// "App", links are confined to "/s/App".
Status extractPackage(const std::string& archivePath, const std::string& stagingDir, const Artifact& artifact)
{
    if (auto err = makeDirs(stagingDir, 0700))
        return wrap("创建解包目录", *err);
    const std::string payload = joinPath(stagingDir, artifact.payloadPath);
    Status result;
    if (artifact.packageType == "zip")
        result = extractZip(archivePath, stagingDir, payload, artifact.unpackedSize);
    else if (artifact.packageType == "tar.gz")
        result = extractTarGzip(archivePath, stagingDir, payload, artifact.unpackedSize);
    else
        return Error("自动更新不支持制品类型: " + artifact.packageType);
    // Each link was checked against the tree as it stood when the link was made; a later entry
    // (a link where a folder was still missing) can change where it leads.
    if (!result)
        result = checkExtractedLinks(stagingDir, payload);
    return result;
}

} // namespace updater
