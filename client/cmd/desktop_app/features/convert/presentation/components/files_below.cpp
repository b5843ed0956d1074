/*
 * Walks the tree lazily with a directory iterator and collects paths until the limit is reached or
 * the tree ends. The paths come in the iterator's order and are not sorted here.
 */
#include "features/convert/presentation/components/files_below.h"

#include <QDirIterator>
#include <QFileInfo>

namespace tolvane {

QStringList filesBelow(const QString& root, int limit, const std::function<bool(const QString& path)>& keep)
{
    QStringList found;
    // A missing folder, or a root that is itself a file, gives an empty list.
    if (!QFileInfo(root).isDir()) {
        return found;
    }
    // Without FollowSymlinks the walk never enters a linked folder.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    // The limit counts files that were kept, not files visited, so a strict `keep` may still walk
    // the whole tree.
    while (it.hasNext() && found.size() < limit) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isSymLink() && info.isFile() && (!keep || keep(path))) {
            found.append(path);
        }
    }
    return found;
}

}  // namespace tolvane
