#include "features/knowledge/data/upload/import_folder_scan.h"

#include "features/knowledge/data/upload/importable_files.h"

#include <QDirIterator>
#include <QFileInfo>

namespace tolvane {

namespace {

void addCandidate(const QString& path, std::vector<LocalPathEntry>& out)
{
    if (!isImportablePath(path))
        return;
    if (out.size() == kMaxScannedImportFiles)
        throw ImportScanLimitError();
    out.push_back(LocalPathEntry{path.toStdString(), QFileInfo(path).fileName().toStdString(),
        getMimeType(importExtensionOf(path)).toStdString()});
}

} // namespace

std::vector<LocalPathEntry> scanImportPaths(const QStringList& paths)
{
    std::vector<LocalPathEntry> out;
    for (const QString& path : paths) {
        const QFileInfo given(path);   // follows a link given directly
        if (given.isFile()) {
            addCandidate(path, out);
            continue;
        }
        if (!given.isDir())
            continue;
        QDirIterator it(path, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo entry = it.fileInfo();
            if (entry.isSymLink() || !entry.isFile())
                continue;
            addCandidate(entry.filePath(), out);
        }
    }
    return out;
}

} // namespace tolvane
