#include "features/image_tools/presentation/pages/composition_common/image_input_collection.h"

#include "core/async/run_on_worker.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace tolvane {

namespace {

void scanInto(const QString& folder, const QStringList& extensions, QStringList& found, QSet<QString>& visited)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical)) {
        return;  // gone, or a link back into a folder already listed
    }
    visited.insert(canonical);
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (found.size() >= ImageInputCollection::kMaxScannedFiles) {
            return;
        }
        if (entry.isDir()) {
            scanInto(entry.filePath(), extensions, found, visited);
        } else if (entry.isFile() && ImageInputCollection::isAccepted(entry.filePath(), extensions)) {
            found.append(entry.filePath());
        }
    }
}

}  // namespace

bool ImageInputCollection::isAccepted(const QString& path, const QStringList& extensions)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return extensions.contains((dot < 0 ? path : path.mid(dot + 1)).toLower());
}

QStringList ImageInputCollection::scanFolderNow(const QString& folder, const QStringList& extensions)
{
    QStringList found;
    QSet<QString> visited;
    scanInto(folder, extensions, found, visited);
    // QString's operator< compares UTF-16 code units, as the order asks.
    std::sort(found.begin(), found.end());
    return found;
}

QStringList ImageInputCollection::resolveDroppedPathsNow(const QStringList& paths, const QStringList& extensions)
{
    QStringList result;
    QSet<QString> seen;
    const auto take = [&](const QString& path) {
        if (!seen.contains(path)) {
            seen.insert(path);
            result.append(path);
        }
    };
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            for (const QString& found : scanFolderNow(path, extensions)) {
                take(found);
            }
        } else if (info.isFile() && isAccepted(path, extensions)) {
            take(path);
        }
    }
    return result;
}

QCoro::Task<QStringList> ImageInputCollection::scanFolder(QString folder, QStringList extensions)
{
    QCoro::Task<QStringList> scanning = runOnWorker([folder, extensions] { return scanFolderNow(folder, extensions); });
    co_return co_await std::move(scanning);
}

QCoro::Task<QStringList> ImageInputCollection::resolveDroppedPaths(QStringList paths, QStringList extensions)
{
    QCoro::Task<QStringList> resolving =
        runOnWorker([paths, extensions] { return resolveDroppedPathsNow(paths, extensions); });
    co_return co_await std::move(resolving);
}

}  // namespace tolvane
