/*
 * Compares two files by size first and then by the SHA-256 of their content, which is streamed
 * through the hash.
 */
#include "core/update/runtime/file_digest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace tolvane {

namespace {

std::optional<QByteArray> sha256Of(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        return std::nullopt;
    }
    return hash.result();
}

}  // namespace

bool sameFileContent(const QString& a, const QString& b)
{
    // QFileInfo gives size 0 for a missing file, so two missing paths pass here and fail at the
    // digests.
    if (QFileInfo(a).size() != QFileInfo(b).size()) {
        return false;
    }
    const auto digestA = sha256Of(a);
    const auto digestB = sha256Of(b);
    return digestA && digestB && *digestA == *digestB;
}

}  // namespace tolvane
