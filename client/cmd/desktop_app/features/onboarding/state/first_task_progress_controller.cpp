/*
 * Holds the first-task progress as an AsyncValue and writes each finished step through to the
 * preferences. The four marks differ only in the member function and log text they hand to update,
 * which stores the step and publishes the progress that comes back.
 */
#include "features/onboarding/state/first_task_progress_controller.h"

#include "core/log/log.h"

namespace tolvane {

FirstTaskProgressController::FirstTaskProgressController(std::shared_ptr<FirstTaskPreferences> preferences)
    : preferences_(std::move(preferences))
{
    // Loading is synchronous, so the state is settled when the constructor returns. A throwing
    // load becomes an error state and doesn't stop the controller from being created.
    try {
        setState(AsyncValue<FirstTaskProgress>::data(preferences_->load()));
    } catch (...) {
        setState(state().toError(std::current_exception()));
    }
}

// The body never suspends and QCoro tasks start at once, so the mark is stored even if the caller
// drops the task.
QCoro::Task<void> FirstTaskProgressController::markImportSubmitted()
{
    update(&FirstTaskPreferences::markImportSubmitted, QStringLiteral("保存首次资料提交进度失败"));
    co_return;
}

QCoro::Task<void> FirstTaskProgressController::markSearchSucceeded()
{
    update(&FirstTaskPreferences::markSearchSucceeded, QStringLiteral("保存首次搜索进度失败"));
    co_return;
}

QCoro::Task<void> FirstTaskProgressController::markAiAnswerSucceeded()
{
    update(&FirstTaskPreferences::markAiAnswerSucceeded, QStringLiteral("保存首次 AI 回答进度失败"));
    co_return;
}

QCoro::Task<void> FirstTaskProgressController::markResultSaved()
{
    update(&FirstTaskPreferences::markResultSaved, QStringLiteral("保存首次结果文件进度失败"));
    co_return;
}

FirstTaskProgress FirstTaskProgressController::progressOrEmpty() const
{
    return state().hasValue() ? state().value() : FirstTaskProgress{};
}

void FirstTaskProgressController::update(FirstTaskProgress (FirstTaskPreferences::*mark)(),
                                         const QString& failureMessage)
{
    try {
        // The mark runs before setState is entered, so if it throws, the old state stays.
        setState(AsyncValue<FirstTaskProgress>::data(((*preferences_).*mark)()));
    } catch (...) {
        Log::w(failureMessage, {LogError(std::current_exception()), std::nullopt});
    }
}

}  // namespace tolvane
