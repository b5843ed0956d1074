/*
 * Splits a save into a job and the run that carries it. The job asks for a path and then writes
 * the text to it on a worker; the run takes a fresh job from `prepare` at each start and reports
 * how it ended.
 */
#include "features/document_tools/text/pages/common/text_tool_save_run.h"

#include "features/document_tools/text/pages/common/text_tool_io.h"
#include "features/document_tools/text/pages/common/text_tool_save_texts.h"

#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/safe_output_file.h"

namespace tolvane {

ToolRunJob<QString> textToolSaveJob(std::shared_ptr<TextToolIo> io, QPointer<QWidget> page, QString title,
                                    QString suggestedName, QStringList extensions, QString text)
{
    // The text is captured when the job is made, so edits made while the dialog is open do not
    // reach the file. `page` stays a QPointer because it may be gone by the time the dialog is
    // asked for.
    return {.chooseOutput = [io = std::move(io), page, title = std::move(title), suggestedName = std::move(suggestedName),
                             extensions = std::move(extensions)] { return io->pickSavePath(title, suggestedName, extensions, page); },
            .work = [text = std::move(text)](ToolRunContext run) {
                return runOnWorker([target = run.chosen(), text] { return SafeOutputFile::writeString(target, text); });
            }};
}

ToolRun<QString>* newTextToolSaveRun(QObject* page, AppFeedbackNotifier& feedback,
                                     std::function<std::optional<ToolRunJob<QString>>()> prepare)
{
    // `feedback` is captured by reference and must outlive the run. Phases other than done and
    // failed end without a message.
    return new ToolRun<QString>({.prepare = std::move(prepare),
                                 .thrownText = textToolSaveFailedText,
                                 .onEnd =
                                     [&feedback](const ToolRunState<QString>& state) {
                                         if (state.status.phase == ToolRunPhase::done) {
                                             feedback.success(textToolSavedText(*state.result));
                                         } else if (state.status.phase == ToolRunPhase::failed) {
                                             feedback.error(state.status.failure);
                                         }
                                     }},
                                page);
}

}  // namespace tolvane
