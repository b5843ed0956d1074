#include "features/image_tools/presentation/pages/batch_code_common/batch_code_page_run.h"

#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"

namespace tolvane {

namespace {

QCoro::Task<BatchCodeEnd> writeLines(QStringList lines, BatchCodeJobSteps steps, QString folder, ToolRunContext run)
{
    const QPointer<QWidget> page(steps.page);
    auto counts = std::make_shared<BatchCodeRun>();
    counts->totalCount = int(lines.size());
    if (page && steps.onStarted) {
        steps.onStarted(counts);
    }
    const std::function<void()> refresh = steps.refresh;
    QCoro::Task<bool> writing = writeBatchCodeFiles(
        counts, lines, {folder, steps.format, steps.stem}, *steps.logger, steps.failureLog, steps.writer,
        [page, refresh] {
            if (page) {
                refresh();
            }
        },
        // A page that has closed asks for no stop: every line is still written.
        [page, run] { return page && run.isCancelRequested(); });
    const bool written = co_await std::move(writing);
    co_return BatchCodeEnd{.counts = counts, .folderMade = written, .folder = folder};
}

}  // namespace

ToolRunSpec<BatchCodeEnd> batchCodeRunSpec(AppFeedbackNotifier& feedback, BatchCodeRunTexts texts,
                                           std::function<std::optional<ToolRunJob<BatchCodeEnd>>()> prepare,
                                           std::function<void()> refresh)
{
    return {.texts = {.start = texts.start, .busy = texts.busy, .glyph = QStringLiteral("play_arrow"), .cancel = texts.cancel},
            .cancel = ToolRunCancel::cooperative,
            .prepare = std::move(prepare),
            .failureOf = [](const BatchCodeEnd& end) -> std::optional<QString> {
                if (end.folderMade) {
                    return std::nullopt;
                }
                return tolvane::tr(QStringLiteral("image_tools.batch_qrcode.create_dir_failed"), QStringLiteral("无法创建输出目录: {dir}"),
                                   {{QStringLiteral("dir"), end.folder}});
            },
            .onEnd = [&feedback, texts, refresh = std::move(refresh)](const ToolRunState<BatchCodeEnd>& state) {
                refresh();
                const ToolRunPhase phase = state.status.phase;
                if (phase == ToolRunPhase::failed) {
                    feedback.error(state.status.failure);
                } else if (state.result && state.result->counts) {
                    reportBatchCodeOutcome(feedback, *state.result->counts, phase == ToolRunPhase::cancelled, texts.completeKey,
                                           texts.completeFallback);
                }
            }};
}

ToolRunJob<BatchCodeEnd> batchCodeJob(QStringList lines, BatchCodeJobSteps steps)
{
    ToolRunJob<BatchCodeEnd> job;
    askFolderWhenMissing(job, steps.picker, steps.page, steps.folder.isEmpty(), steps.onChosen);
    job.work = [lines, steps](ToolRunContext run) {
        const QString folder = run.chosen().isEmpty() ? steps.folder : run.chosen();
        return writeLines(lines, steps, folder, std::move(run));
    };
    return job;
}

}  // namespace tolvane
