/*
 * Turns a path into bookmark bytes and back, with one helper canonicalising in both directions.
 * Creating stores the canonical path as UTF-8 behind the tag; resolving strips the tag,
 * canonicalises the stored path again and compares the two. Both need the target to exist at that
 * moment, and a failure comes back as text in the variant's second alternative.
 */
#include "runner/channels/bookmark_data.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tolvane::BookmarkData {
namespace {

const QByteArray kFormatTag = QByteArrayLiteral("tolvane-bookmark-v1\n");

QString systemDescription(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The canonical form of `path` (links, "." and ".." resolved), or the errno of the failure.
std::variant<QString, int> canonicalPath(const QString& path)
{
    // A NUL would silently cut the path short at the system call.
    if (path.contains(QChar(u'\0'))) {
        return EINVAL;
    }
    // With a null buffer realpath() allocates the result with malloc, hence the free() deleter.
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(QFile::encodeName(path).constData(), nullptr), &std::free);
    if (!resolved) {
        return errno;
    }
    return QFile::decodeName(resolved.get());
}

}  // namespace

std::variant<QByteArray, QString> create(const QString& path)
{
    const auto canonical = canonicalPath(path);
    if (const int* error = std::get_if<int>(&canonical)) {
        return systemDescription(*error);
    }
    return kFormatTag + std::get<QString>(canonical).toUtf8();
}

std::variant<Resolved, QString> resolve(const QByteArray& bookmark)
{
    if (!bookmark.startsWith(kFormatTag)) {
        return QStringLiteral("The data is not a bookmark.");
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString stored = decoder.decode(bookmark.mid(kFormatTag.size()));
    // An empty remainder ends here too, as it has no leading slash.
    if (decoder.hasError() || !stored.startsWith(QLatin1Char('/'))) {
        return QStringLiteral("The bookmark data is damaged.");
    }
    const auto canonical = canonicalPath(stored);
    if (const int* error = std::get_if<int>(&canonical)) {
        return systemDescription(*error);
    }
    const QString& path = std::get<QString>(canonical);
    // If /data has since become a link to /mnt/data, a stored /data/a resolves to /mnt/data/a and
    // is marked stale.
    return Resolved{path, path != stored};
}

}  // namespace tolvane::BookmarkData
