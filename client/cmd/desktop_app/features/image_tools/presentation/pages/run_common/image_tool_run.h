#pragma once

// What the image tools' runs share on their ToolRun: the output folder dialog as the run's
// output choice when the page has no folder yet, and a run's end told as feedback (the app's
// snack bar), which is how these tools report.
//
//   ToolRunJob<Reply> job{.work = ...};
//   askFolderWhenMissing(job, picker_, this, folder.isEmpty(), [this](const QString& f) { setFolder(f); });
//   spec.onEnd = endAsFeedback<Reply>(feedback_, [](AppFeedbackNotifier& feedback, const Reply& reply) { ... });

#include "core/feedback/app_feedback_notifier.h"
#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class FilePicker;

// The folder dialog over `page` (while it is there); none when cancelled.
QCoro::Task<std::optional<QString>> askOutputFolder(std::shared_ptr<FilePicker> picker, QPointer<QWidget> page);

// When `missing`, the run first asks for the output folder: its answer goes to `onChosen` (while
// the page is there) and to the work as `chosen()`; no answer cancels the run.
template <class Result>
void askFolderWhenMissing(ToolRunJob<Result>& job, std::shared_ptr<FilePicker> picker, QWidget* page, bool missing,
                          std::function<void(const QString& folder)> onChosen)
{
    if (!missing) {
        return;
    }
    job.chooseOutput = [picker = std::move(picker), page = QPointer<QWidget>(page)] { return askOutputFolder(picker, page); };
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

}  // namespace tolvane
