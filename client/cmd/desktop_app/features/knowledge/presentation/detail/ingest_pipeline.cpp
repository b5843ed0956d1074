/*
 * Maps the state of an ingest batch to what the screens show, from stage marks and status words to
 * progress figures and messages. The functions keep no state and work on the values passed in.
 * pipelineSnapshotOf first asks isIngestBatchActive whether the batch is over, then uses stageOf
 * to place the files still running; the others do not call one another.
 */
#include "features/knowledge/presentation/detail/ingest_pipeline.h"

#include "core/i18n/tr_literal.h"
#include "core/router/app_location.h"
#include "core/labels/format_utils.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// Pending, failed and cancelled fall back to submitted, the value pipelineSnapshotOf starts from,
// so they do not move a batch forward. The return after the switch covers values outside the enum.
PipelineStage stageOf(IngestStatus status)
{
    switch (status) {
    case IngestStatus::scanning: return PipelineStage::scanning;
    case IngestStatus::parsing: return PipelineStage::parsing;
    case IngestStatus::embedding: return PipelineStage::embedding;
    case IngestStatus::indexing: return PipelineStage::indexing;
    case IngestStatus::completed: return PipelineStage::completed;
    case IngestStatus::pending:
    case IngestStatus::failed:
    case IngestStatus::cancelled: return PipelineStage::submitted;
    }
    return PipelineStage::submitted;
}

} // namespace

PipelineSnapshot pipelineSnapshotOf(const IngestBatchProgress& progress)
{
    PipelineSnapshot snapshot{};
    // A batch with nothing left to do that completed files has passed every stage.
    if (!isIngestBatchActive(progress) && progress.completedCount > 0) {
        // Failures do not prevent this: 0 pending, 0 processing, 3 completed and 1 failed marks
        // every stage done.
        snapshot.fill(StageStatus::done);
        return snapshot;
    }
    // The stage the batch's work has reached: the furthest of its files still under way. A file
    // already completed tells nothing of where the others stand, so a batch with one file done
    // and the next one scanning stands at scanning, not at the end of the line.
    PipelineStage reached = PipelineStage::submitted;
    for (const ActiveFileStatus& file : progress.activeFiles) {
        // Relies on the order of IngestStatus, where values before completed count as under way.
        // One file parsing and one embedding put the batch at embedding.
        if (file.status < IngestStatus::completed)
            reached = std::max(reached, stageOf(file.status));
    }
    // With reached at embedding, the stages before it are done, embedding is active and the later
    // ones are pending. With no active file, submitted is the active one.
    for (int i = 0; i < kPipelineStageCount; ++i) {
        const auto stage = PipelineStage(i);
        // The end stage is never active, and only the early return above marks it done.
        if (stage == PipelineStage::completed)
            snapshot[i] = StageStatus::pending;
        else
            snapshot[i] = stage < reached ? StageStatus::done : stage == reached ? StageStatus::active : StageStatus::pending;
    }
    return snapshot;
}

QString pipelineStageWord(PipelineStage stage)
{
    switch (stage) {
    // The one stage whose word differs from its name: it shares "pending" with ingestStatusWord.
    case PipelineStage::submitted: return QStringLiteral("pending");
    case PipelineStage::scanning: return QStringLiteral("scanning");
    case PipelineStage::parsing: return QStringLiteral("parsing");
    case PipelineStage::embedding: return QStringLiteral("embedding");
    case PipelineStage::indexing: return QStringLiteral("indexing");
    case PipelineStage::completed: return QStringLiteral("completed");
    }
    return {};
}

// Unlike pipelineStageWord, this also has words for failed and cancelled, which have no stage of
// their own.
QString ingestStatusWord(IngestStatus status)
{
    switch (status) {
    case IngestStatus::pending: return QStringLiteral("pending");
    case IngestStatus::scanning: return QStringLiteral("scanning");
    case IngestStatus::parsing: return QStringLiteral("parsing");
    case IngestStatus::embedding: return QStringLiteral("embedding");
    case IngestStatus::indexing: return QStringLiteral("indexing");
    case IngestStatus::completed: return QStringLiteral("completed");
    case IngestStatus::failed: return QStringLiteral("failed");
    case IngestStatus::cancelled: return QStringLiteral("cancelled");
    }
    return {};
}

