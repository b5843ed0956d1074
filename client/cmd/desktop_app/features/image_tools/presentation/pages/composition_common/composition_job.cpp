#include "features/image_tools/presentation/pages/composition_common/composition_job.h"

#include "features/image_tools/presentation/pages/composition_common/highlight_frame.h"
#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"

#include "core/async/run_on_worker.h"
#include "core/i18n/tr.h"

#include <exception>

namespace tolvane {

namespace {

QCoro::Task<CompositionWrite> writeWorded(std::function<QString(const QString& folder)> write, QString folder)
{
    CompositionWrite outcome;
    try {
        QCoro::Task<QString> writing = runOnWorker([write = std::move(write), folder] { return write(folder); });
        outcome.written = co_await std::move(writing);
    } catch (...) {
        outcome.failure = toolFailureText(std::current_exception());
    }
    co_return outcome;
}

}  // namespace

ToolRunSpec<CompositionWrite> compositionRunSpec(CompositionRunTexts texts, AppFeedbackNotifier& feedback,
                                                 std::function<std::optional<ToolRunJob<CompositionWrite>>()> prepare)
{
    const auto failedText = [texts](const QString& error) {
        return tolvane::tr(texts.failedKey, texts.failedFallback, {{QStringLiteral("error"), error}});
    };
    return {.texts = {.start = texts.start, .busy = texts.busy, .glyph = texts.glyph},
            .prepare = std::move(prepare),
            .failureOf = [failedText](const CompositionWrite& write) -> std::optional<QString> {
                if (write.failure.isEmpty()) {
                    return std::nullopt;
                }
                return failedText(write.failure);
            },
            .thrownText = failedText,
            .onEnd = endAsFeedback<CompositionWrite>(feedback, [texts](AppFeedbackNotifier& told, const CompositionWrite& write) {
                const QString& file = write.written;
                told.success(texts.doneMessage ? texts.doneMessage(file)
                                               : tolvane::tr(QStringLiteral("image_tools.common.saved_to_file"),
                                                             QStringLiteral("已保存到 {file}"), {{QStringLiteral("file"), file}}),
                             {.title = tolvane::tr(texts.doneTitleKey, texts.doneTitleFallback)});
            })};
}

ToolRunJob<CompositionWrite> compositionJob(std::shared_ptr<FilePicker> picker, QWidget* page, QString folder,
                                            std::function<void(const QString& chosen)> onChosen, CompositionWriteFn write)
{
    ToolRunJob<CompositionWrite> job;
    askFolderWhenMissing(job, std::move(picker), page, folder.isEmpty(), std::move(onChosen));
    job.work = [folder, write = std::move(write)](ToolRunContext run) {
        return write(run.chosen().isEmpty() ? folder : run.chosen());
    };
    return job;
}

CompositionWriteFn writeOnWorker(std::function<QString(const QString& folder)> write)
{
    return [write = std::move(write)](QString folder) { return writeWorded(write, std::move(folder)); };
}

}  // namespace tolvane
