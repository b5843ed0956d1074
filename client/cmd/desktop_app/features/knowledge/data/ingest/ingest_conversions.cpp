/*
 * Maps ingest replies field by field onto the records the screens read. The functions are pure,
 * and the snapshot conversion uses the two enum conversions for each active file.
 */
#include "features/knowledge/data/ingest/ingest_conversions.h"

#include "core/utils/enum_fallback.h"

#include <algorithm>

namespace tolvane {

namespace kb = brivanta::facade::knowledge;

IngestStatus convertToIngestStatus(int status)
{
    // Checked before the cast, since a number outside the range would yield an IngestStatus
    // without a name.
    if (status < kb::INGEST_STATUS_PENDING || status > kb::INGEST_STATUS_CANCELLED)
        return IngestStatus::pending;
    // Relies on both enums listing the same states in the same order without gaps: PENDING + 2
    // becomes parsing. A state added to one must be added at the same place in the other.
    return static_cast<IngestStatus>(status - kb::INGEST_STATUS_PENDING);
}

DocumentFailureReason convertToDocumentFailureReason(int reason)
{
    return enumOrUnspecified(reason, DocumentFailureReason::noExtractableContent);
}

IngestBatchProgress convertToIngestBatchProgress(const kb::IngestProgressSnapshot& snapshot)
{
    IngestBatchProgress progress;
    progress.pendingCount = snapshot.pending_count();
    progress.processingCount = snapshot.processing_count();
    progress.completedCount = snapshot.completed_count();
    progress.failedCount = snapshot.failed_count();
    progress.cancelledCount = snapshot.cancelled_count();
    // NaN is not within 0..100 either.
    const double percent = snapshot.progress_percent();
    // 130 becomes 100 and -5 becomes 0. NaN fails the comparison and becomes 0 too, whereas
    // std::min alone would return it.
    progress.progressPercent = percent >= 0 ? std::min(percent, 100.0) : 0.0;
    for (const auto& file : snapshot.active_files()) {
        // Positional, so the arguments must follow ActiveFileStatus's field order. The file's own
        // percentage is not clamped, unlike the batch's.
        progress.activeFiles.push_back(ActiveFileStatus{file.file_record_id(), file.file_name(),
            convertToIngestStatus(file.status()), file.error_message(),
            convertToDocumentFailureReason(file.document_failure_reason()), file.progress_percent()});
    }
    return progress;
}

CancelIngestBatchResult convertToCancelIngestBatchResult(const kb::CancelIngestBatchResponse& response)
{
    CancelIngestBatchResult result;
    switch (static_cast<int>(response.result())) {
    case kb::CANCEL_INGEST_BATCH_RESULT_CANCELLED: result.outcome = CancelIngestBatchOutcome::cancelled; break;
    case kb::CANCEL_INGEST_BATCH_RESULT_ALREADY_TERMINAL:
        result.outcome = CancelIngestBatchOutcome::alreadyTerminal;
        break;
    case kb::CANCEL_INGEST_BATCH_RESULT_NOT_FOUND: result.outcome = CancelIngestBatchOutcome::notFound; break;
    case kb::CANCEL_INGEST_BATCH_RESULT_INVALID_ARGUMENT:
        result.outcome = CancelIngestBatchOutcome::invalidArgument;
        break;
    case kb::CANCEL_INGEST_BATCH_RESULT_SERVICE_UNAVAILABLE:
        result.outcome = CancelIngestBatchOutcome::serviceUnavailable;
        break;
    // Every number not listed above counts as failed, so an unknown result is not shown as a
    // successful cancel.
    default: result.outcome = CancelIngestBatchOutcome::failed; break;
    }
    result.cancelledTaskCount = response.cancelled_task_count();
    result.repairRequired = response.repair_required();
    return result;
}

} // namespace tolvane
