#include "features/document_tools/presentation/pages/full/document_tools_full/document_tools_navigation.h"

#include "features/document_tools/presentation/pages/full/document_tools_full/document_tools_catalog.h"
#include "features/document_tools/presentation/pages/full/document_tools_full/document_tools_ocr_options.h"
#include "features/document_tools/presentation/pages/full/pdf_space_signature_page.h"
#include "features/document_tools/presentation/pages/full/pdf_to_images_page.h"
#include "features/document_tools/presentation/pages/full/pdf_watermark_page.h"
#include "features/document_tools/presentation/pages/images_to_pdf_page.h"
#include "features/document_tools/presentation/pages/pdf_extract_page.h"
#include "features/document_tools/presentation/pages/pdf_merge_page.h"
#include "features/document_tools/presentation/pages/pdf_split_page.h"
#include "features/document_tools/presentation/pages/single_file/single_file_tool_configs.h"

#include "features/document_tools/text/pages/text_tool_pages.h"

#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/tool_pages/one_file_tool_page.h"

namespace tolvane {

namespace {

QWidget* oneFilePage(std::optional<OneFileTool> tool, const DocumentToolContext& context)
{
    if (!tool) {
        return nullptr;
    }
    return new OneFileToolPage(std::move(*tool), context.feedback, context.picker);
}

}  // namespace

QWidget* buildPdfTool(const QString& id, const DocumentToolContext& context)
{
    if (id == QLatin1String("merge_pdf")) {
        return new PDFMergePage(context.feedback, context.picker, context.back, context.scope);
    }
    if (id == QLatin1String("split_pdf")) {
        return new PDFSplitPage(context.feedback, context.picker, context.back);
    }
    if (id == QLatin1String("extract_pdf_pages")) {
        return new PDFExtractPage(context.feedback, context.picker, context.back);
    }
    if (id == QLatin1String("images_to_pdf")) {
        return new ImagesToPdfPage(context.feedback, context.picker, context.back);
    }
    if (id == QLatin1String("pdf_to_images")) {
        return new PdfToImagesPage(context.feedback, context.picker, context.back);
    }
    if (id == QLatin1String("pdf_watermark")) {
        return new PdfWatermarkPage(context.feedback, context.picker, context.back);
    }
    if (id == QLatin1String("sign_pdf_space")) {
        return oneFilePage(pdfSpaceSignatureTool(context.scope, context.back), context);
    }
    if (id == QLatin1String("pdf_ocr")) {
        return oneFilePage(pdfOcrTool(context.scope, context.back), context);
    }
    if (id == QLatin1String("verify_pdf_space")) {
        return new PdfSpaceSignatureVerifyPage(context.feedback, context.picker, context.scope, context.back);
    }
    if (QWidget* page = oneFilePage(document_tools::pdfSingleFileTool(id, context.back), context)) {
        return page;
    }
    return nullptr;
}

QWidget* buildDocumentTool(const QString& id, const DocumentToolContext& context)
{
    if (context.textIo) {
        if (QWidget* page = createTextToolPage(id, context.feedback, context.textIo, context.back)) {
            return page;
        }
    }
    if (QWidget* page = oneFilePage(document_tools::generalSingleFileTool(id, context.back), context)) {
        return page;
    }
    return nullptr;
}

}  // namespace tolvane
