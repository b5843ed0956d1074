#include "features/document_tools/services/pdf/pdf_engine_loader.h"

#include "core/log/tagged_logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <mutex>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("PdfEngine"));
    return log;
}

const char* const kModuleFile = "libtolvane_pdf_engine.so";

const PdfEngineTable* loadTable()
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kModuleFile));
    // Never unloaded: qpdf and Qt PDF keep process-wide state.
    QLibrary module(path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load()) {
        logger().e(QStringLiteral("The PDF engine module cannot be loaded: ") +
                   module.errorString().replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return nullptr;
    }
    const auto entry = reinterpret_cast<TolvanePdfEngineEntry>(module.resolve(kPdfEngineTableEntry));
    const PdfEngineTable* table = entry ? entry() : nullptr;
    if (!table || table->version != kPdfEngineTableVersion) {
        logger().e(QStringLiteral("The PDF engine module has no table of this version"));
        return nullptr;
    }
    return table;
}

}  // namespace

const PdfEngineTable& pdfEngine()
{
    static std::once_flag once;
    static const PdfEngineTable* loaded = nullptr;
    std::call_once(once, [] { loaded = loadTable(); });
    if (!loaded) {
        throw PdfEngineError(QStringLiteral("PDF 引擎不可用"));
    }
    return *loaded;
}

}  // namespace tolvane
