#pragma once

// What the image tools' runs share on their ToolRun: the output folder dialog as the run's
// output choice when the page has no folder yet, and a run's end told as feedback (the app's
// snack bar), which is how these tools report; for a tool that writes one file, its whole spec.
//
//   ToolRunJob<Reply> job{.work = ...};
//   askFolderWhenMissing(job, picker_, this, folder.isEmpty(), [this](const QString& f) { setFolder(f); });
//   spec.onEnd = endAsFeedback<Reply>(feedback_, [](AppFeedbackNotifier& feedback, const Reply& reply) { ... });
//   run_ = new ToolRun<ImageEffectResult>(savedFileRunSpec<ImageEffectResult>(texts, feedback_, prepare), this);
//   run_ = new ToolRun<ToolBatchTally>(batchRunSpec(feedback_, {.allDone = ..., .cancelled = ...}, {.texts = ..., .prepare = ...}), this);

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"
#include "core/platform/file_picker/file_picker.h"
#include "core/tool_run/tool_batch_run.h"
#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

// When `missing`, the run first asks for the output folder: its answer goes to `onChosen` (while
// the page is there) and to the work as `chosen()`; no answer cancels the run.
template <class Result>
void askFolderWhenMissing(ToolRunJob<Result>& job, std::shared_ptr<FilePicker> picker, QWidget* page, bool missing,
                          std::function<void(const QString& folder)> onChosen)
{
    if (!missing) {
        return;
    }
    job.chooseOutput = [picker = std::move(picker), page = QPointer<QWidget>(page)] { return askFolder(picker, page); };
    job.onChosen = std::move(onChosen);
}

// Whether a start must stop on the suffix typed for the output names (it would lead the output
// out of its folder): the reason is then told as an error.
bool refusesOutputSuffix(AppFeedbackNotifier& feedback, const QString& suffix);

// A run's end as feedback: a failure as an error with its text, a success as `done` tells it.
template <class Result>
std::function<void(const ToolRunState<Result>&)> endAsFeedback(AppFeedbackNotifier& feedback,
                                                               std::function<void(AppFeedbackNotifier&, const Result&)> done)
{
    return [&feedback, done = std::move(done)](const ToolRunState<Result>& state) {
        if (state.status.phase == ToolRunPhase::failed) {
            feedback.error(state.status.failure);
        } else if (state.status.phase == ToolRunPhase::done && state.result) {
            done(feedback, *state.result);
        }
    };
}

// The run texts of a one-image editor (crop, rotate, resize): its start button, busy "处理中...".
inline ToolRunTexts editorRunTexts(QString start, QString glyph)
{
    return {.start = std::move(start),
            .busy = t("image_tools.layout.processing", "处理中..."),
            .glyph = std::move(glyph)};
}

// A written file as the image tools' services answer it.
struct SavedFile {
    bool success = false;
    std::optional<QString> outputPath;
    std::optional<QString> error;
};

struct SavedFileRunTexts {
    QString start;  // the run bar's
    QString busy;
    QString glyph;
    // Looked up when the run ends.
    QString doneTitleKey;
    QString doneTitleFallback;
    QString failedKey;  // its text takes {error}
    QString failedFallback;
    // The success message for the file written; none: "输出文件：{path}".
    std::function<QString(const QString& written)> doneMessage;
};

QString savedFileMessage(const SavedFileRunTexts& texts, const QString& written);

// The ToolRunSpec of a run that writes one file and answers with `success`, `outputPath` and
// `error` (SavedFile, or a service's answer of that shape): a failure is told with the failed
// text, a success with the written file (or the title alone when none is named) under the done
// title.
template <class Result>
ToolRunSpec<Result> savedFileRunSpec(SavedFileRunTexts texts, AppFeedbackNotifier& feedback,
                                     std::function<std::optional<ToolRunJob<Result>>()> prepare)
{
    const auto failedText = [texts](const QString& error) {
        return tolvane::tr(texts.failedKey, texts.failedFallback, {{QStringLiteral("error"), error}});
    };
    return {.texts = {.start = texts.start, .busy = texts.busy, .glyph = texts.glyph},
            .prepare = std::move(prepare),
            .failureOf = [failedText](const Result& result) -> std::optional<QString> {
                if (result.success) {
                    return std::nullopt;
                }
                return failedText(result.error.value_or(QString()));
            },
            .thrownText = failedText,
            .onEnd = endAsFeedback<Result>(feedback, [texts](AppFeedbackNotifier& told, const Result& result) {
                const QString title = tolvane::tr(texts.doneTitleKey, texts.doneTitleFallback);
                told.success(result.outputPath ? savedFileMessage(texts, *result.outputPath) : title, {.title = title});
            })};
}

// The words of each end of a run over a list of files (ToolBatchEnd), given its tally; an end
// without words is not told.
struct BatchEndTexts {
    std::function<QString(const ToolBatchTally& tally)> allDone;     // a success
    std::function<QString(const ToolBatchTally& tally)> someFailed;  // a success, the failed ones listed on the page
    std::function<QString(const ToolBatchTally& tally)> allFailed;   // an error
    std::function<QString(const ToolBatchTally& tally)> cancelled;   // a warning
    std::function<QString(const ToolBatchTally& tally)> nothingDone;  // a success
    std::function<QString()> doneTitle;  // over a success, looked up as it is told; none: no title
};

// Words of an end with the tally's {success} and {failed} counts.
std::function<QString(const ToolBatchTally& tally)> batchCountsText(const char* key, const char* fallback);

// A batch run's end as feedback: the run's own failure as an error, else as `ends` words it.
void tellBatchEnd(AppFeedbackNotifier& feedback, const ToolRunState<ToolBatchTally>& state, const BatchEndTexts& ends);

// `spec` as a batch run's (toolBatchSpec): it fails with its tally's failure or, when every file
// failed, with the all-failed words, and each end, once the `onEnd` given in `spec` has laid the
// page out, is told as `ends` words it.
ToolRunSpec<ToolBatchTally> batchRunSpec(AppFeedbackNotifier& feedback, BatchEndTexts ends, ToolRunSpec<ToolBatchTally> spec);

}  // namespace tolvane
