#pragma once

// The importable files of the given paths, walked lazily. A path that is (or links to) a regular
// file is its own candidate; a folder (or a link to one) is listed recursively without following
// links inside it, so no cycle is possible; anything else is skipped. Hidden entries are kept,
// duplicates too. Only entries with an importable extension come out. A folder met on the way that
// cannot be listed ends the walk with ImportFolderListError, naming it; the entries before it
// have come out already. Blocking file system work: run next()/take() on a worker, one call at a
// time.
//
//   auto scan = std::make_shared<ImportFolderScan>(paths);
//   auto batch = co_await runOnWorker([scan] { return scan->take(500); });   // empty at the end

#include "features/knowledge/data/ingest/import_path_source.h"

#include <QString>
#include <QStringList>

#include <QDirIterator>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tolvane {

class ImportFolderListError : public std::runtime_error {
public:
    explicit ImportFolderListError(QString folder)
        : std::runtime_error("folder cannot be listed: " + folder.toStdString()), folder_(std::move(folder))
    {
    }
    const QString& folder() const { return folder_; }

private:
    QString folder_;
};

// Whether the folder's entries can be read (the platform skips an unreadable one silently).
bool canListFolder(const QString& folder);

class ImportFolderScan {
public:
    using FolderCheck = std::function<bool(const QString& folder)>;

    explicit ImportFolderScan(QStringList paths, FolderCheck canList = canListFolder);

    // The next importable entry, or none at the end (or after stop()).
    std::optional<LocalPathEntry> next();
    // Up to `max` further entries; fewer only at the end or after stop().
    std::vector<LocalPathEntry> take(std::size_t max);
    // Makes a walk running on a worker return what it has; safe from any thread.
    void stop() { stopped_ = true; }
    // Entries handed out so far.
    int scannedCount() const { return scanned_; }

private:
    std::optional<QString> nextCandidate();
    std::optional<LocalPathEntry> entryFor(const QString& path);

    QStringList paths_;
    FolderCheck canList_;
    qsizetype nextPath_ = 0;
    std::unique_ptr<QDirIterator> folder_;
    std::atomic<bool> stopped_ = false;
    std::atomic<int> scanned_ = 0;
};

} // namespace tolvane
