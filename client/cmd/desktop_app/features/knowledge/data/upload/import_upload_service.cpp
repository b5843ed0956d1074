/*
 * Submits a file list or folder trees through importLocalPaths() and turns whatever comes back
 * into an UploadResult. Each attempt gets a fresh source, because a failed one may have consumed
 * part of the last. An exception is logged and leads to the next attempt, while a returned
 * outcome, conflict included, ends the loop.
 */
#include "features/knowledge/data/upload/import_upload_service.h"

#include "features/knowledge/data/upload/import_folder_scan.h"
#include "features/knowledge/data/upload/importable_files.h"

#include "core/async/run_on_worker.h"
#include "core/async/error_text.h"
#include "core/log/tagged_logger.h"

#include <memory>

namespace tolvane {

namespace {

const TaggedLogger logger(QStringLiteral("KBImportUpload"));

ImportPathSource sourceOf(std::shared_ptr<const std::vector<LocalPathEntry>> entries)
{
    // The position is shared, so copies of the returned lambda advance together instead of each
    // starting at the first entry.
    auto next = std::make_shared<std::size_t>(0);
    return [entries, next]() -> std::optional<LocalPathEntry> {
        if (*next == entries->size())
            return std::nullopt;
        return (*entries)[(*next)++];
    };
}

// A conflict accepted nothing: everything offered counts as failed, at least one.
UploadResult resultOf(const BatchSubmitResult& submitted, int offered)
{
    UploadResult result;
    if (submitted.outcome == BatchSubmitOutcome::conflict) {
        result.failedCount = offered > 0 ? offered : 1;
    } else {
        result.acceptedCount = submitted.accepted;
        result.failedCount = submitted.rejected;
    }
    // Set in both cases, so a conflict keeps its outcome and any batch id.
    result.batchTaskId = submitted.batchTaskId;
    result.outcome = submitted.outcome;
    return result;
}

} // namespace

QCoro::Task<UploadResult> ImportUploadService::submitFiles(
    std::vector<PendingFile> files, std::string knowledgeBaseId, std::string operationId) const
{
    // Built once and only read by the attempts. `selected` is not consulted: each file passed in
    // is submitted.
    auto entries = std::make_shared<std::vector<LocalPathEntry>>();
    for (const auto& file : files) {
        entries->push_back(LocalPathEntry{file.path.toStdString(), file.name.toStdString(),
            getMimeType(file.extension).toStdString()});
    }
    const int offered = static_cast<int>(files.size());
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        try {
            auto submitting = ingest_.importLocalPaths(knowledgeBaseId, operationId, sourceOf(entries));
            const auto submitted = co_await std::move(submitting);
            co_return resultOf(submitted, offered);
        } catch (...) {
            logger.w(QStringLiteral("导入文件提交失败 attempt=%1 files=%2: %3")
                         .arg(attempt).arg(offered).arg(describeError(std::current_exception())));
        }
    }
    UploadResult failed;
    failed.failedCount = offered;
    co_return failed;
}

QCoro::Task<UploadResult> ImportUploadService::streamSubmitDirectory(
    QStringList directoryPaths, std::string knowledgeBaseId, std::string operationId) const
{
    // Overwritten by each attempt, not summed: 700 entries scanned in the first and 500 in the
    // second report 500 failed.
    int scanned = 0;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        // Each attempt walks the paths anew, one batch at a time on a worker, as the node agent
        // acknowledges: however large the tree, only one batch is held.
        auto scan = std::make_shared<ImportFolderScan>(directoryPaths);
        ImportBatchSource batches = [scan](int max) {
            return runOnWorker([scan, max] { return scan->take(static_cast<std::size_t>(max)); });
        };
        try {
            auto submitting = ingest_.importLocalPaths(knowledgeBaseId, operationId, std::move(batches));
            const auto submitted = co_await std::move(submitting);
            scan->stop();
            scanned = scan->scannedCount();
            co_return resultOf(submitted, scanned);
        } catch (...) {
            // A worker may still be inside take() when the call fails. stop() ends its walk at the
            // next check, and the pointer captured by the job keeps the scan alive until then.
            scan->stop();
            scanned = scan->scannedCount();
            logger.w(QStringLiteral("导入文件夹提交失败 attempt=%1 scanned=%2: %3")
                         .arg(attempt).arg(scanned).arg(describeError(std::current_exception())));
        }
    }
    UploadResult failed;
    // If the first folder cannot be listed, nothing was counted, yet the failure still shows as 1.
    failed.failedCount = scanned > 0 ? scanned : 1;
    co_return failed;
}

} // namespace tolvane
