/*
 * Derives what the file screens show from one file's stored fields: its status, progress, icon,
 * size and type. effectiveStatus() is the base for both the status text and the progress bar, so
 * the two can't contradict each other.
 */
#include "features/knowledge/domain/kb_file.h"

#include "core/i18n/tr.h"

#include "core/labels/format_utils.h"

namespace tolvane {

namespace {

constexpr double kOcrWeight = 0.3;
constexpr double kEmbeddingWeight = 0.7;

} // namespace

FileProcessingStatus KBFile::effectiveStatus() const
{
    using S = FileProcessingStatus;
    // Only the overall status is asked here, and it is asked first, so a failed file stays failed
    // even when both of its steps are finished.
    if (status == S::failed)
        return S::failed;
    const FileProcessingSummary& summary = processingSummary;
    // OCR that is not needed counts as completed, so such a file completes on its embedding alone.
    // That hides its pending state, which is why the waiting test below asks ocrNotNeeded() again.
    const S ocr = summary.ocrNotNeeded() ? S::completed : summary.ocrStatus;
    if (ocr == S::completed && summary.embeddingStatus == S::completed)
        return S::completed;
    // A file that waits is pending, whether or not it needs OCR: one that needs none has nothing
    // under way until its embedding starts, and the base counts it pending too.
    if (status == S::pending && (ocr == S::pending || summary.ocrNotNeeded()) && summary.embeddingStatus == S::pending)
        return S::pending;
    // Whatever is neither finished nor waiting, such as finished OCR with the embedding still
    // pending, even while the overall status says pending or completed.
    return S::processing;
}

QString KBFile::statusText() const
{
    switch (effectiveStatus()) {
    case FileProcessingStatus::pending:
        return tr(QStringLiteral("kb.file.status.pending"), QStringLiteral("等待处理"));
    case FileProcessingStatus::processing:
        return tr(QStringLiteral("kb.ingest.status.processing"), QStringLiteral("处理中"));
    case FileProcessingStatus::completed:
        return tr(QStringLiteral("kb.ingest.status.completed"), QStringLiteral("已完成"));
    case FileProcessingStatus::failed:
        break;
    }
    return tr(QStringLiteral("kb.file.status.failed"), QStringLiteral("处理失败"));
}

double KBFile::overallProgress() const
{
    switch (effectiveStatus()) {
    case FileProcessingStatus::completed:
        return 1.0;
    case FileProcessingStatus::pending:
        return 0.0;
    default:
        // With OCR at 1.0 and embedding at 0.5 this gives 0.3 + 0.35 = 0.65. The weights add up to
        // 1, so the sum stays within 0..1 as long as both parts do.
        return processingSummary.ocrProgress * kOcrWeight + processingSummary.embeddingProgress * kEmbeddingWeight;
    }
}

QString KBFile::fileIcon() const
{
    if (mimeType.startsWith(QStringLiteral("image/")))
        return QStringLiteral("\U0001F5BC\uFE0F");
    if (mimeType == QStringLiteral("application/pdf"))
        return QStringLiteral("\U0001F4C4");
    // Searched as a part of the type, so both "application/msword" and the long Open XML name with
    // "wordprocessingml" match.
    if (mimeType.contains(QStringLiteral("word")))
        return QStringLiteral("\U0001F4DD");
    if (mimeType.contains(QStringLiteral("excel")) || mimeType.contains(QStringLiteral("spreadsheet")))
        return QStringLiteral("\U0001F4CA");
    if (mimeType.contains(QStringLiteral("powerpoint")) || mimeType.contains(QStringLiteral("presentation")))
        return QStringLiteral("\U0001F4FD\uFE0F");
    if (mimeType.startsWith(QStringLiteral("text/")))
        return QStringLiteral("\U0001F4C3");
    return QStringLiteral("\U0001F4C1");
}

QString KBFile::formattedSize() const
{
    return formatFileSize(fileSize);
}

QString KBFile::typeLabel() const
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // No dot gives -1 and a leading one gives 0, so "README", ".profile" and "notes." all fall
    // back to the MIME type, while "a.tar.gz" gives "GZ".
    if (dot <= 0 || dot == fileName.size() - 1) {
        return mimeType;
    }
    return fileName.mid(dot + 1).toUpper();
}

} // namespace tolvane
