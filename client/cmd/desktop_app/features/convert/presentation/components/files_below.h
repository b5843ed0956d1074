#pragma once

// The regular files below a folder that the batch pages list when a folder is scanned: at most
// `limit` of them, and only those `keep` takes (none: every one). A linked file is never listed
// and a linked folder never entered, so the walk cannot loop. It reads the disk: call it on a
// worker.
//
//   runOnWorker([root] { return filesBelow(root, kMaxScannedFiles); });

#include <QString>
#include <QStringList>

#include <functional>

namespace tolvane {

QStringList filesBelow(const QString& root, int limit, const std::function<bool(const QString& path)>& keep = {});

}  // namespace tolvane
