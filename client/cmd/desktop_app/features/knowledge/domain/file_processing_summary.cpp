/*
 * Turns a file's OCR and embedding counters into the short progress texts of the file screens.
 * Both texts follow the status of their own step, and OCR first asks whether there is anything to
 * read at all.
 */
#include "features/knowledge/domain/file_processing_summary.h"

#include "core/i18n/tr.h"

namespace tolvane {

bool FileProcessingSummary::ocrNotNeeded() const
{
    // All three must hold: 0 of 0 pages while processing is a run that has not counted its pages
    // yet, and a failed run with no pages must still show as failed.
    return ocrPagesTotal == 0 && ocrPagesDone == 0 && ocrStatus == FileProcessingStatus::pending;
}

QString FileProcessingSummary::ocrProgressText() const
{
    // Has to come before the switch, where the same pending status would read as waiting for a run
    // that never comes.
    if (ocrNotNeeded())
        return tr(QStringLiteral("kb.file.summary.ocr_no_need"), QStringLiteral("已完成 (无需OCR)"));
    switch (ocrStatus) {
    case FileProcessingStatus::completed:
        return tr(QStringLiteral("kb.file.summary.ocr_completed"), QStringLiteral("已完成 ({pages} 页)"),
            {{QStringLiteral("pages"), ocrPagesDone}});
    case FileProcessingStatus::processing:
        return tr(QStringLiteral("kb.file.summary.ocr_processing"), QStringLiteral("{done} / {total} 页"),
            {{QStringLiteral("done"), ocrPagesDone}, {QStringLiteral("total"), ocrPagesTotal}});
    case FileProcessingStatus::failed:
        return tr(QStringLiteral("kb.file.status.failed"), QStringLiteral("处理失败"));
    case FileProcessingStatus::pending:
        break;
    }
    return tr(QStringLiteral("kb.file.status.pending"), QStringLiteral("等待处理"));
}

QString FileProcessingSummary::embeddingProgressText() const
{
    switch (embeddingStatus) {
    case FileProcessingStatus::completed:
        return tr(QStringLiteral("kb.file.summary.embedding_completed"), QStringLiteral("已完成 ({chunks} 块)"),
            {{QStringLiteral("chunks"), chunksDone}});
    case FileProcessingStatus::processing:
        return tr(QStringLiteral("kb.file.summary.embedding_processing"), QStringLiteral("处理中 {done} / {total} 块"),
            {{QStringLiteral("done"), chunksDone}, {QStringLiteral("total"), chunksTotal}});
    case FileProcessingStatus::failed:
        return tr(QStringLiteral("kb.file.status.failed"), QStringLiteral("处理失败"));
    case FileProcessingStatus::pending:
        break;
    }
    // The chunk count is shown only once it is known: 0 chunks read as plain waiting, 12 chunks as
    // "待处理 (12 块)".
    return chunksTotal < 1 ? tr(QStringLiteral("kb.file.status.pending"), QStringLiteral("等待处理")) : tr(QStringLiteral("kb.file.summary.embedding_pending"), QStringLiteral("待处理 ({chunks} 块)"),
        {{QStringLiteral("chunks"), chunksTotal}});
}

} // namespace tolvane
