#include "features/knowledge/domain/file_processing_summary.h"

namespace tolvane {

bool FileProcessingSummary::ocrNotNeeded() const
{
    return ocrPagesTotal == 0 && ocrPagesDone == 0 && ocrStatus == FileProcessingStatus::pending;
}

QString FileProcessingSummary::ocrProgressText() const
{
    if (ocrNotNeeded())
        return QStringLiteral("已完成 (无需OCR)");
    switch (ocrStatus) {
    case FileProcessingStatus::completed:
        return QStringLiteral("已完成 (%1 页)").arg(ocrPagesDone);
    case FileProcessingStatus::processing:
        return QStringLiteral("%1 / %2 页").arg(ocrPagesDone).arg(ocrPagesTotal);
    case FileProcessingStatus::failed:
        return QStringLiteral("Failed");
    case FileProcessingStatus::pending:
        break;
    }
    return QStringLiteral("Pending");
}

QString FileProcessingSummary::embeddingProgressText() const
{
    switch (embeddingStatus) {
    case FileProcessingStatus::completed:
        return QStringLiteral("已完成 (%1 块)").arg(chunksDone);
    case FileProcessingStatus::processing:
        return QStringLiteral("处理中 %1 / %2 块").arg(chunksDone).arg(chunksTotal);
    case FileProcessingStatus::failed:
        return QStringLiteral("Failed");
    case FileProcessingStatus::pending:
        break;
    }
    return chunksTotal < 1 ? QStringLiteral("Pending") : QStringLiteral("待处理 (%1 块)").arg(chunksTotal);
}

} // namespace tolvane
