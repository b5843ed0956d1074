#include "features/image_tools/presentation/pages/batch_code_common/batch_code_page_run.h"

#include "features/image_tools/presentation/pages/batch_code_common/batch_code_progress.h"
#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"
#include "features/image_tools/services/code/batch_code_output_naming.h"

#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/output_name.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/tool_run/run_phase_redraw.h"
#include "core/log/tagged_logger.h"

#include <QDir>

namespace tolvane {

namespace {

// The output folder made on a worker; the reason told when it cannot be.
QCoro::Task<std::optional<QString>> makeFolder(QString folder, const TaggedLogger* logger)
{
    QCoro::Task<bool> creating = runOnWorker([folder] { return QDir().mkpath(folder); });
    const bool created = co_await std::move(creating);
    if (created) {
        co_return std::nullopt;
    }
    logger->w(QStringLiteral("无法创建输出目录: ") + folder);
    co_return t("image_tools.batch_qrcode.create_dir_failed", "无法创建输出目录: {dir}", {{QStringLiteral("dir"), folder}});
}

}  // namespace

ToolRun<ToolBatchTally>* batchCodeRun(QWidget* page, AppFeedbackNotifier& feedback, BatchCodeRunTexts texts,
                                      std::function<std::optional<ToolRunJob<ToolBatchTally>>()> prepare,
                                      std::function<void()> refresh)
{
    const auto complete = [texts](const ToolBatchTally& counts) {
        return tolvane::tr(texts.completeKey, texts.completeFallback,
                           {{QStringLiteral("success"), QString::number(counts.outputs.size())},
                            {QStringLiteral("failed"), QString::number(counts.failedCount)}});
    };
    auto* run = new ToolRun<ToolBatchTally>(batchRunSpec(
        feedback,
        {.allDone = complete,
         .someFailed = complete,
         // No line was written: the same counts, told as an error.
         .allFailed = complete,
         .cancelled = [](const ToolBatchTally& counts) {
             return t("image_tools.batch_qrcode.cancelled", "已取消批量生成，已生成 {count} 个文件",
                      {{QStringLiteral("count"), QString::number(counts.outputs.size())}});
         },
         .doneTitle = [] { return t("image_tools.batch_qrcode.complete_title", "批量生成完成"); }},
        {.texts = {.start = texts.start, .busy = texts.busy, .glyph = QStringLiteral("play_arrow"), .cancel = texts.cancel},
         .cancel = ToolRunCancel::cooperative,
         .prepare = std::move(prepare),
         .onEnd = [refresh](const ToolRunState<ToolBatchTally>&) { refresh(); }}), page);
    // The page's start and progress box follow the phase: the run lays out its start (with its
    // counts) and its ends itself, this the dialog and a cancel.
    redrawOnRunPhase(*run, page, [refresh, run] {
        const ToolRunPhase phase = run->status().phase;
        if (phase == ToolRunPhase::choosingOutput || phase == ToolRunPhase::cancelling) {
            refresh();
        }
    });
    return run;
}

ToolRunJob<ToolBatchTally> batchCodeJob(QStringList lines, BatchCodeJobSteps steps)
{
    // Only the stems are fixed at the start: each line's extension is that of the format it is
    // written in, and distinct stems keep the names apart whatever the extensions.
    const QStringList stems = BatchCodeOutputNaming::uniqueStems(lines, steps.stem);
    const auto folderOf = [folder = steps.folder](const ToolRunContext& run) { return run.chosen().isEmpty() ? folder : run.chosen(); };
    ToolRunJob<ToolBatchTally> job = toolBatchJob<qsizetype, QString>(
        {.count = [lines] { return int(lines.size()); },
         .fileAt = [lines](int index) -> std::optional<qsizetype> { return index < lines.size() ? std::optional<qsizetype>(index) : std::nullopt; },
         .setUp = [folderOf, logger = steps.logger](ToolRunContext run) { return makeFolder(folderOf(run), logger); },
         .work = [stems, folderOf, fallbackStem = steps.stem, writer = steps.writer](qsizetype index, ToolRunContext run) {
             const QString folder = folderOf(run);
             return writer(index, [folder, fallbackStem, stem = stems.at(index)](const QString& format) {
                 return QDir(folder).filePath(
                     LiteOutputFileTarget::normalizeFileName(format, fallbackStem, BatchCodeOutputNaming::fileName(stem, format)));
             });
         },
         .outputOf = [](const QString& written) { return std::optional<QString>(written); },
         .failedItem = [lines, logger = steps.logger, failureLog = steps.failureLog](qsizetype index, const QString&) {
             const QString item = batchCodeFailedItemText(lines.at(index));
             logger->w(failureLog + item);
             return item;
         },
         .onStarted = steps.onCounts,
         .onFileEnded = [onCounts = steps.onCounts](const ToolBatchFileEnd<qsizetype, QString>& end) {
             if (onCounts) {
                 onCounts(end.tally);
             }
         },
         // Nobody is left to cancel a run whose page has closed: it writes every line.
         .goesOnWithoutPage = true});
    askFolderWhenMissing(job, steps.picker, steps.page, steps.folder.isEmpty(), steps.onChosen);
    return job;
}

}  // namespace tolvane
