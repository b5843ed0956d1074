#pragma once

// The MD5, SHA-1, SHA-256, SHA-512 and CRC-32 of a file, from one chunked read on a worker thread
// (the file is never held whole) with each digest fed on a thread of its own, and the check of a
// pasted value against all five.
//
//   const HashResult hashes = co_await FileHashService::instance().calculateHashes(path);
//   hashes.getMatchedType(" D41D8CD98F00B204E9800998ECF8427E\n");   // "MD5"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

struct HashResult {
    QString md5;
    QString sha1;
    QString sha256;
    QString sha512;
    QString crc32;  // 8 upper-case hexadecimal digits
    qint64 fileSize = 0;

    // "MD5", "SHA-1", "SHA-256", "SHA-512" or "CRC32" for a whole value, case and outer spaces aside.
    std::optional<QString> getMatchedType(const QString& value) const;
};

class FileHashService {
public:
    static const FileHashService& instance();

    // Throws FileSystemError when the file cannot be opened or read, StateError "哈希计算未完成"
    // when a digest did not complete.
    QCoro::Task<HashResult> calculateHashes(const QString& path) const;
    // The same on the calling thread.
    static HashResult calculateHashesNow(const QString& path);

    // The reflected IEEE 802.3 CRC-32 (as zlib and PNG), continued from `crc` (0 to start).
    static std::uint32_t updateCrc32(std::uint32_t crc, const char* data, std::size_t length);
    // "1023 B", "1.00 KB", "1024.00 KB", "1.00 MB", "1.00 GB".
    static QString formatSize(qint64 bytes);
};

}  // namespace tolvane
