#pragma once

// The importable files of the given paths, for a folder import. A path that is (or links to) a
// regular file is its own candidate; a folder (or a link to one) is listed recursively without
// following links inside it, so no cycle is possible; anything else is skipped. Hidden entries are
// kept, duplicates too. Blocking file system work: run it on a worker (runOnWorker).
//
//   auto entries = co_await runOnWorker([paths] { return scanImportPaths(paths); });

#include "features/knowledge/data/ingest/import_path_source.h"

#include <QStringList>

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace tolvane {

// A scan stops rather than hold an unbounded listing in memory.
inline constexpr std::size_t kMaxScannedImportFiles = 100000;

class ImportScanLimitError : public std::runtime_error {
public:
    ImportScanLimitError() : std::runtime_error("folder scan exceeds the import file limit") {}
};

// Throws ImportScanLimitError beyond kMaxScannedImportFiles importable files.
std::vector<LocalPathEntry> scanImportPaths(const QStringList& paths);

} // namespace tolvane