bool isIngestBatchActive(const IngestBatchProgress& progress)
{
    return progress.pendingCount > 0 || progress.processingCount > 0;
}

bool ingestBatchNeedsCard(const IngestBatchProgress& progress)
{
    // Wider than isIngestBatchActive: a finished batch with one failed file still needs its card,
    // while one with completed files alone does not.
    return progress.pendingCount >= 1 || progress.processingCount >= 1 || progress.failedCount >= 1
        || progress.cancelledCount >= 1;
}

QString progressPillText(double percent)
{
    // formatPercent is given a fraction, so 45 goes in as 0.45.
    return formatPercent(percent / 100);
}

double progressFraction(double percent)
{
    // Tested first because clamp would let NaN through, as comparisons with it are false.
    // Otherwise 37.5 gives 0.375, 150 gives 1 and -5 gives 0.
    if (std::isnan(percent))
        return 0;
    return std::clamp(percent, 0.0, 100.0) / 100.0;
}

QString ingestFailureText(const ActiveFileStatus& file)
{
    switch (file.documentFailureReason) {
    // The raw message is shown only when no reason is given; a known reason has its own translated
    // text.
    case DocumentFailureReason::unspecified: return QString::fromStdString(file.errorMessage);
    case DocumentFailureReason::emptyFile: return t("task_monitor.document_failure.empty_file");
    case DocumentFailureReason::corruptFile: return t("task_monitor.document_failure.corrupt_file");
    case DocumentFailureReason::encryptedFile: return t("task_monitor.document_failure.encrypted_file");
    case DocumentFailureReason::unsupportedFormat: return t("task_monitor.document_failure.unsupported_format");
    case DocumentFailureReason::noExtractableContent:
        return t("task_monitor.document_failure.no_extractable_content");
    }
    return {};
}

CancelFeedback cancelFeedbackOf(const CancelIngestBatchResult& result)
{
    switch (result.outcome) {
    case CancelIngestBatchOutcome::cancelled:
    case CancelIngestBatchOutcome::alreadyTerminal:
        // Tested before the outcome, so the repair notice replaces both the count of cancelled
        // tasks and the text for a batch that had already ended.
        if (result.repairRequired)
            return {true, t("kb.ingest.cancel_repair_required", "导入已取消，索引清理将在后台修复")};
        if (result.outcome == CancelIngestBatchOutcome::cancelled) {
            return {true, t("kb.ingest.cancel_success", "已取消 {count} 个任务",
                              {{QStringLiteral("count"), result.cancelledTaskCount}})};
        }
        return {true, t("kb.ingest.cancel_already_terminal", "导入批次已结束")};
    case CancelIngestBatchOutcome::notFound: return {false, t("kb.ingest.cancel_not_found", "未找到当前导入批次")};
    case CancelIngestBatchOutcome::serviceUnavailable:
        return {false, t("kb.ingest.cancel_unavailable", "导入服务暂不可用")};
    case CancelIngestBatchOutcome::invalidArgument:
    case CancelIngestBatchOutcome::failed: return {false, t("kb.ingest.cancel_failed", "取消导入失败，请稍后重试")};
    }
    // Outcomes outside the cases read as a plain failure.
    return {false, t("kb.ingest.cancel_failed", "取消导入失败，请稍后重试")};
}

QString taskMonitorLocationFor(const QString& knowledgeBaseId)
{
    // Encoded because an "&" or "=" inside the id would otherwise break up the query.
    return QStringLiteral("/task-monitor?knowledgeBaseId=") + formEncode(knowledgeBaseId);
}

} // namespace tolvane
