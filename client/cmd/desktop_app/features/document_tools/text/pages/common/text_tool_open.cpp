/*
 * Runs the whole open sequence as one coroutine: dialog, worker read, then the page's callback or
 * an error message. The page can be destroyed during either wait, so its QPointer is tested after
 * each one before anything belonging to it is used.
 */
#include "features/document_tools/text/pages/common/text_tool_open.h"

#include "features/document_tools/text/pages/common/text_tool_chrome.h"
#include "features/document_tools/text/pages/common/text_tool_io.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"

#include <exception>
#include <optional>

namespace tolvane {

// `feedback` is held by reference across both waits, so it has to outlive them; the other
// parameters are copied into the coroutine.
QCoro::Task<void> openTextToolFile(std::shared_ptr<TextToolIo> io, QPointer<QWidget> page, AppFeedbackNotifier& feedback,
                                   QString title, QStringList extensions, TextToolOpenLog log,
                                   std::function<void(const QString& path, const QString& text)> onRead)
{
    // Named locals: GCC 12 may destroy a temporary of a co_await expression twice.
    QCoro::Task<std::optional<QString>> picking = io->pickOpenFile(title, extensions, page.data());
    const std::optional<QString> path = co_await std::move(picking);
    if (!page || !path) {
        co_return;
    }
    try {
        QCoro::Task<QString> reading = readTextToolFile(*path);
        const QString text = co_await std::move(reading);
        if (page) {
            // This call sits inside the try, so an exception thrown by `onRead` is logged and
            // reported as a failed open too.
            onRead(*path, text);
        }
    } catch (const std::exception& error) {
        // Logged even when the page is gone; only the message to the user depends on the page.
        TaggedLogger(QString::fromLatin1(log.tag)).w(QString::fromUtf8(log.line) + QString::fromUtf8(error.what()));
        if (page) {
            feedback.error(tolvane::tr(QStringLiteral("document_tools.open_file_failed"), QStringLiteral("Open file failed: {error}"),
                                       {{QStringLiteral("error"), textToolReadFailure(error)}}));
        }
    }
}

}  // namespace tolvane
