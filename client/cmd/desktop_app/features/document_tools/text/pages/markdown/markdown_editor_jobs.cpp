/*
 * Fills the editor's table of jobs with the functions that do the real work. The HTML from
 * `render` feeds `buildPreview`, and the two ways of saving stay apart: one replaces the given
 * path, the other returns the path it wrote, which can differ.
 */
#include "features/document_tools/text/pages/markdown/markdown_editor_jobs.h"

#include "features/document_tools/text/pages/markdown/markdown_preview_document.h"
#include "features/document_tools/text/pages/markdown/markdown_preview_picture_read.h"
#include "features/document_tools/text/services/markdown_html.h"

#include "core/file/utils/file_access_error.h"
#include "core/file/output/safe_output_file.h"

#include <QSaveFile>

namespace tolvane {

namespace {

// Writes the whole text through a temporary file in the same folder renamed over the target, so
// a failed save leaves the old document intact.
void writeInPlace(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw fileAccessError(file, path, FileAccess::write);
    }
    const QByteArray bytes = text.toUtf8();
    // Compared in UTF-8 bytes, not characters: "é" is one character but two bytes. A short write
    // skips commit(), and the destructor then discards the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        throw fileAccessError(file, path, FileAccess::write);
    }
}

std::unique_ptr<MarkdownPreviewDocument> previewDocument(const QString& html, const MarkdownPreviewLook& look)
{
    auto document = std::make_unique<MarkdownPreviewDocument>(look);
    document->setDefaultFont(look.font);
    document->setDocumentMargin(look.margin);
    // Has to precede setHtml(): a sheet set afterwards leaves content already parsed unstyled.
    document->setDefaultStyleSheet(look.styleSheet);
    document->setHtml(html);
    return document;
}

}  // namespace

MarkdownEditorJobs MarkdownEditorJobs::standard()
{
    return {.render = markdownToHtml,
            .buildPreview = previewDocument,
            .readPicture = readPreviewPicture,
            .replaceFile = writeInPlace,
            .writeNewFile = [](const QString& path, const QString& text) { return SafeOutputFile::writeString(path, text); }};
}

}  // namespace tolvane
