#pragma once

// The markdown preview's document. Its pictures come from the page's MarkdownPreviewPictures and
// are never read by the document itself: Qt's text document reads and decodes a picture it is not
// given on the UI thread as it lays out, and its image handler reads the file by its name when the
// document answers nothing, so every picture is answered, at once. Until the page gives it its
// pictures (on the worker that makes it), and for what they do not show, a picture is a small
// placeholder in the look's colours.
//
//   auto document = std::make_unique<MarkdownPreviewDocument>(look);   // on a worker
//   document->setHtml(html);
//   document->showPicturesFrom(pictures);                              // on the UI thread

#include "features/document_tools/text/pages/markdown/markdown_editor_jobs.h"
#include "features/document_tools/text/pages/markdown/markdown_preview_pictures.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTextDocument>

#include <optional>

namespace tolvane {

class MarkdownPreviewDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit MarkdownPreviewDocument(const MarkdownPreviewLook& look);

    void showPicturesFrom(MarkdownPreviewPictures* pictures) { pictures_ = pictures; }
    // What a picture not read, refused or not local shows.
    QPixmap placeholder();
    QSize placeholderSize() const { return placeholder_.size(); }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QImage placeholder_;
    // Made on the UI thread when first shown: the worker that makes the document makes no pixmap,
    // not even a null one, which would end the process if it ran on past the application.
    std::optional<QPixmap> placeholderPixmap_;
    QPointer<MarkdownPreviewPictures> pictures_;
};

}  // namespace tolvane
