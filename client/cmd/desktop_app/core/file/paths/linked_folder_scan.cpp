/*
 * Walks a folder tree depth first and collects the accepted files, each under the path it was
 * reached by, with links left unresolved. One Walk carries the limits, the real folders visited
 * and the result through the recursion.
 */
#include "core/file/paths/linked_folder_scan.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace tolvane {

namespace {

struct Walk {
    const std::function<bool(const QString&)>& accept;
    LinkedFolderScanLimits limits;
    QSet<QString> visited;
    QStringList found;

    void enter(const QString& folder, int depth)
    {
        const QString real = QFileInfo(folder).canonicalFilePath();
        // The start folder has depth 0, so a maxDepth of 32 still reads folders 32 steps below it.
        if (real.isEmpty() || visited.contains(real) || depth > limits.maxDepth) {
            return;  // gone, already listed through another link, or too deep
        }
        // Only folders are remembered: a file reached through two links is listed twice.
        visited.insert(real);
        const QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot | (limits.includeHidden ? QDir::Hidden : QDir::Filters());
        const QFileInfoList entries = QDir(folder).entryInfoList(filters, QDir::Name);
        for (const QFileInfo& entry : entries) {
            // Tested before each entry, so once the limit is reached the outer folders stop as
            // well.
            if (found.size() >= limits.maxFiles) {
                return;
            }
            if (entry.isDir()) {
                enter(entry.filePath(), depth + 1);
            } else if (entry.isFile() && accept(entry.filePath())) {
                found.append(entry.filePath());
            }
        }
    }
};

}  // namespace

QStringList scanFolderFollowingLinks(const QString& folder, const std::function<bool(const QString& path)>& accept,
                                     LinkedFolderScanLimits limits)
{
    Walk walk{accept, limits, {}, {}};
    walk.enter(folder, 0);
    return walk.found;
}

}  // namespace tolvane
