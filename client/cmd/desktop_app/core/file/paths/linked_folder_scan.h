#pragma once

// The files below a folder, following symbolic links but entering each real folder once, so a
// link back up the tree ends there instead of looping. Regular files only, hidden files and folders
// included unless `includeHidden` is off, in name order within each folder; the walk stops at
// `maxFiles` files or `maxDepth` levels.
// Blocking: run it on a worker.
//
//   QStringList images = scanFolderFollowingLinks(folder, [](const QString& path) { return isImage(path); });

#include <QString>
#include <QStringList>

#include <functional>

namespace tolvane {

struct LinkedFolderScanLimits {
    int maxFiles = 10000;
    int maxDepth = 32;
    bool includeHidden = true;
};

QStringList scanFolderFollowingLinks(const QString& folder, const std::function<bool(const QString& path)>& accept,
                                     LinkedFolderScanLimits limits = {});

}  // namespace tolvane
