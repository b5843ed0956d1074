/*
 * Translates the facade's file messages into the records of the file screens, and the reference
 * filter back to the wire. Both listing replies go through the same per-file conversion, which in
 * turn converts the processing summary and quality diagnostic nested in it. Nested messages are
 * read only when present; otherwise the record keeps its defaults. The status and OCR quality maps
 * also serve the file detail's converters, so a change to them shows in both places.
 */
#include "features/knowledge/domain/kb_file_proto_converters.h"

#include "core/services/wire_record_list.h"
#include "core/services/wire_text_list.h"

namespace tolvane {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

std::optional<QString> pageToken(const std::string& token)
{
    // A proto3 string without presence can't be told from an empty one, so empty stands for "no
    // further page" and callers need only test the optional.
    return token.empty() ? std::nullopt : std::optional(text(token));
}

// A template because the two listing replies are separate messages; it only needs a repeated field
// of KBFileInfo.
template <typename Files>
std::vector<KBFile> convertFiles(const Files& files)
{
    return wireRecordList<std::vector>(files, convertToKBFile);
}

} // namespace

// An unspecified or unknown status reads as pending, so a state this build doesn't know shows a
// file as waiting and not as failed or finished.
FileProcessingStatus fromProtoFileStatus(int wire)
{
    switch (wire) {
    case kb::FILE_STATUS_PROCESSING:
        return FileProcessingStatus::processing;
    case kb::FILE_STATUS_COMPLETED:
        return FileProcessingStatus::completed;
    case kb::FILE_STATUS_FAILED:
        return FileProcessingStatus::failed;
    default:
        return FileProcessingStatus::pending;
    }
}

OCRQualityState fromProtoOcrQualityState(int wire)
{
    switch (wire) {
    case kb::OCR_QUALITY_STATE_UNASSESSED:
        return OCRQualityState::unassessed;
    case kb::OCR_QUALITY_STATE_PASSED:
        return OCRQualityState::passed;
    case kb::OCR_QUALITY_STATE_LOW_CONFIDENCE:
        return OCRQualityState::lowConfidence;
    default:
        return OCRQualityState::unspecified;
    }
}

// Unspecified is kept apart from unavailable: the first covers numbers not known here, the second
// is an answer the node agent gave.
IndexOrphanAuditStatus fromProtoAuditStatus(int wire)
{
    switch (wire) {
    case kb::INDEX_ORPHAN_AUDIT_STATUS_HEALTHY:
        return IndexOrphanAuditStatus::healthy;
    case kb::INDEX_ORPHAN_AUDIT_STATUS_REPAIRED:
        return IndexOrphanAuditStatus::repaired;
    case kb::INDEX_ORPHAN_AUDIT_STATUS_FAILED:
        return IndexOrphanAuditStatus::failed;
    case kb::INDEX_ORPHAN_AUDIT_STATUS_UNAVAILABLE:
        return IndexOrphanAuditStatus::unavailable;
    default:
        return IndexOrphanAuditStatus::unspecified;
    }
}

kb::FileReferenceFilter toProtoReferenceFilter(KBFileReferenceFilter filter)
{
    switch (filter) {
    case KBFileReferenceFilter::referenced:
        return kb::FILE_REFERENCE_FILTER_REFERENCED;
    case KBFileReferenceFilter::orphaned:
        return kb::FILE_REFERENCE_FILTER_ORPHANED;
    case KBFileReferenceFilter::all:
        break;
    }
    // `all` has no wire value of its own here and is sent as unspecified. It leaves the switch by
    // break, not by a default branch, so compilers can still warn when a new filter is not
    // handled.
    return kb::FILE_REFERENCE_FILTER_UNSPECIFIED;
}

KBFile convertToKBFile(const kb::KBFileInfo& info)
{
    KBFile file;
    file.fileRecordId = text(info.file_record_id());
    file.fileSha256 = text(info.file_sha256());
    file.fileName = text(info.file_name());
    file.filePath = text(info.file_path());
    file.mimeType = text(info.mime_type());
    file.fileSize = info.file_size();
    file.labels = wireTextList(info.labels());
    file.status = fromProtoFileStatus(info.status());
    file.errorMessage = text(info.error_message());
    // Without a summary the file keeps the default one, with pending steps and zero counts, which
    // ocrNotNeeded() takes for a file that needs no OCR.
    if (info.has_processing_summary())
        file.processingSummary = convertToProcessingSummary(info.processing_summary());
    file.knowledgeBaseCount = info.knowledge_base_count();
    if (info.has_quality_diagnostic())
        file.qualityDiagnostic = convertFileQualityDiagnostic(info.quality_diagnostic());
    return file;
}

