/*
 * Loads a whole file into memory under a byte limit, checked twice: against the reported size
 * before anything is allocated, and against the bytes really received after each read. Failures to
 * open or read become the errors of fileAccessError, and both limit checks share one refusal text,
 * whose sizes come from wholeMegabytes.
 */
#include "core/file/utils/bounded_file_read.h"

#include "core/file/utils/file_access_error.h"
#include "core/i18n/tr.h"
#include "core/utils/huge_pages.h"
#include "core/utils/page_prefault.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tolvane {

qint64 wholeMegabytes(qint64 bytes)
{
    constexpr qint64 mb = 1024 * 1024;
    // Adding mb - 1 first rounds up: 1048576 bytes give 1, 1048577 give 2.
    return (bytes + mb - 1) / mb;
}

QString fileTooLargeText(const QString& path, qint64 bytes, qint64 maxBytes)
{
    return tr(QStringLiteral("file.read.too_large"), QStringLiteral("{name} 文件过大（{size} MB），最大支持 {limit} MB"),
              {{QStringLiteral("name"), QFileInfo(path).fileName()},
               {QStringLiteral("size"), wholeMegabytes(bytes)},
               {QStringLiteral("limit"), wholeMegabytes(maxBytes)}});
}

QByteArray readFileBounded(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw fileAccessError(file, path, FileAccess::read);
    }
    const qint64 size = file.size();
    if (size > maxBytes) {
        throw FileTooLargeError(fileTooLargeText(path, size, maxBytes), path, size, maxBytes);
    }
    // Read up to one byte past the bound: that tells a file that grew meanwhile, or a device
    // that has no size.
    QByteArray bytes;
    // The extra byte is room for the probe at the expected end.
    bytes.reserve(qsizetype(size) + 1);
    adviseHugePages(bytes.data(), bytes.capacity());
    prefaultPages(bytes.data(), bytes.capacity());
    constexpr qint64 kStep = qint64(1) << 20;
    for (;;) {
        const qint64 at = bytes.size();
        // At the expected end one byte probes for more, so the reserved buffer is not outgrown.
        const qint64 wanted = at < size ? std::min(kStep, size - at) : at == size ? 1 : kStep;
        // With size 0 and maxBytes 10 the steps are at most 1, then 10, so an endless device is
        // refused at 11 bytes.
        const qint64 step = std::min(wanted, maxBytes + 1 - at);
        bytes.resize(qsizetype(at + step));
        const qint64 n = file.read(bytes.data() + at, step);
        if (n < 0) {
            throw fileAccessError(file, path, FileAccess::read);
        }
        // A read may return less than asked; the unfilled tail must go, since the next offset is
        // taken from the size.
        bytes.resize(qsizetype(at + n));
        if (bytes.size() > maxBytes) {
            throw FileTooLargeError(fileTooLargeText(path, bytes.size(), maxBytes), path, bytes.size(), maxBytes);
        }
        if (n == 0) {
            break;
        }
    }
    return bytes;
}

}  // namespace tolvane
