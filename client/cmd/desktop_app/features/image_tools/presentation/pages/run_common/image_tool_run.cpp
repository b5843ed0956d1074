/*
 * Shared wording and end-of-run handling for the image tool pages. batchRunSpec wraps a page's run
 * description so that its own end handler runs first and tellBatchEnd then reports the outcome.
 * The texts come from the page as functions, and an outcome without its text is passed over in
 * silence, except a failed run, which shows its own reason.
 */
#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"

#include "features/image_tools/presentation/pages/local_tools/common/output_target.h"


namespace tolvane {

QString savedFileMessage(const SavedFileRunTexts& texts, const QString& written)
{
    if (texts.doneMessage) {
        return texts.doneMessage(written);
    }
    return t("image_tools.effects.output_file", "输出文件：{path}", {{QStringLiteral("path"), written}});
}

// True means refused and already told to the user, so the caller just stops.
bool refusesOutputSuffix(AppFeedbackNotifier& feedback, const QString& suffix)
{
    if (const std::optional<QString> problem = outputSuffixProblem(suffix)) {
        feedback.error(*problem);
        return true;
    }
    return false;
}

// The two pointers are kept, not the text, so pass string literals or others that outlive the
// returned function.
std::function<QString(const ToolBatchTally& tally)> batchCountsText(const char* key, const char* fallback)
{
    return [key, fallback](const ToolBatchTally& tally) {
        return t(key, fallback, {{QStringLiteral("success"), tally.successCount}, {QStringLiteral("failed"), tally.failedCount}});
    };
}

void tellBatchEnd(AppFeedbackNotifier& feedback, const ToolRunState<ToolBatchTally>& state, const BatchEndTexts& ends)
{
    // Gives no text when the page supplied no function or the run left no result, which keeps the
    // counts from being read out of nothing.
    const auto told = [&state](const std::function<QString(const ToolBatchTally&)>& words) -> std::optional<QString> {
        if (!words || !state.result) {
            return std::nullopt;
        }
        return words(*state.result);
    };
    const auto success = [&](const std::function<QString(const ToolBatchTally&)>& words) {
        if (const std::optional<QString> text = told(words)) {
            // The title is asked for at this point, so it can depend on the state at the end of
            // the run.
            feedback.success(*text, {.title = ends.doneTitle ? std::optional<QString>(ends.doneTitle()) : std::nullopt});
        }
    };
    // A run with some failed items still counts as a success message; one where each item failed
    // is an error, and a cancelled one a warning.
    switch (toolBatchEndOf(state)) {
    case ToolBatchEnd::none:
        return;
    case ToolBatchEnd::failed:
        feedback.error(state.status.failure);
        return;
    case ToolBatchEnd::nothingDone:
        success(ends.nothingDone);
        return;
    case ToolBatchEnd::allDone:
        success(ends.allDone);
        return;
    case ToolBatchEnd::someFailed:
        success(ends.someFailed);
        return;
    case ToolBatchEnd::allFailed:
        if (const std::optional<QString> text = told(ends.allFailed)) {
            feedback.error(*text);
        }
        return;
    case ToolBatchEnd::cancelled:
        if (const std::optional<QString> text = told(ends.cancelled)) {
            feedback.warning(*text);
        }
        return;
    }
}

ToolRunSpec<ToolBatchTally> batchRunSpec(AppFeedbackNotifier& feedback, BatchEndTexts ends, ToolRunSpec<ToolBatchTally> spec)
{
    // ends.allFailed is read here, before ends is moved into the handler below. The handler in
    // turn takes over the page's onEnd before replacing it. The notifier is held by reference and
    // must outlive the description.
    spec = toolBatchSpec(std::move(spec), ends.allFailed);
    spec.onEnd = [&feedback, ends = std::move(ends), layOut = std::move(spec.onEnd)](const ToolRunState<ToolBatchTally>& state) {
        if (layOut) {
            layOut(state);
        }
        tellBatchEnd(feedback, state, ends);
    };
    return spec;
}

}  // namespace tolvane
