/*
 * Gives the PDF operations their shared file access, failure wording and progress delivery. A
 * caught exception is worded in two ways: as it describes itself for the log, and in translated
 * words for the screen. Both ways rethrow the current exception to find its type.
 */
#include "features/document_tools/services/pdf/pdf_engine_support.h"

#include "core/file/file_system_error.h"
#include "core/file/utils/bounded_file_read.h"
#include "core/file/output/safe_output_file.h"
#include "core/i18n/tr.h"
#include "core/i18n/translated_texts.h"
#include "core/log/log_error.h"
#include "core/utils/app_errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace tolvane {

const TaggedLogger& pdfServiceLogger()
{
    static const TaggedLogger log(QStringLiteral("PdfService"));
    return log;
}

QByteArray readWholeFile(const QString& path)
{
    return readFileBounded(path, kPdfFileBytesLimit);
}

// The returned path is the one the writer reports, which can differ from wishedPath, so later
// steps must use it.
WrittenOutput writeOutput(const QString& wishedPath, const QByteArray& bytes)
{
    return {SafeOutputFile::writeBytes(wishedPath, bytes), bytes.size()};
}

namespace {

// The failure being handled as it tells itself, for the log.
QString ownFailureText()
{
    try {
        // A bare throw while no exception is being handled ends the program through
        // std::terminate.
        throw;
    } catch (const AppError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    } catch (...) {
        return QStringLiteral("a thrown value without a message");
    }
}

}  // namespace

std::optional<QString> currentFailureMessage()
{
    try {
        throw;
    } catch (const AppError& error) {
        if (const std::optional<ErrorShownText>& shown = error.shownText()) {
            return tr(shown->key, shown->fallback, shown->args);
        }
        return TranslatedTexts::retranslate(error.message());
    } catch (...) {
        return std::nullopt;
    }
}

QString currentFailureText()
{
    if (std::optional<QString> message = currentFailureMessage()) {
        return *message;
    }
    return tr(QStringLiteral("document_tools.result.unknown_failure"), QStringLiteral("未知错误"));
}

void logFailure(const TaggedLogger& logger, const QString& message, bool warning)
{
    const QString line = message + QStringLiteral(": ") + ownFailureText();
    // The handler inside ownFailureText has ended by now, so current_exception again refers to the
    // exception the caller is handling.
    const LogDetails details{.error = LogError(std::current_exception())};
    if (warning) {
        logger.w(line, details);
    } else {
        logger.e(line, details);
    }
}

PdfProgress postedToUi(PdfProgress progress)
{
    // Wrapping an empty function would give a non-empty one that passes a caller's test and throws
    // std::bad_function_call when run.
    if (!progress) {
        return {};
    }
    return [progress = std::move(progress)](int done, int total) {
        // Each posted call carries its own copy of the callback, so it can still run after the
        // wrapper is gone.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [progress, done, total] { progress(done, total); }, Qt::QueuedConnection);
    };
}

QString listText(const QList<int>& values)
{
    QStringList parts;
    for (const int value : values) {
        parts.append(QString::number(value));
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace tolvane
