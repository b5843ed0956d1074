/*
 * Turns a list of paths into importable entries, found one at a time: take() repeats next(), which
 * passes what nextCandidate() finds through the extension filter in entryFor(). The position of
 * the walk lives in nextPath_ and folder_, so each call resumes where the last one ended and an
 * object serves a single pass. The stop flag is read between candidates.
 */
#include "features/knowledge/data/upload/import_folder_scan.h"

#include "features/knowledge/data/upload/importable_files.h"

#include <QFileInfo>

namespace tolvane {

bool canListFolder(const QString& folder)
{
    const QFileInfo info(folder);
#ifdef Q_OS_UNIX
    // Listing needs the right to read the folder and to pass through it.
    return info.isReadable() && info.isExecutable();
#else
    return info.isReadable();
#endif
}

ImportFolderScan::ImportFolderScan(QStringList paths, FolderCheck canList)
    : paths_(std::move(paths)), canList_(std::move(canList))
{
}

std::optional<QString> ImportFolderScan::nextCandidate()
{
    while (!stopped_) {
        if (folder_) {
            if (!folder_->hasNext()) {
                folder_.reset();
                continue;
            }
            folder_->next();
            const QFileInfo entry = folder_->fileInfo();
            // isDir() and isFile() follow links, so this test comes first; otherwise a link to a
            // file inside the folder would come out as a candidate.
            if (entry.isSymLink())
                continue;
            if (entry.isDir()) {
                if (!canList_(entry.filePath()))
                    throw ImportFolderListError(entry.filePath());
                continue;  // the iterator descends into it
            }
            if (entry.isFile())
                return entry.filePath();
            continue;
        }
        if (nextPath_ == paths_.size())
            return std::nullopt;
        // Advanced before the checks, so a skipped or refused path is not looked at again.
        const QString path = paths_[nextPath_++];
        const QFileInfo given(path);  // follows a link given directly
        if (given.isFile())
            return path;
        if (!given.isDir())
            continue;
        if (!canList_(path))
            throw ImportFolderListError(path);
        folder_ = std::make_unique<QDirIterator>(path,
            QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    }
    return std::nullopt;
}

std::optional<LocalPathEntry> ImportFolderScan::entryFor(const QString& path)
{
    if (!isImportablePath(path))
        return std::nullopt;
    // Counted after the filter: a folder with a.pdf and b.exe adds 1.
    ++scanned_;
    return LocalPathEntry{path.toStdString(), QFileInfo(path).fileName().toStdString(),
        getMimeType(importExtensionOf(path)).toStdString()};
}

std::optional<LocalPathEntry> ImportFolderScan::next()
{
    while (std::optional<QString> candidate = nextCandidate()) {
        if (auto entry = entryFor(*candidate))
            return entry;
    }
    return std::nullopt;
}

std::vector<LocalPathEntry> ImportFolderScan::take(std::size_t max)
{
    std::vector<LocalPathEntry> batch;
    // With 1200 importable files, take(500) returns 500, 500, 200 and then an empty batch.
    while (batch.size() < max) {
        std::optional<LocalPathEntry> entry = next();
        if (!entry)
            break;
        batch.push_back(std::move(*entry));
    }
    return batch;
}

} // namespace tolvane
