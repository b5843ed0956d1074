#pragma once

// The blocking work of the markdown editor, run on its worker threads: rendering the preview and
// writing the document. Tests hand the page their own jobs to hold a write or a render until they
// let it finish.
//
//   MarkdownEditorJobs jobs = MarkdownEditorJobs::standard();
//   jobs.render = [](const QString& markdown) { return heldRender(markdown); };
//   page->setJobs(std::move(jobs));

#include <QString>

#include <functional>

namespace tolvane {

struct MarkdownEditorJobs {
    // The markdown as HTML for the preview.
    std::function<QString(const QString& markdown)> render;
    // Replaces the file at `path` with `text`; throws when it cannot.
    std::function<void(const QString& path, const QString& text)> replaceFile;
    // Writes `text` to a new file at `path` or the first free name beside it and returns the path
    // written; never replaces a file; throws when it cannot.
    std::function<QString(const QString& path, const QString& text)> writeNewFile;

    static MarkdownEditorJobs standard();
};

}  // namespace tolvane
