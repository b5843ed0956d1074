#pragma once

// The loading steps the PDF one-file tools share: the check of a file picked or dropped and, for
// the page-picking tools (extract, split), a thumbnail of every page. The thumbnails report back
// only while their owner is still open and the load that started them is the current one.
//
//   launchGuarded(loadPageThumbnails(path, this, thumbs_, [this] { rebuild(); }));  // a file taken
//   thumbs_.drop();                                                                // a file cleared

#include "features/document_tools/services/pdf/pdf_file_check.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QProgressBar>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

// For the page-picking tools, as a one-file page checks a file: the engine's check of `path`
// (pdf_file_check.h), kept in `into` for the page to take with the file; the refusal, or none.
using PdfChecks = QHash<QString, PdfFileCheck>;
QCoro::Task<std::optional<QString>> checkPdfPagesInto(QString path, std::shared_ptr<PdfChecks> into);

// The thumbnails of a page's document: while they render and once they are there. Every load is
// one generation; a newer one (another file) or a drop (a clear) leaves what an older one draws unseen.
struct PageThumbnails {
    QList<QByteArray> images;
    bool loading = false;
    double progress = 0;  // the share rendered, 0 to 1
    int generation = 0;
    // While they render: the bar and its caption of the page grid section showing them.
    QPointer<QProgressBar> bar;
    QPointer<QLabel> caption;

    // The thumbnail of page `number` (1-based); empty while it is not drawn.
    QByteArray image(int number) const { return images.value(number - 1); }
    // No document: none drawn, none loading, and the load going on is no longer the current one.
    void drop();
    // The share rendered on the bar and in its caption ("Loading preview... 40%"), where they are.
    void showProgress() const;

    // Not loading, and not one page drawn: no document, or one that cannot be previewed.
    bool noneDrawn() const
    {
        return !loading && std::all_of(images.begin(), images.end(), [](const QByteArray& image) { return image.isEmpty(); });
    }
};

// The width the page-picking tools draw their thumbnails at.
constexpr int kPageThumbnailWidth = 150;

// Starts the next generation of `into` (owned by `owner`): no image, loading from nothing. Renders
// every page of `path` into it, showing the progress after each step and calling `onDone` at the
// end, only while `owner` is open and no newer generation has started.
QCoro::Task<void> loadPageThumbnails(QString path, QWidget* owner, PageThumbnails& into, std::function<void()> onDone);

}  // namespace tolvane