FileProcessingSummary convertToProcessingSummary(const kb::FileProcessingSummary& message)
{
    // Filled by position, so the order must stay that of the struct. Total comes before done in
    // both steps; swapping them would compile and turn "3 / 10" into "10 / 3".
    return {fromProtoFileStatus(message.ocr_status()), message.ocr_progress(), message.ocr_pages_total(),
        message.ocr_pages_done(), fromProtoFileStatus(message.embedding_status()), message.embedding_progress(),
        message.chunks_total(), message.chunks_done(), message.tokens_total()};
}

FileQualityDiagnostic convertFileQualityDiagnostic(const kb::FileQualityDiagnostic& message)
{
    return {message.duplicate_group_size(), message.empty_content(),
        fromProtoOcrQualityState(message.ocr_quality_state()), message.ocr_assessed_page_count(),
        message.ocr_low_confidence_page_count(), message.ocr_average_confidence(), message.ocr_minimum_confidence(),
        message.ocr_confidence_threshold()};
}

KnowledgeBaseIndexHealth convertKnowledgeBaseIndexHealth(const kb::KnowledgeBaseIndexHealth& m)
{
    // Fourteen counts by position: the tracked and untracked files, then six states for the text
    // index and the same six, in the same order, for the vector index. A swap would compile
    // unnoticed.
    return {m.tracked_file_count(), m.untracked_file_count(), m.text_ready_count(), m.text_pending_count(),
        m.text_repair_required_count(), m.text_suspended_count(), m.text_not_required_count(),
        m.text_unknown_count(), m.vector_ready_count(), m.vector_pending_count(), m.vector_repair_required_count(),
        m.vector_suspended_count(), m.vector_not_required_count(), m.vector_unknown_count()};
}

KnowledgeBaseQualityHealth convertKnowledgeBaseQualityHealth(const kb::KnowledgeBaseQualityHealth& m)
{
    // The nullopt near the end holds the place of the audit time, so that the error text reaches
    // the field after it; the time is filled in below.
    KnowledgeBaseQualityHealth health{m.duplicate_file_count(), m.duplicate_group_count(),
        m.empty_content_file_count(), m.low_confidence_ocr_file_count(), m.orphaned_index_state_count(),
        fromProtoAuditStatus(m.index_orphan_audit_status()), m.expected_index_document_count(),
        m.actual_index_document_count(), m.orphaned_index_document_detected_count(),
        m.orphaned_index_document_deleted_count(), m.orphaned_index_document_remaining_count(), std::nullopt,
        text(m.index_orphan_audit_error())};
    // Reading an unset stamp would yield zero seconds and show an audit in 1970, so the time stays
    // nullopt unless one was sent. Nanoseconds are cut to whole milliseconds: 250'999'999 gives
    // 250.
    if (m.has_index_orphan_audited_at()) {
        const auto& stamp = m.index_orphan_audited_at();
        // Seconds from the node agent may be far out of range: Qt checks the product, `* 1000` would overflow.
        health.indexOrphanAuditedAt =
            QDateTime::fromSecsSinceEpoch(stamp.seconds(), Qt::UTC).addMSecs(stamp.nanos() / 1'000'000);
    }
    return health;
}

FileListStats convertFileListStats(const kb::ListKnowledgeBaseFilesResponse& reply)
{
    FileListStats stats;
    stats.totalCount = reply.total_count();
    stats.pendingCount = reply.pending_count();
    stats.processingCount = reply.processing_count();
    stats.completedCount = reply.completed_count();
    stats.failedCount = reply.failed_count();
    stats.repairRequiredCount = reply.repair_required_count();
    stats.cancelledCount = reply.cancelled_count();
    // Copied along with the counts because it decides how to read them: when false, zeros in the
    // per-state counts mean unknown, not none.
    stats.taskStatusAvailable = reply.task_status_available();
    if (reply.has_index_health())
        stats.indexHealth = convertKnowledgeBaseIndexHealth(reply.index_health());
    if (reply.has_quality_health())
        stats.qualityHealth = convertKnowledgeBaseQualityHealth(reply.quality_health());
    return stats;
}

FileListResult convertFileListResult(const kb::ListKnowledgeBaseFilesResponse& reply)
{
    return {convertFiles(reply.files()), convertFileListStats(reply), pageToken(reply.next_page_token())};
}

FileListResult convertFileListResult(const kb::ListKBFileRecordsResponse& reply)
{
    // This listing takes only the total from its reply. The other counts stay 0 and
    // taskStatusAvailable stays false, which marks them as unknown, and both health records keep
    // their defaults.
    FileListResult result{convertFiles(reply.files()), {}, pageToken(reply.next_page_token())};
    result.stats.totalCount = reply.total_count();
    return result;
}

} // namespace tolvane
