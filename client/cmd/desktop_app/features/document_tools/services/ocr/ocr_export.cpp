/*
 * Collects recognised text from an event reader and saves it on a worker, as one file or as a
 * folder with one file per page. A shared atomic flag carries cancellation into both phases: the
 * read stops early, and the writers check it between steps and remove what they made. Collection
 * must end before writing starts, and the reader is cancelled between the two. The outcome comes
 * back as saved, failed or cancelled, while I/O errors are thrown to the caller.
 */
#include "features/document_tools/services/ocr/ocr_export.h"

#include "features/document_tools/services/ocr/ocr_text.h"

#include "core/async/run_on_worker.h"
#include "core/file/file_system_error.h"
#include "core/file/output/output_name.h"
#include "core/file/output/safe_output_file.h"
#include "core/i18n/tr.h"
#include "core/utils/app_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include <unistd.h>

namespace tolvane {

namespace doc = brivanta::facade::document;

namespace {

// Thrown by the writers to leave the worker through their clean-up code; `run` turns it into the
// cancelled result, so callers do not see it.
struct ExportCancelled {};

using CancelFlag = std::shared_ptr<std::atomic<bool>>;

void checkCancelled(const CancelFlag& cancelled)
{
    if (cancelled->load()) {
        throw ExportCancelled{};
    }
}

void writeUtf8(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw FileSystemError(
            tr(QStringLiteral("document_tools.result.ocr_write_failed"), QStringLiteral("无法写入识别结果")), path,
            errno);
    }
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure, and fsync makes the system push the data to the device
    // before the export is reported as saved.
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        throw FileSystemError(
            tr(QStringLiteral("document_tools.result.ocr_write_failed"), QStringLiteral("无法写入识别结果")), path,
            errno);
    }
}

QString writeText(const QString& outputPath, const QString& text, const CancelFlag& cancelled)
{
    checkCancelled(cancelled);
    // The reserved path is the one written, removed on failure and returned, so callers must use
    // the result and not assume `outputPath`.
    const QString reserved = SafeOutputFile::reserve(outputPath);
    try {
        checkCancelled(cancelled);
        writeUtf8(reserved, text);
        // The last point at which a cancel discards the file; one that comes later leaves it in
        // place and the result is saved.
        checkCancelled(cancelled);
        return reserved;
    } catch (...) {
        QFile::remove(reserved);
        throw;
    }
}

// Only the folder part of `outputPath` is used: for /out/a.txt the new folder is made in /out.
// Inside it, page 3 becomes 3.txt. An empty map leaves an empty folder.
QString writePages(const QString& inputPath, const QString& outputPath, const QMap<int, QString>& pages,
                   const CancelFlag& cancelled)
{
    checkCancelled(cancelled);
    const QString parent = QFileInfo(outputPath).absolutePath();
    if (!QDir().mkpath(parent)) {
        throw FileSystemError(
            tr(QStringLiteral("document_tools.result.output_folder_failed"), QStringLiteral("无法创建输出目录")),
            parent, errno);
    }
    checkCancelled(cancelled);
    // Created exclusively under a random name, as a temporary folder is, and kept.
    QTemporaryDir created(QDir(parent).filePath(outputStemOf(inputPath) + QStringLiteral("_ocr_XXXXXX")));
    if (!created.isValid()) {
        throw FileSystemError(
            tr(QStringLiteral("document_tools.result.output_folder_failed"), QStringLiteral("无法创建输出目录")),
            parent, errno);
    }
    // Without this the folder would be deleted when `created` goes out of scope on return. It also
    // means the failure path below has to remove the folder itself.
    created.setAutoRemove(false);
    const QString folder = created.path();
    try {
        for (auto page = pages.constBegin(); page != pages.constEnd(); ++page) {
            checkCancelled(cancelled);
            writeUtf8(QDir(folder).filePath(QStringLiteral("%1.txt").arg(page.key())), page.value());
        }
        checkCancelled(cancelled);
        return folder;
    } catch (...) {
        QDir(folder).removeRecursively();
        throw;
    }
}

}  // namespace

PDFOCRExportOperation::PDFOCRExportOperation(std::shared_ptr<PdfOcrEventReader> reader) : reader_(std::move(reader)) {}

QCoro::Task<PDFOCRExportResult> PDFOCRExportOperation::run(QString inputPath, std::function<void(double)> onProgress,
                                                           QString outputPath, bool byPage)
{
    // One operation serves one run, even after a failure or a cancel, since its reader is used up.
    // The error surfaces when the returned task is awaited.
    if (started_) {
        throw StateError(
            tr(QStringLiteral("document_tools.result.ocr_already_run"), QStringLiteral("PDF OCR 操作不能重复执行")));
    }
    started_ = true;
    // The coroutine keeps its own shares of the reader and the flag, and no member is touched from
    // here on.
    const std::shared_ptr<PdfOcrEventReader> reader = reader_;
    const CancelFlag cancelled = cancelled_;
    PDFOCRTextResult text;
    try {
        auto collecting = collectPDFOCRText(
            [reader, cancelled]() -> QCoro::Task<std::optional<doc::PDFOCREvent>> {
                if (cancelled->load()) {
                    co_return std::nullopt;
                }
                auto reading = reader->next();
                std::optional<doc::PDFOCREvent> event = co_await std::move(reading);
                // Checked again after the wait, so an event that arrived together with a cancel is
                // dropped.
                if (cancelled->load()) {
                    co_return std::nullopt;
                }
                co_return event;
            },
            std::move(onProgress));
        text = co_await std::move(collecting);
    } catch (...) {
        reader->cancel();
        throw;
    }
    // Ends the call on the normal path too; it does nothing if the reader was already cancelled.
    reader->cancel();
    // Tested before `completed`, because a cancelled read also leaves the text incomplete and
    // would otherwise be reported as failed.
    if (cancelled->load()) {
        co_return PDFOCRExportResult{PDFOCRExportResult::Kind::cancelled, {}, {}};
    }
    if (!text.completed) {
        co_return PDFOCRExportResult{PDFOCRExportResult::Kind::failed, {}, text.message};
    }
    try {
        // The worker gets copies of the paths, the text and the flag, so it shares only the atomic
        // flag with this coroutine.
        auto writing = byPage ? runOnWorker([inputPath, outputPath, pages = text.pageTexts, cancelled] {
            return writePages(inputPath, outputPath, pages, cancelled);
        })
                              : runOnWorker([outputPath, whole = text.text, cancelled] {
                                    return writeText(outputPath, whole, cancelled);
                                });
        const QString written = co_await std::move(writing);
        co_return PDFOCRExportResult{PDFOCRExportResult::Kind::saved, written, {}};
    } catch (const ExportCancelled&) {
        co_return PDFOCRExportResult{PDFOCRExportResult::Kind::cancelled, {}, {}};
    }
}

QCoro::Task<void> PDFOCRExportOperation::cancel()
{
    // The flag is set before the reader is woken, so a resumed `run` already sees it. Finishing
    // this task does not mean the export has stopped; that shows in the result of `run`.
    cancelled_->store(true);
    reader_->cancel();
    co_return;
}

}  // namespace tolvane
