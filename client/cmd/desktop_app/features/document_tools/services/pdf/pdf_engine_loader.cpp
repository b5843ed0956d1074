/*
 * Loads the engine module once and hands out its table by reference.
 */
#include "features/document_tools/services/pdf/pdf_engine_loader.h"

#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/platform/modules/feature_module.h"

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("PdfEngine"));
    return log;
}

}  // namespace

const PdfEngineTable& pdfEngine()
{
    // The first result is kept for the life of the process, null included: after a failed load,
    // each later call throws without trying again.
    static const PdfEngineTable* const loaded = loadFeatureModuleOrLog<PdfEngineTable>(
        logger(), "libtolvane_pdf_engine.so", kPdfEngineTableEntry, kPdfEngineTableVersion);
    if (!loaded) {
        throw PdfEngineError(
            tr(QStringLiteral("document_tools.result.engine_unavailable"), QStringLiteral("PDF 引擎不可用")));
    }
    return *loaded;
}

}  // namespace tolvane
