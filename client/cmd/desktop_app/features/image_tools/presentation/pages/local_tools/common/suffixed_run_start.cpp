/*
 * Gates a run on two checks in turn, the suffix and then the custom folder; false means the run
 * must not start. A bad suffix is reported and ends the matter before ensureCustomFolder() is
 * called, whose answer is otherwise returned unchanged.
 */
#include "features/image_tools/presentation/pages/local_tools/common/suffixed_run_start.h"

#include "features/image_tools/presentation/pages/local_tools/common/output_target.h"
#include "core/platform/file_picker/file_picker.h"

#include "core/feedback/app_feedback_notifier.h"

#include <optional>

namespace tolvane {

// Strings are taken by value so they live in the coroutine across its suspension.
QCoro::Task<bool> maySuffixedRunStart(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, QWidget* owner,
                                      QString suffix, QString location, QString folder,
                                      std::function<void(const QString& folder)> onChosen)
{
    if (const std::optional<QString> problem = outputSuffixProblem(suffix)) {
        feedback.error(*problem);
        co_return false;
    }
    QCoro::Task<bool> asking = ensureCustomFolder(std::move(picker), owner, std::move(location), std::move(folder), std::move(onChosen));
    co_return co_await std::move(asking);
}

}  // namespace tolvane
