// The file records' derived values and their conversion from the facade's file listings.

#include "features/knowledge/domain/kb_file_proto_converters.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace tolvane {
namespace {

using S = FileProcessingStatus;

// A file's own status and the state of its two stages, OCR and embedding, are combined here. The
// expected progress weighs OCR at 0.3 and embedding at 0.7.
TEST(KBFileStatus, DerivesStatusProgressAndTextsFromTheSummary)
{
    struct Row {
        const char* name;
        S status;
        S ocr;
        // With OCR pending, zero pages means there is nothing to recognise and the text says so;
        // with 3 pages the same status reads as waiting.
        qint64 pagesTotal;
        // Rows whose OCR is processing get 4 in place of this value further down, which is why
        // "under way" expects "4 / 10 页".
        qint64 pagesDone;
        S embedding;
        qint64 chunksTotal;
        // A failed file stays failed even when both stages completed. Two completed stages lift a
        // processing file to completed. Failed stages alone do not fail the file: it keeps the
        // status it came with.
        S effective;
        // Pending gives 0.0 and completed 1.0, whatever the stages report. The other rows give 0.3
        // * 0.5 + 0.7 * 0.25 = 0.325, the failed file included, so a failure keeps the progress
        // reached.
        double progress;
        const char* statusText;
        const char* ocrText;
        const char* embeddingText;
    };
    const Row rows[] = {
        // Waiting with no OCR to do is waiting all the same, as the base's counts have it.
        {"no OCR needed", S::pending, S::pending, 0, 0, S::pending, 0, S::pending, 0.0, "等待处理", "已完成 (无需OCR)",
            "等待处理"},
        {"no OCR needed, embedding under way", S::processing, S::pending, 0, 0, S::processing, 8, S::processing,
            0.3 * 0.5 + 0.7 * 0.25, "处理中", "已完成 (无需OCR)", "处理中 4 / 8 块"},
        {"waiting for OCR", S::pending, S::pending, 3, 0, S::pending, 7, S::pending, 0.0, "等待处理", "等待处理",
            "待处理 (7 块)"},
        {"failed wins", S::failed, S::completed, 2, 2, S::completed, 4, S::failed, 0.3 * 0.5 + 0.7 * 0.25,
            "处理失败", "已完成 (2 页)", "已完成 (4 块)"},
        {"finished parts win", S::processing, S::completed, 0, 0, S::completed, 4, S::completed, 1.0, "已完成",
            "已完成 (0 页)", "已完成 (4 块)"},
        {"under way", S::processing, S::processing, 10, 3, S::processing, 8, S::processing, 0.3 * 0.5 + 0.7 * 0.25,
            "处理中", "4 / 10 页", "处理中 4 / 8 块"},
        {"failed parts", S::processing, S::failed, 1, 0, S::failed, 1, S::processing, 0.3 * 0.5 + 0.7 * 0.25,
            "处理中", "处理失败", "处理失败"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KBFile file;
        file.status = row.status;
        // Stage progress and chunksDone are the same in each row, so differences in the expected
        // values come only from the statuses and totals.
        file.processingSummary = {.ocrStatus = row.ocr, .ocrProgress = 0.5, .ocrPagesTotal = row.pagesTotal,
            .ocrPagesDone = row.pagesDone, .embeddingStatus = row.embedding, .embeddingProgress = 0.25,
            .chunksTotal = row.chunksTotal, .chunksDone = 4};
        if (row.ocr == S::processing)
            file.processingSummary.ocrPagesDone = 4;
        EXPECT_EQ(file.effectiveStatus(), row.effective);
        // The weighted sum is floating point, so it is compared with a small tolerance rather than
        // bit for bit.
        EXPECT_DOUBLE_EQ(file.overallProgress(), row.progress);
        EXPECT_EQ(file.statusText(), QString::fromUtf8(row.statusText));
        EXPECT_EQ(file.processingSummary.ocrProgressText(), QString::fromUtf8(row.ocrText));
        EXPECT_EQ(file.processingSummary.embeddingProgressText(), QString::fromUtf8(row.embeddingText));
    }
}

TEST(KBFileLabels, IconBySizeAndMimeType)
{
    const std::pair<const char*, const char*> icons[] = {
        {"image/svg+xml", "\U0001F5BC\uFE0F"},
        {"application/pdf", "\U0001F4C4"},
        {"application/msword", "\U0001F4DD"},
        {"application/vnd.ms-excel", "\U0001F4CA"},
        {"application/vnd.oasis.opendocument.spreadsheet", "\U0001F4CA"},
        {"application/vnd.ms-powerpoint", "\U0001F4FD\uFE0F"},
        {"text/markdown", "\U0001F4C3"},
        {"Application/PDF", "\U0001F4C1"},
        {"", "\U0001F4C1"},
    };
    for (const auto& [mime, icon] : icons) {
        KBFile file;
        file.mimeType = QString::fromUtf8(mime);
        EXPECT_EQ(file.fileIcon(), QString::fromUtf8(icon)) << mime;
    }
    KBFile file;
    // One byte short of a mebibyte. The unit is picked before rounding, so 1'048'575 / 1024 =
    // 1023.999 is shown as "1024.0 KB" and not as 1.0 MB.
    file.fileSize = 1'048'575;
    EXPECT_EQ(file.formattedSize(), "1024.0 KB");
}

// A tile names the kind of file by its extension, not by the MIME type a reader cannot parse.
TEST(KBFileLabels, TypeIsTheExtensionInCapitals)
{
    const char* docx = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
    // Only the part after the last dot counts, so "report.final.pdf" gives PDF. A name with no
    // dot, with its only dot in front, or with nothing after the dot has no extension, and the
    // MIME type is shown unchanged.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"员工手册.docx", docx, "DOCX"},
        {"report.final.pdf", "application/pdf", "PDF"},
        {"README", "text/plain", "text/plain"},
        {".profile", "text/plain", "text/plain"},
        {"draft.", "text/plain", "text/plain"},
    };
    for (const auto& [name, mime, shown] : cases) {
        KBFile file;
        file.fileName = QString::fromUtf8(name);
        file.mimeType = QString::fromUtf8(mime);
        EXPECT_EQ(file.typeLabel(), QString::fromUtf8(shown)) << name;
    }
}

TEST(KBFileHealth, IssueAndRequiredCountRules)
{
    FileQualityDiagnostic diagnostic;
    // A group of one is the file by itself, so it is no duplicate; the issue starts at two.
    diagnostic.duplicateGroupSize = 1;
    EXPECT_FALSE(diagnostic.hasIssue());
    // Not yet assessed is no more an issue than passed; otherwise each new file would be flagged
    // before its check.
    for (auto state : {OCRQualityState::unassessed, OCRQualityState::passed}) {
        diagnostic.ocrQualityState = state;
        EXPECT_FALSE(diagnostic.hasIssue());
    }
    // The quality state is still passed from the loop's last turn, so the group size alone raises
    // the issue.
    diagnostic.duplicateGroupSize = 2;
    EXPECT_TRUE(diagnostic.hasIssue());
    EXPECT_TRUE((FileQualityDiagnostic{.emptyContent = true}).hasIssue());
    EXPECT_TRUE((FileQualityDiagnostic{.ocrQualityState = OCRQualityState::lowConfidence}).hasIssue());

    // The expected counts fit tracked plus untracked less not required, held at zero: 3 + 1 - 6
    // would be -2 and gives 0, while 3 + 1 - 1 gives 3.
    KnowledgeBaseIndexHealth health{.trackedFileCount = 3, .untrackedFileCount = 1};
    health.vectorNotRequiredCount = 6;
    EXPECT_EQ(health.vectorRequiredCount(), 0);
    health.vectorNotRequiredCount = 1;
    EXPECT_EQ(health.vectorRequiredCount(), 3);
}

TEST(KBFileConversion, UnknownStatesAndAbsentRecordsTakeTheirDefaults)
{
    // An unset or unknown status counts as waiting, so such a file never shows as done or failed.
    for (int wire : {0, 5, -3})
        EXPECT_EQ(fromProtoFileStatus(wire), S::pending) << wire;
    EXPECT_EQ(fromProtoFileStatus(kb::FILE_STATUS_FAILED), S::failed);
    EXPECT_EQ(fromProtoOcrQualityState(9), OCRQualityState::unspecified);
    EXPECT_EQ(fromProtoOcrQualityState(kb::OCR_QUALITY_STATE_LOW_CONFIDENCE), OCRQualityState::lowConfidence);
    EXPECT_EQ(fromProtoAuditStatus(9), IndexOrphanAuditStatus::unspecified);
    EXPECT_EQ(fromProtoAuditStatus(kb::INDEX_ORPHAN_AUDIT_STATUS_UNAVAILABLE), IndexOrphanAuditStatus::unavailable);
    // Asking for all files is sent as the unspecified filter; there is no separate wire value for
    // it in this check.
    EXPECT_EQ(toProtoReferenceFilter(KBFileReferenceFilter::all), kb::FILE_REFERENCE_FILTER_UNSPECIFIED);
    EXPECT_EQ(toProtoReferenceFilter(KBFileReferenceFilter::orphaned), kb::FILE_REFERENCE_FILTER_ORPHANED);

    kb::ListKnowledgeBaseFilesResponse reply;
    reply.set_total_count(2);
    reply.set_failed_count(1);
    reply.set_task_status_available(true);
    // The first file carries only an id and an unknown status, so everything else about it must
    // come from the defaults.
    auto* bare = reply.add_files();
    bare->set_file_record_id("f-1");
    bare->set_status(static_cast<kb::FileProcessingStatus>(42));
    auto* full = reply.add_files();
    full->set_file_record_id("f-2");
    // This size does not fit in 32 bits, so a narrowing copy would show up.
    full->set_file_size(5'000'000'000LL);
    full->add_labels("x");
    full->set_knowledge_base_count(3);
    full->mutable_processing_summary()->set_embedding_status(kb::FILE_STATUS_COMPLETED);
    full->mutable_processing_summary()->set_chunks_done(9);
    full->mutable_quality_diagnostic()->set_duplicate_group_size(2);

    const FileListResult result = convertFileListResult(reply);
    ASSERT_EQ(result.files.size(), 2u);
    EXPECT_EQ(result.files[0].status, S::pending);
    // An absent message must equal a default-constructed record; callers get a value here, not an
    // optional.
    EXPECT_EQ(result.files[0].processingSummary, FileProcessingSummary{});
    EXPECT_EQ(result.files[0].qualityDiagnostic, FileQualityDiagnostic{});
    EXPECT_EQ(result.files[1].fileSize, 5'000'000'000LL);
    EXPECT_EQ(result.files[1].labels, QStringList{"x"});
    EXPECT_EQ(result.files[1].processingSummary.chunksDone, 9);
    EXPECT_TRUE(result.files[1].qualityDiagnostic.hasIssue());
    EXPECT_EQ(result.stats.totalCount, 2);
    EXPECT_EQ(result.stats.failedCount, 1);
    EXPECT_TRUE(result.stats.taskStatusAvailable);
    EXPECT_EQ(result.stats.indexHealth, KnowledgeBaseIndexHealth{});
    EXPECT_EQ(result.stats.qualityHealth, KnowledgeBaseQualityHealth{});
    EXPECT_FALSE(result.nextPageToken) << "an empty token is the last page";

    // The same reply is extended and converted again. The pointer stays usable because the reply
    // owns the message and keeps it until the end of the test.
    auto* quality = reply.mutable_quality_health();
    quality->set_index_orphan_audit_status(kb::INDEX_ORPHAN_AUDIT_STATUS_REPAIRED);
    quality->set_orphaned_index_document_remaining_count(5'000'000'000LL);
    quality->mutable_index_orphan_audited_at()->set_seconds(1'700'000'000);
    reply.set_next_page_token("next");
    const FileListResult second = convertFileListResult(reply);
    EXPECT_EQ(second.stats.qualityHealth.indexOrphanAuditStatus, IndexOrphanAuditStatus::repaired);
    EXPECT_EQ(second.stats.qualityHealth.orphanedIndexDocumentRemainingCount, 5'000'000'000LL);
    EXPECT_EQ(second.stats.qualityHealth.indexOrphanAuditedAt, QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC));
    // Unlike the creation time of a knowledge base, the audit time keeps its milliseconds:
    // 250'000'000 ns add 250 to 1'700'000'000'000.
    quality->mutable_index_orphan_audited_at()->set_nanos(250'000'000);
    EXPECT_EQ(convertFileListResult(reply).stats.qualityHealth.indexOrphanAuditedAt,
        QDateTime::fromMSecsSinceEpoch(1'700'000'000'250LL, Qt::UTC));
    // A time no calendar holds reads as no valid time, not as an overflowed one.
    quality->mutable_index_orphan_audited_at()->set_seconds(std::numeric_limits<std::int64_t>::max());
    // Turning this many seconds into milliseconds would exceed 64 bits. The optional is still
    // filled, but with an invalid date, so a reader must test isValid() as well as has_value().
    const auto far = convertFileListResult(reply).stats.qualityHealth.indexOrphanAuditedAt;
    ASSERT_TRUE(far.has_value());
    EXPECT_FALSE(far->isValid());
    EXPECT_EQ(second.nextPageToken, QString("next"));

    // The second listing type goes through an overload with the same result type. Only its total
    // count is set here, so the other stats have to stay at their defaults.
    kb::ListKBFileRecordsResponse pool;
    pool.set_total_count(40);
    *pool.add_files() = *full;
    const FileListResult page = convertFileListResult(pool);
    EXPECT_EQ(page.stats, (FileListStats{.totalCount = 40}));
    EXPECT_EQ(page.files.at(0).fileRecordId, "f-2");
}

} // namespace
} // namespace tolvane
