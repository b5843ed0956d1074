/*
 * Refuses a zip archive whose central directory lists entries other than regular files,
 * directories and symbolic links, such as devices or pipes. It finds the end record at the tail of
 * the file, follows it to the ZIP64 record when needed, loads the whole directory into memory and
 * walks its entries. Only the directory is read, and nothing is extracted. Offsets and lengths
 * come from the archive, so they are checked against the real sizes before use.
 */
#include "internal/update/zip_entry_types.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updater {

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEnd64Signature = 0x06064b50;
constexpr uint32_t kEnd64LocatorSignature = 0x07064b50;
constexpr uint32_t kEntrySignature = 0x02014b50;
constexpr size_t kEndSize = 22;
constexpr size_t kEnd64Size = 56;
constexpr size_t kEnd64LocatorSize = 20;
constexpr size_t kEntrySize = 46;
constexpr size_t kMaxComment = 65535;
// 256 MiB, the upper bound on the memory the directory may take when it is loaded.
constexpr uint64_t kMaxDirectoryBytes = uint64_t{256} << 20;
// "Version made by" systems whose external attributes carry a Unix mode.
constexpr unsigned kSystemUnix = 3;
constexpr unsigned kSystemDarwin = 19;

// Puts the lowest byte first, whatever the host's byte order or the alignment: 50 4b 05 06 gives
// 0x06054b50. n may be at most 8.
uint64_t little(const unsigned char* p, size_t n)
{
    uint64_t v = 0;
    for (size_t i = n; i-- > 0;)
        v = (v << 8) | p[i];
    return v;
}

// Owns one descriptor, so pass it by reference; a copy would close it a second time.
class ZipFile {
public:
    explicit ZipFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ZipFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool open() const { return fd_ >= 0; }
    uint64_t size() const
    {
        struct stat st {};
        // A failed fstat reads as size 0, which findDirectory refuses as too short.
        return ::fstat(fd_, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    }
    // All or nothing: pread may return less than asked, so it loops, and reaching the end of the
    // file early is a failure. The buffer is allocated up front, so callers bound n first.
    bool read(uint64_t offset, std::string& out, size_t n) const
    {
        out.resize(n);
        size_t done = 0;
        while (done < n) {
            ssize_t got = ::pread(fd_, out.data() + done, n - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            done += static_cast<size_t>(got);
        }
        return true;
    }

private:
    int fd_;
};

struct Directory {
    uint64_t offset = 0;
    uint64_t size = 0;
    uint64_t count = 0;
};

// Unsigned bytes keep values from 0x80 up from being sign-extended in little(). The caller makes
// sure that at lies inside the string.
const unsigned char* bytes(const std::string& s, size_t at = 0)
{
    return reinterpret_cast<const unsigned char*>(s.data()) + at;
}

// The end record is the last one with its signature: search back over at most a full comment.
bool findDirectory(const ZipFile& zip, Directory& dir)
{
    const uint64_t fileSize = zip.size();
    if (fileSize < kEndSize)
        return false;
    const uint64_t tailSize = std::min<uint64_t>(fileSize, kEndSize + kMaxComment);
    std::string tail;
    if (!zip.read(fileSize - tailSize, tail, static_cast<size_t>(tailSize)))
        return false;
    // Starts at the last place where a whole record fits and counts down to 0 inclusive without
    // wrapping the unsigned index.
    for (size_t at = tail.size() - kEndSize + 1; at-- > 0;) {
        if (little(bytes(tail, at), 4) != kEndSignature)
            continue;
        // Position in the file: with 100000 bytes the tail of 65557 starts at 34443, and a record
        // at 65535 in it lies at 99978.
        const uint64_t endOffset = fileSize - tailSize + at;
        dir.count = little(bytes(tail, at + 10), 2);
        dir.size = little(bytes(tail, at + 12), 4);
        dir.offset = little(bytes(tail, at + 16), 4);
        // A field filled with ones means that the real value is in the ZIP64 record, found through
        // the locator directly before this record.
        if (dir.count != 0xffff && dir.size != 0xffffffff && dir.offset != 0xffffffff)
            return true;
        std::string locator, end64;
        if (endOffset < kEnd64LocatorSize || !zip.read(endOffset - kEnd64LocatorSize, locator, kEnd64LocatorSize)
            || little(bytes(locator), 4) != kEnd64LocatorSignature)
            return false;
        const uint64_t end64Offset = little(bytes(locator, 8), 8);
        if (end64Offset > fileSize || !zip.read(end64Offset, end64, kEnd64Size)
            || little(bytes(end64), 4) != kEnd64Signature)
            return false;
        dir.count = little(bytes(end64, 32), 8);
        dir.size = little(bytes(end64, 40), 8);
        dir.offset = little(bytes(end64, 48), 8);
        return true;
    }
    return false;
}

bool specialType(unsigned system, uint32_t external)
{
    if (system != kSystemUnix && system != kSystemDarwin)
        return false;
    // The Unix mode sits in the upper 16 bits. A pipe with mode 0x11A4 has type 0x1000 and is
    // refused; type 0 means that none was recorded and passes.
    const unsigned type = (external >> 16) & S_IFMT;
    return type != 0 && type != S_IFREG && type != S_IFDIR && type != S_IFLNK;
}

} // namespace

Status refuseZipSpecialEntries(const std::string& archivePath)
{
    const Error invalid("zip 中央目录无效");
    ZipFile zip(archivePath);
    if (!zip.open())
        return wrap("打开 zip", systemError("open", archivePath, errno));
    Directory dir;
    std::string data;
    // The order matters: the offset is checked before the subtraction, which could otherwise wrap,
    // and the size is limited before read() allocates it.
    if (!findDirectory(zip, dir) || dir.size > kMaxDirectoryBytes || dir.offset > zip.size()
        || dir.size > zip.size() - dir.offset || !zip.read(dir.offset, data, static_cast<size_t>(dir.size)))
        return wrap("打开 zip", invalid);
    size_t at = 0;
    for (uint64_t i = 0; i < dir.count; ++i) {
        // at never exceeds data.size(), because each step is checked before it is added, so the
        // subtraction cannot wrap. An archive with no entries skips the loop and is accepted.
        if (data.size() - at < kEntrySize || little(bytes(data, at), 4) != kEntrySignature)
            return wrap("打开 zip", invalid);
        // The upper byte of the two-byte "version made by" field names the system.
        const unsigned system = static_cast<unsigned>(little(bytes(data, at + 5), 1));
        const size_t nameLength = little(bytes(data, at + 28), 2);
        const size_t extraLength = little(bytes(data, at + 30), 2);
        const size_t commentLength = little(bytes(data, at + 32), 2);
        const auto external = static_cast<uint32_t>(little(bytes(data, at + 38), 4));
        // Each length is at most 65535, so the sum cannot overflow.
        const size_t entrySize = kEntrySize + nameLength + extraLength + commentLength;
        if (data.size() - at < entrySize)
            return wrap("打开 zip", invalid);
        if (specialType(system, external))
            return Error("zip 包含不支持的文件类型: " + data.substr(at + kEntrySize, nameLength));
        at += entrySize;
    }
    return {};
}

} // namespace updater
