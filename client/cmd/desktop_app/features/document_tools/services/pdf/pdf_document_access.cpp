/*
 * Reads a whole PDF into memory, opens it to count its pages and gives back the count with the
 * byte size. The asynchronous entry runs the blocking one on a worker. An exception from reading
 * or opening becomes a failed result, so callers test success instead of catching.
 */
#include "features/document_tools/services/pdf/pdf_document_access.h"

#include "features/document_tools/services/pdf/pdf_closing_queue.h"
#include "features/document_tools/services/pdf/pdf_engine_support.h"
#include "features/document_tools/services/pdf/qpdf_document.h"

#include "core/async/run_on_worker.h"
#include "core/i18n/tr.h"

#include <QFileInfo>

namespace tolvane {

PdfResult PdfDocumentAccess::getInfoNow(const QString& path)
{
    try {
        pdfServiceLogger().d(QStringLiteral("getInfo: ") + path);
        QByteArray bytes = readWholeFile(path);
        // Taken before the bytes are moved into the document, after which this array can no longer
        // give the size.
        const qint64 size = bytes.size();
        std::vector<std::unique_ptr<QpdfDocument>> opened;
        opened.push_back(std::make_unique<QpdfDocument>(std::move(bytes), QFileInfo(path).fileName()));
        const int count = opened.front()->pageCount();
        // Freeing the parsed pages of a long document costs about a fifth of reading them: the
        // count is handed back first.
        closeAfterTheWait(std::move(opened));
        pdfServiceLogger().d(QStringLiteral("PDF 页数: %1").arg(count));
        return PdfResult::ok(count, std::nullopt, std::nullopt, size);
    } catch (...) {
        logFailure(pdfServiceLogger(), QStringLiteral("读取 PDF 失败"));
        return PdfResult::fail(tr(QStringLiteral("document_tools.result.read_failed"),
                                  QStringLiteral("读取 PDF 失败: {reason}"),
                                  {{QStringLiteral("reason"), currentFailureText()}}));
    }
}

QCoro::Task<PdfResult> PdfDocumentAccess::getInfo(QString path)
{
    // The path is captured by value, so the worker has its own copy.
    auto running = runOnWorker([path] { return getInfoNow(path); });
    co_return co_await std::move(running);
}

}  // namespace tolvane
