/*
 * Decides whether a picked file can be used, at two depths: one route opens the document and
 * counts its pages, the other looks only for the PDF header. Both report through PdfFileCheck,
 * where a set refusal turns the file down. The check built for one-file tools takes the header
 * route, once the file name has shown whether the check applies.
 */
#include "features/document_tools/services/pdf/pdf_file_check.h"

#include "features/document_tools/services/pdf/pdf_document_access.h"
#include "features/document_tools/services/pdf/pdf_engine_support.h"

#include "core/async/run_on_worker.h"
#include "core/file/utils/file_access_error.h"
#include "core/i18n/tr.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tolvane {

namespace {

// The header "%PDF-" may follow other bytes, within the first kilobyte.
constexpr qint64 kHeaderWindow = 1024;

QString refusalOf(const QString& reason)
{
    return tr(QStringLiteral("document_tools.result.read_failed"), QStringLiteral("读取 PDF 失败: {reason}"),
              {{QStringLiteral("reason"), reason}});
}

}  // namespace

QCoro::Task<PdfFileCheck> checkPdfPages(QString path)
{
    auto reading = PdfDocumentAccess::getInfo(path);
    const PdfResult info = co_await std::move(reading);
    if (!info.success) {
        // The error from getInfo is already a full translated sentence and is passed on as it is;
        // only a missing one is replaced, with an empty reason.
        co_return PdfFileCheck{.refusal = info.error.value_or(refusalOf(QString()))};
    }
    co_return PdfFileCheck{.pageCount = info.count.value_or(0), .size = info.fileSize.value_or(0)};
}

PdfFileCheck checkPdfFileNow(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Worded in the language in force, the system's own words logged.
        return {.refusal = refusalOf(fileAccessError(file, path, FileAccess::read).message())};
    }
    // The five header bytes must lie wholly within the window: a header at offset 1019 is found,
    // one at 1020 is not. An empty file is refused here too.
    if (!file.read(kHeaderWindow).contains("%PDF-")) {
        const QString name = QFileInfo(path).fileName();
        pdfServiceLogger().w(QStringLiteral("no PDF header in the first %1 bytes of %2").arg(kHeaderWindow).arg(name));
        return {.refusal = refusalOf(tr(QStringLiteral("document_tools.result.not_a_pdf"),
                                        QStringLiteral("{name} 不是可读取的 PDF 文件，或文件已损坏"),
                                        {{QStringLiteral("name"), name}}))};
    }
    return {.size = file.size()};
}

QCoro::Task<PdfFileCheck> checkPdfFile(QString path)
{
    auto running = runOnWorker([path] { return checkPdfFileNow(path); });
    co_return co_await std::move(running);
}

namespace {

QCoro::Task<std::optional<QString>> pdfFileRefusal(QString path, bool anyName)
{
    // The suffix is what follows the last dot, so "a.pdf.txt" passes unopened while "a.PDF" is
    // checked.
    if (!anyName && QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) {
        co_return std::nullopt;
    }
    auto checking = checkPdfFile(std::move(path));
    const PdfFileCheck checked = co_await std::move(checking);
    co_return checked.refusal;
}

}  // namespace

std::function<QCoro::Task<std::optional<QString>>(QString path)> pdfInputCheck(QStringList extensions)
{
    // all_of is true for an empty list, hence the separate test for one. With pdf alone,
    // "scan.txt" is opened and checked; with pdf and docx it passes unread.
    const bool pdfsAlone = !extensions.isEmpty() && std::all_of(extensions.cbegin(), extensions.cend(), [](const QString& extension) {
        return extension.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    });
    return [pdfsAlone](QString path) { return pdfFileRefusal(std::move(path), pdfsAlone); };
}

}  // namespace tolvane
