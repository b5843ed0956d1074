#pragma once

// The loading steps the PDF one-file tools share: the check of a file picked or dropped and, for
// the page-picking tools (extract, split), a thumbnail of every page. The thumbnails report back
// only while their owner is still open and the load that started them is the current one.
//
//   return loadPageThumbnails(path, kThumbnailWidth, this, [this, generation] { return loadGeneration_ == generation; },
//                             thumbs_, [this] { updateThumbnailProgress(); }, [this] { rebuild(); });

#include "features/document_tools/services/pdf/pdf_file_check.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

// For the pages that hand their PDF to the node agent, as a one-file page checks a file picked or
// dropped: the reason in the tables' words when the check (pdf_file_check.h) finds it no PDF.
QCoro::Task<std::optional<QString>> pdfFileRefusal(QString path);

// For the page-picking tools, as a one-file page checks a file: the engine's check of `path`
// (pdf_file_check.h), kept in `into` for the page to take with the file; the refusal, or none.
using PdfChecks = QHash<QString, PdfFileCheck>;
QCoro::Task<std::optional<QString>> checkPdfPagesInto(QString path, std::shared_ptr<PdfChecks> into);

// The thumbnails of a page's document: while they render and once they are there.
struct PageThumbnails {
    QList<QByteArray> images;
    bool loading = false;
    double progress = 0;  // the share rendered, 0 to 1

    // Not loading, and not one page drawn: no document, or one that cannot be previewed.
    bool noneDrawn() const
    {
        return !loading && std::all_of(images.begin(), images.end(), [](const QByteArray& image) { return image.isEmpty(); });
    }
};

// Renders every page of `path` `width` pixels wide into `into` (owned by `owner`), calling
// `onProgress` after each step and `onDone` at the end, only while `owner` is open and `isCurrent`
// holds; `into.loading` stays as the caller set it until the end.
QCoro::Task<void> loadPageThumbnails(QString path, int width, QWidget* owner, std::function<bool()> isCurrent,
                                     PageThumbnails& into, std::function<void()> onProgress, std::function<void()> onDone);

}  // namespace tolvane
