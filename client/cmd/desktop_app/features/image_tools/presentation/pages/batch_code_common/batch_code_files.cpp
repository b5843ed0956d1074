/*
 * Writes one file per input line into a folder, strictly one after another, and words the outcome
 * for the user. The folder comes first, then the names for the whole list, then the loop, which
 * awaits each write before it starts the next. The counters on the shared run are therefore
 * updated in line order, and the final message draws on them.
 */
#include "features/image_tools/presentation/pages/batch_code_common/batch_code_files.h"

#include "features/image_tools/services/code/batch_code_output_naming.h"

#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/lite_output_file_target.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"

#include <QDir>

namespace tolvane {

// True means the folder was there, not that files were written: a cancelled run and one whose
// lines all failed return it too. The logger is a reference held across suspensions, so it must
// outlive the task.
QCoro::Task<bool> writeBatchCodeFiles(std::shared_ptr<BatchCodeRun> run, QStringList lines, BatchCodeFiles files,
                                      const TaggedLogger& logger, QString failureLog, BatchCodeWriter writeOne,
                                      std::function<void()> onProgress, std::function<bool()> cancelled)
{
    const QString folder = files.folder;
    // mkpath also succeeds when the folder already exists.
    QCoro::Task<bool> creating = runOnWorker([folder] { return QDir().mkpath(folder); });
    const bool created = co_await std::move(creating);
    if (!created) {
        logger.w(QStringLiteral("无法创建输出目录: ") + folder);
        co_return false;
    }

    // Named in one go so that equal lines can be told apart; names.at(i) relies on one name per
    // line, in the same order.
    const QStringList names = BatchCodeOutputNaming::uniqueFileNames(lines, files.format, files.stem);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (cancelled()) {
            break;
        }
        const QString path =
            QDir(folder).filePath(LiteOutputFileTarget::normalizeFileName(files.format, files.stem, names.at(i)));
        // Covers the call to the writer as well as the await, so a writer that throws before
        // giving a task still counts as one failed line.
        try {
            QCoro::Task<QString> writing = writeOne(i, path);
            const QString written = co_await std::move(writing);
            ++run->successCount;
            run->generatedFiles.append(written);
        } catch (...) {
            ++run->failedCount;
            run->failedItems.append(batchCodeFailedItemText(lines.at(i)));
            logger.w(failureLog + batchCodeFailedItemText(lines.at(i)));
        }
        // Counts lines handled, failed ones included: after the third line (i = 2) it is 3. Set
        // before the callback so that a redraw sees the new value.
        run->currentIndex = int(i + 1);
        onProgress();
    }
    co_return true;
}

void reportBatchCodeFolderFailure(AppFeedbackNotifier& feedback, const QString& folder)
{
    feedback.error(tolvane::tr(QStringLiteral("image_tools.batch_qrcode.create_dir_failed"), QStringLiteral("无法创建输出目录: {dir}"),
                               {{QStringLiteral("dir"), folder}}));
}

// Both messages count the files in the list: a cancel after three lines, one of them failed,
// reports 2 and leaves the failure unmentioned.
void reportBatchCodeOutcome(AppFeedbackNotifier& feedback, const BatchCodeRun& run, bool cancelled, const QString& completeKey,
                            const QString& completeFallback)
{
    if (cancelled) {
        feedback.warning(tolvane::tr(QStringLiteral("image_tools.batch_qrcode.cancelled"), QStringLiteral("已取消批量生成，已生成 {count} 个文件"),
                                     {{QStringLiteral("count"), QString::number(run.generatedFiles.size())}}));
        return;
    }
    feedback.success(tolvane::tr(completeKey, completeFallback,
                                 {{QStringLiteral("success"), QString::number(run.generatedFiles.size())},
                                  {QStringLiteral("failed"), QString::number(run.failedCount)}}),
                     {.title = t("image_tools.batch_qrcode.complete_title", "批量生成完成")});
}

}  // namespace tolvane
