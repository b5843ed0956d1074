/*
 * Maps a tool id to a new page, or to null when the id is not known. buildPdfTool looks through a
 * table of makers and then asks for a one-file PDF tool; buildDocumentTool tries the text tools
 * and then the general one-file tools. Tools that are only a configuration go through oneFilePage,
 * which wraps them in the common OneFileToolPage. The caller takes the returned page and shows it.
 */
#include "features/document_tools/presentation/pages/full/document_tools_full/document_tools_navigation.h"

#include "features/document_tools/presentation/pages/full/document_tools_full/document_tools_ocr_options.h"
#include "features/document_tools/presentation/pages/full/pdf_space_signature/pdf_space_signature_page.h"
#include "features/document_tools/presentation/pages/full/pdf_to_images/pdf_to_images_page.h"
#include "features/document_tools/presentation/pages/full/pdf_watermark/pdf_watermark_page.h"
#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_page.h"
#include "features/document_tools/presentation/pages/pdf_extract/pdf_extract_page.h"
#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_page.h"
#include "features/document_tools/presentation/pages/pdf_split/pdf_split_page.h"
#include "features/document_tools/presentation/pages/single_file/single_file_tool_configs.h"

#include "features/document_tools/text/pages/text_tool_pages.h"

#include "core/tool_pages/one_file_tool_page.h"

namespace tolvane {

namespace {

QWidget* oneFilePage(std::optional<OneFileTool> tool, const DocumentToolContext& context)
{
    // An empty optional is how a lookup says it has no such tool; passing it on as null lets the
    // callers below go on to their next source.
    if (!tool) {
        return nullptr;
    }
    return new OneFileToolPage(std::move(*tool), context.feedback, context.picker);
}

}  // namespace

QWidget* buildPdfTool(const QString& id, const DocumentToolContext& context)
{
    using Make = QWidget* (*)(const DocumentToolContext&);
    // The PDF tools with a page of their own, or a one-file tool of their own; the rest are the
    // catalogue's one-file PDF tools.
    static const std::pair<const char*, Make> pages[] = {
        {"merge_pdf", [](const DocumentToolContext& c) -> QWidget* { return new PDFMergePage(c.feedback, c.picker, c.back, c.scope); }},
        {"split_pdf", [](const DocumentToolContext& c) -> QWidget* { return new PDFSplitPage(c.feedback, c.picker, c.back); }},
        {"extract_pdf_pages", [](const DocumentToolContext& c) -> QWidget* { return new PDFExtractPage(c.feedback, c.picker, c.back); }},
        {"images_to_pdf", [](const DocumentToolContext& c) -> QWidget* { return new ImagesToPdfPage(c.feedback, c.picker, c.back); }},
        {"pdf_to_images", [](const DocumentToolContext& c) -> QWidget* { return new PdfToImagesPage(c.feedback, c.picker, c.back); }},
        {"pdf_watermark", [](const DocumentToolContext& c) -> QWidget* { return new PdfWatermarkPage(c.feedback, c.picker, c.back); }},
        {"sign_pdf_space", [](const DocumentToolContext& c) { return oneFilePage(pdfSpaceSignatureTool(c.scope, c.back), c); }},
        {"pdf_ocr", [](const DocumentToolContext& c) { return oneFilePage(pdfOcrTool(c.scope, c.back), c); }},
        {"verify_pdf_space", [](const DocumentToolContext& c) -> QWidget* {
             // The scope comes before the back action here, the reverse of PDFMergePage.
             return new PdfSpaceSignatureVerifyPage(c.feedback, c.picker, c.scope, c.back);
         }},
    };
    for (const auto& [key, make] : pages) {
        if (id == QLatin1String(key)) {
            // A matching key ends the search, even if its maker returns null.
            return make(context);
        }
    }
    // Reached by ids without a row above, such as "rotate_pdf" or "compress_pdf".
    if (QWidget* page = oneFilePage(document_tools::pdfSingleFileTool(id, context.back), context)) {
        return page;
    }
    return nullptr;
}

QWidget* buildDocumentTool(const QString& id, const DocumentToolContext& context)
{
    // Without a textIo the text tool pages are skipped and the id goes straight to
    // generalSingleFileTool.
    if (context.textIo) {
        if (QWidget* page = createTextToolPage(id, context.feedback, context.textIo, context.back)) {
            return page;
        }
    }
    if (QWidget* page = oneFilePage(document_tools::generalSingleFileTool(id, context.back), context)) {
        return page;
    }
    // Null makes DocumentToolsPage::openTool warn and return false.
    return nullptr;
}

}  // namespace tolvane
