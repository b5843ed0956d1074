#pragma once

// The blocking work of the markdown editor, run on its worker threads: rendering the preview and
// writing the document. Tests hand the page their own jobs to hold a write or a render until they
// let it finish.
//
//   MarkdownEditorJobs jobs = MarkdownEditorJobs::standard();
//   jobs.render = [](const QString& markdown) { return heldRender(markdown); };
//   page->setJobs(std::move(jobs));

#include <QFont>
#include <QString>

#include <functional>
#include <memory>

class QTextDocument;

namespace tolvane {

// How the preview's document looks: the theme's style sheet, read when its HTML is set, and the
// preview's own font and margin.
struct MarkdownPreviewLook {
    QString styleSheet;
    QFont font;
    double margin = 0;
};

struct MarkdownEditorJobs {
    // The markdown as HTML for the preview.
    std::function<QString(const QString& markdown)> render;
    // The preview's document made from that HTML in the look. It belongs to the worker that made
    // it and has no parent; its layout is left to the view that shows it.
    std::function<std::unique_ptr<QTextDocument>(const QString& html, const MarkdownPreviewLook& look)> buildPreview;
    // Replaces the file at `path` with `text`; throws when it cannot.
    std::function<void(const QString& path, const QString& text)> replaceFile;
    // Writes `text` to a new file at `path` or the first free name beside it and returns the path
    // written; never replaces a file; throws when it cannot.
    std::function<QString(const QString& path, const QString& text)> writeNewFile;

    static MarkdownEditorJobs standard();
};

}  // namespace tolvane
