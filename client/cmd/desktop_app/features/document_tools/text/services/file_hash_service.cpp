/*
 * Feeds one pass over a file to four OpenSSL digests and a zlib CRC-32, then turns the finished
 * states into hexadecimal text. The coroutine only moves the blocking calculation onto a worker,
 * so both entry points give the same result. A digest failure is remembered in its context while
 * chunks flow and surfaces as an exception at the end, so no partly filled result is returned.
 */
#include "features/document_tools/text/services/file_hash_service.h"

#include "features/document_tools/text/services/chunk_fan_out.h"

#include "core/async/run_on_worker.h"
#include "core/file/utils/file_access_error.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/utils/app_errors.h"

#include <QFile>

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace tolvane {

namespace {

struct DigestContext {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    bool ok = false;
};

// Ends the digest, so it may run only once per context. A failure in set-up or in an update
// arrives here as a false `ok`. The hex text is lower-case, two digits a byte: MD5's 16 bytes give
// 32 characters.
QString finish(DigestContext& digest)
{
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!digest.ok || EVP_DigestFinal_ex(digest.context.get(), bytes, &length) != 1) {
        throw StateError(tr(QStringLiteral("document_tools.result.hash_incomplete"), QStringLiteral("哈希计算未完成")));
    }
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), int(length)).toHex());
}

}  // namespace

std::optional<QString> HashResult::getMatchedType(const QString& value) const
{
    const QString wanted = value.toLower().trimmed();
    const std::pair<const QString*, const char*> candidates[] = {
        {&md5, "MD5"}, {&sha1, "SHA-1"}, {&sha256, "SHA-256"}, {&sha512, "SHA-512"}, {&crc32, "CRC32"}};
    for (const auto& [digest, name] : candidates) {
        // Both sides are lowered because the stored CRC is upper-case while the digests are
        // lower-case.
        if (wanted == digest->toLower()) {
            return QString::fromLatin1(name);
        }
    }
    return std::nullopt;
}

const FileHashService& FileHashService::instance()
{
    static const FileHashService service;
    return service;
}

std::uint32_t FileHashService::updateCrc32(std::uint32_t crc, const char* data, std::size_t length)
{
    // zlib's CRC-32 is this one; it works through several bytes a step, a table walk one.
    uLong reg = crc;
    while (length > 0) {
        // zlib takes a 32-bit length, so a larger block goes in steps of at most 1 GiB; a plain
        // cast would drop the high bits.
        const uInt step = uInt(std::min<std::size_t>(length, std::size_t(1) << 30));
        reg = crc32(reg, reinterpret_cast<const Bytef*>(data), step);
        data += step;
        length -= step;
    }
    return std::uint32_t(reg);
}

HashResult FileHashService::calculateHashesNow(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw fileAccessError(file, path, FileAccess::read);
    }
    HashResult result;
    result.fileSize = file.size();
    std::array<DigestContext, 4> digests;
    // The order here fixes which index `finish` reads for each field below.
    const EVP_MD* kinds[] = {EVP_md5(), EVP_sha1(), EVP_sha256(), EVP_sha512()};
    for (std::size_t i = 0; i < digests.size(); ++i) {
        digests[i].ok = digests[i].context && EVP_DigestInit_ex(digests[i].context.get(), kinds[i], nullptr) == 1;
    }
    std::uint32_t crc = 0;
    // Each digest on its own thread over the one read: the five take as long as the slowest.
    std::vector<ChunkConsumer> consumers;
    for (DigestContext& digest : digests) {
        // The consumers hold references to `digests` and `crc`, which must outlive the fan-out.
        // Each writes only its own state, so they need no lock.
        consumers.push_back([&digest](const char* data, std::size_t length) {
            digest.ok = digest.ok && EVP_DigestUpdate(digest.context.get(), data, length) == 1;
        });
    }
    consumers.push_back([&crc](const char* data, std::size_t length) { crc = updateCrc32(crc, data, length); });
    const bool read = fanOutChunks([&file](char* to, qint64 most) { return file.read(to, most); }, consumers);
    if (!read) {
        throw fileAccessError(file, path, FileAccess::read);
    }
    result.md5 = finish(digests[0]);
    result.sha1 = finish(digests[1]);
    result.sha256 = finish(digests[2]);
    result.sha512 = finish(digests[3]);
    // Padding keeps leading zeros: 0x1A2B becomes "00001A2B".
    result.crc32 = QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
    return result;
}

QCoro::Task<HashResult> FileHashService::calculateHashes(const QString& path) const
{
    // The path is captured by value, since the caller's reference may be gone when the worker
    // runs.
    return runOnWorker([path] { return calculateHashesNow(path); });
}

QString FileHashService::formatSize(qint64 bytes)
{
    constexpr qint64 kib = 1024;
    if (bytes < kib) {
        return QStringLiteral("%1 B").arg(bytes);
    }
    // The unit is chosen before rounding, so 1048575 bytes, 1023.999 KB, shows as "1024.00 KB".
    if (bytes < kib * kib) {
        return formatFixed(double(bytes) / double(kib), 2) + QStringLiteral(" KB");
    }
    if (bytes < kib * kib * kib) {
        return formatFixed(double(bytes) / double(kib * kib), 2) + QStringLiteral(" MB");
    }
    return formatFixed(double(bytes) / double(kib * kib * kib), 2) + QStringLiteral(" GB");
}

}  // namespace tolvane
