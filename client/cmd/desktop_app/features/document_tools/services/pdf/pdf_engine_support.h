#pragma once

// What the engine's operations share: the logger, reading a whole file, writing one output
// through the no-overwrite writer, the text of a caught failure and progress sent to the UI thread.

#include "core/log/tagged_logger.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <coroutine>
#include <exception>
#include <functional>

namespace tolvane {

// (done, total), called between steps.
using PdfProgress = std::function<void(int, int)>;

const TaggedLogger& pdfServiceLogger();

// Throws FileSystemError when the file cannot be read.
QByteArray readWholeFile(const QString& path);

struct WrittenOutput {
    QString path;
    qint64 bytes = 0;
};
// Never replaces a file: the wished name or the first free "_n" sibling.
WrittenOutput writeOutput(const QString& wishedPath, const QByteArray& bytes);

// The message of the exception being handled.
QString currentFailureText();
// Logs `message` with the failure being handled, at error level (warning when `warning`).
void logFailure(const TaggedLogger& logger, const QString& message, bool warning = false);

// A callback that runs `progress` on the UI thread, in the order of the calls; empty stays empty.
PdfProgress postedToUi(PdfProgress progress);
// Awaited after a worker has ended: resumes once every progress call it posted has been delivered
// (they wait in the same queue ahead of it), so no progress arrives after the result.
struct PostedProgressDrained {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const;
    void await_resume() const noexcept {}
};

// "[1, 2, 3]", as the log lines show lists.
QString listText(const QList<int>& values);

}  // namespace tolvane
