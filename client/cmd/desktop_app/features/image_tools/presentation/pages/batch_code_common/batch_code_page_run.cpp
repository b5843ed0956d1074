#include "features/image_tools/presentation/pages/batch_code_common/batch_code_page_run.h"

namespace tolvane {

namespace {

bool isGoing(const std::shared_ptr<BatchCodeRun>& run)
{
    return run && !run->finished;
}

}  // namespace

QCoro::Task<void> runBatchCodePage(QStringList lines, BatchCodePageRun steps)
{
    const QPointer<QWidget> page(steps.page);
    std::shared_ptr<BatchCodeRun>* const shownRun = steps.shownRun;
    if (lines.isEmpty() || isGoing(*shownRun)) {
        co_return;
    }
    if (steps.outputDir().isEmpty()) {
        QCoro::Task<void> choosing = steps.selectOutputDir();
        co_await std::move(choosing);
        if (!page || steps.outputDir().isEmpty() || isGoing(*shownRun)) {
            co_return;
        }
    }
    auto run = std::make_shared<BatchCodeRun>();
    run->totalCount = int(lines.size());
    *shownRun = run;
    const QString folder = steps.outputDir();
    const QString format = steps.outputFormat();
    const BatchCodeWriter writeOne = steps.writer(lines);
    steps.refresh();

    const std::function<void()> refresh = steps.refresh;
    QCoro::Task<bool> writing = writeBatchCodeFiles(run, lines, {folder, format, steps.stem}, *steps.logger, steps.failureLog, writeOne,
                                                    [page, shownRun, run, refresh] {
                                                        if (page && *shownRun == run) {
                                                            refresh();
                                                        }
                                                    });
    const bool written = co_await std::move(writing);
    if (!written) {
        if (page) {
            steps.refresh();
            reportBatchCodeFolderFailure(*steps.feedback, folder);
        }
        co_return;
    }
    if (!page || *shownRun != run) {
        co_return;
    }
    steps.refresh();
    reportBatchCodeOutcome(*steps.feedback, *run, steps.completeKey, steps.completeFallback);
}

}  // namespace tolvane
