#pragma once

// The blocking work of the markdown editor, run on its worker threads: rendering the preview,
// reading its pictures and writing the document. Tests hand the page their own jobs to hold a write or a render until they
// let it finish.
//
//   MarkdownEditorJobs jobs = MarkdownEditorJobs::standard();
//   jobs.render = [](const QString& markdown) { return heldRender(markdown); };
//   page->setJobs(std::move(jobs));

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace tolvane {

class MarkdownPreviewDocument;

// How the preview's document looks: the theme's style sheet, read when its HTML is set, the
// preview's own font and margin, and the colours of a picture's placeholder.
struct MarkdownPreviewLook {
    QString styleSheet;
    QFont font;
    double margin = 0;
    QColor pictureGround;
    QColor pictureEdge;
};

struct MarkdownEditorJobs {
    // The markdown as HTML for the preview.
    std::function<QString(const QString& markdown)> render;
    // The preview's document made from that HTML in the look. It belongs to the worker that made
    // it and has no parent; its layout is left to the view that shows it.
    std::function<std::unique_ptr<MarkdownPreviewDocument>(const QString& html, const MarkdownPreviewLook& look)> buildPreview;
    // A picture the preview shows, read for a preview `width` wide (markdown_preview_picture_read.h).
    std::function<QImage(const QString& path, int width)> readPicture;
    // Replaces the file at `path` with `text`; throws when it cannot.
    std::function<void(const QString& path, const QString& text)> replaceFile;
    // Writes `text` to a new file at `path` or the first free name beside it and returns the path
    // written; never replaces a file; throws when it cannot.
    std::function<QString(const QString& path, const QString& text)> writeNewFile;

    static MarkdownEditorJobs standard();
};

}  // namespace tolvane
