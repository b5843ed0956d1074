#include "features/document_tools/presentation/pages/common/pdf_page_loading.h"

#include "features/document_tools/services/pdf/pdf_service.h"

#include <QPointer>
#include <QWidget>

namespace tolvane {

QCoro::Task<std::optional<QString>> pdfFileRefusal(QString path)
{
    auto checking = checkPdfFile(std::move(path));
    const PdfFileCheck checked = co_await std::move(checking);
    co_return checked.refusal;
}

QCoro::Task<std::optional<QString>> checkPdfPagesInto(QString path, std::shared_ptr<PdfChecks> into)
{
    auto checking = checkPdfPages(path);
    const PdfFileCheck checked = co_await std::move(checking);
    into->insert(path, checked);
    co_return checked.refusal;
}

QCoro::Task<void> loadPageThumbnails(QString path, int width, QWidget* owner, std::function<bool()> isCurrent,
                                     PageThumbnails& into, std::function<void()> onProgress, std::function<void()> onDone)
{
    QPointer<QWidget> self(owner);
    auto rendering = PdfService::instance().renderAllPages(
        path,
        [self, isCurrent, &into, onProgress](int done, int total) {
            if (self && isCurrent() && total > 0) {
                into.progress = double(done) / total;
                onProgress();
            }
        },
        width);
    QList<QByteArray> thumbnails = co_await std::move(rendering);
    if (!self || !isCurrent()) {
        co_return;
    }
    into.images = std::move(thumbnails);
    into.loading = false;
    onDone();
}

}  // namespace tolvane
