/*
 * Checks a PDF and renders its page thumbnails in coroutines that may outlast the page that
 * started them. loadPageThumbnails resets the shared PageThumbnails and numbers the load;
 * renderPageThumbnails compares that number before each write, so a newer load or a drop()
 * silences the older one.
 */
#include "features/document_tools/presentation/pages/common/pdf_page_loading.h"

#include "features/document_tools/services/pdf/pdf_service.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <QWidget>

#include <cmath>

namespace tolvane {

namespace {

QCoro::Task<void> renderPageThumbnails(QString path, QPointer<QWidget> self, PageThumbnails& into, int generation,
                                       std::function<void()> onDone)
{
    const auto isCurrent = [&into, generation] { return into.generation == generation; };
    auto rendering = PdfService::instance().renderAllPages(
        path,
        [self, isCurrent, &into](int done, int total) {
            // `self` is tested first because `into` belongs to the owner and may not be read once
            // that is gone.
            if (self && isCurrent() && total > 0) {
                into.progress = double(done) / total;
                into.showProgress();
            }
        },
        kPageThumbnailWidth);
    QList<QByteArray> thumbnails = co_await std::move(rendering);
    if (!self || !isCurrent()) {
        co_return;
    }
    into.images = std::move(thumbnails);
    // Cleared before onDone, so a redraw made there already sees the finished state.
    into.loading = false;
    onDone();
}

}  // namespace

void PageThumbnails::drop()
{
    // The running load is not stopped; it finds its number outdated and returns without storing
    // images.
    ++generation;
    images.clear();
    loading = false;
}

void PageThumbnails::showProgress() const
{
    if (bar) {
        // The bar counts in thousandths: 2 of 3 pages gives 667.
        bar->setValue(int(std::lround(progress * 1000)));
    }
    if (caption) {
        // Truncated, not rounded, so 2 of 3 pages passes 0.66 and a full share appears only at the
        // end.
        caption->setText(tr(QStringLiteral("document_tools.loading_preview"), QStringLiteral("正在加载预览... {percent}"),
                            {{QStringLiteral("percent"), formatPercent(std::trunc(progress * 100) / 100)}}));
    }
}

QCoro::Task<std::optional<QString>> checkPdfPagesInto(QString path, std::shared_ptr<PdfChecks> into)
{
    auto checking = checkPdfPages(path);
    const PdfFileCheck checked = co_await std::move(checking);
    // Refused files are stored too, and before the refusal is returned.
    into->insert(path, checked);
    co_return checked.refusal;
}

QCoro::Task<void> loadPageThumbnails(QString path, QWidget* owner, PageThumbnails& into, std::function<void()> onDone)
{
    // The generation is taken here, before the load first waits.
    into.images.clear();
    into.loading = true;
    into.progress = 0;
    return renderPageThumbnails(std::move(path), owner, into, ++into.generation, std::move(onDone));
}

}  // namespace tolvane
