#pragma once

// What the engine's operations share: the logger, reading a whole file, writing one output
// through the no-overwrite writer, the text of a caught failure and progress sent to the UI thread.

#include "core/async/event_loop_turn.h"
#include "core/log/tagged_logger.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace tolvane {

// (done, total), called between steps.
using PdfProgress = std::function<void(int, int)>;

const TaggedLogger& pdfServiceLogger();

// The largest PDF the tools read: qpdf holds the whole file in memory, and a merge holds all of them.
constexpr qint64 kPdfFileBytesLimit = qint64(512) << 20;

// Throws FileSystemError when the file cannot be read or holds more than kPdfFileBytesLimit.
QByteArray readWholeFile(const QString& path);

struct WrittenOutput {
    QString path;
    qint64 bytes = 0;
};
// Never replaces a file: the wished name or the first free "_n" sibling.
WrittenOutput writeOutput(const QString& wishedPath, const QByteArray& bytes);

// What a screen may say of the exception being handled, in the language in force: the shown text
// of an AppError, or its message when tr() worded it. Nothing for any other failure: the words of
// qpdf, the file system or the standard library are English whatever the language, and go to the
// log only (logFailure). Called only inside a catch block.
std::optional<QString> currentFailureMessage();
// The same, with "未知错误" for a failure that has no words of the app.
QString currentFailureText();
// Logs `message` with the failure being handled in its own words, at error level (warning when
// `warning`).
void logFailure(const TaggedLogger& logger, const QString& message, bool warning = false);

// A callback that runs `progress` on the UI thread, in the order of the calls; empty stays empty.
PdfProgress postedToUi(PdfProgress progress);
// Awaited once the work has ended: the UI thread resumes behind every report the work posted, so
// the caller sees all its progress before the result (the work may end before the caller waits).
inline EventLoopTurn afterPostedProgress()
{
    return nextEventLoopTurn();
}

// "[1, 2, 3]", as the log lines show lists.
QString listText(const QList<int>& values);

}  // namespace tolvane
