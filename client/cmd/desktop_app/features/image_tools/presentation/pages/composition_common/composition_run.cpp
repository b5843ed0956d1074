/*
 * Guards the start of a run and then carries out its single file write. The page calls the first
 * coroutine, marks itself busy if it gives true, and then awaits the second, whose onEnd is the
 * place to clear that mark. Both can outlast the page while they wait, so each holds it in a
 * QPointer and checks it before touching callbacks or feedback again.
 */
#include "features/image_tools/presentation/pages/composition_common/composition_run.h"

#include "features/image_tools/presentation/pages/composition_common/highlight_frame.h"

#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <optional>

namespace tolvane {

QCoro::Task<bool> mayStartCompositionRun(CompositionRunStart start)
{
    const QPointer<QWidget> page(start.page);
    if (start.isBusy()) {
        co_return false;
    }
    if (!start.enoughImages) {
        start.feedback->warning(start.tooFewWarning);
        co_return false;
    }
    if (start.outputDir().isEmpty()) {
        QCoro::Task<void> choosing = start.selectOutputDir();
        co_await std::move(choosing);
        // The wait for the dialog lets other events run, so what was checked above may no longer
        // hold. The page is tested first, because the callbacks after it may capture the page.
        if (!page || start.outputDir().isEmpty() || start.isBusy()) {
            co_return false;
        }
    }
    co_return true;
}

QCoro::Task<void> writeCompositionFile(QWidget* page, AppFeedbackNotifier& feedback, std::function<QString()> write,
                                       std::function<void()> onEnd, CompositionFileTexts texts)
{
    const QPointer<QWidget> shown(page);
    // Judged by whether it holds a value, not by its text: a write that returns an empty name
    // still counts as a success.
    std::optional<QString> written;
    std::exception_ptr failure;
    try {
        QCoro::Task<QString> writing = runOnWorker(std::move(write));
        written = co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!shown) {
        co_return;  // the page closed: the file is written, nobody is told
    }
    // Runs on success and failure alike, before either message, so the page has left its busy
    // state when the user is told.
    onEnd();
    if (written) {
        feedback.success(tolvane::tr(QStringLiteral("image_tools.common.saved_to_file"), QStringLiteral("已保存到 {file}"),
                                     {{QStringLiteral("file"), *written}}),
                         {.title = tolvane::tr(texts.doneKey, texts.doneFallback)});
    } else {
        // Reached only when the await threw, so failure is set here.
        feedback.error(tolvane::tr(texts.failedKey, texts.failedFallback, {{QStringLiteral("error"), toolFailureText(failure)}}));
    }
}

}  // namespace tolvane
