#pragma once

// The dialog's list scan: the importable regular files under the dropped or picked paths that are
// not listed yet, with their sizes. A folder that cannot be listed stops the scan; the files found
// before it stay, and the notice names the folder. The list holds at most kMaxListedImportFiles
// files (a folder import streams its files and has no such limit); the notice says so when a scan
// reaches it. Blocking file system work: run scanFilesToList on a worker.
//
//   auto scan = co_await runOnWorker([paths, listed] { return scanFilesToList(paths, listed); });
//   if (auto notice = importListScanNotice(scan)) feedback.warning(*notice);

#include "features/knowledge/data/upload/import_folder_scan.h"
#include "features/knowledge/data/upload/pending_file.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

namespace tolvane {

inline constexpr std::size_t kMaxListedImportFiles = 100000;

struct ImportListScan {
    std::vector<PendingFile> added;
    std::optional<QString> unreadableFolder;
    bool reachedLimit = false;
};

// `listed` are the paths in the list already; they count against `limit` too.
ImportListScan scanFilesToList(const QStringList& paths, QSet<QString> listed,
    std::size_t limit = kMaxListedImportFiles, ImportFolderScan::FolderCheck canList = canListFolder);

std::optional<QString> importListScanNotice(const ImportListScan& scan, std::size_t limit = kMaxListedImportFiles);

} // namespace tolvane
