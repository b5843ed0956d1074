#include "core/tool_run/tool_batch_run.h"

#include "core/i18n/translated_texts.h"

namespace tolvane {

ToolBatchEnd toolBatchEndOf(const ToolRunState<ToolBatchTally>& state)
{
    switch (state.status.phase) {
    case ToolRunPhase::failed:
        // With its tally and no failure of its own, the run failed on its files: all of them.
        if (!state.result || state.result->failure) {
            return ToolBatchEnd::failed;
        }
        break;
    case ToolRunPhase::cancelled:
        return state.result ? ToolBatchEnd::cancelled : ToolBatchEnd::none;
    case ToolRunPhase::done:
        break;
    default:
        return ToolBatchEnd::none;
    }
    if (!state.result) {
        return ToolBatchEnd::none;
    }
    const ToolBatchTally& tally = *state.result;
    if (tally.processedCount == 0) {
        return ToolBatchEnd::nothingDone;
    }
    if (tally.failedCount == 0) {
        return ToolBatchEnd::allDone;
    }
    return tally.successCount == 0 ? ToolBatchEnd::allFailed : ToolBatchEnd::someFailed;
}

ToolRunSpec<ToolBatchTally> toolBatchSpec(ToolRunSpec<ToolBatchTally> spec, std::function<QString(const ToolBatchTally& tally)> allFailed)
{
    spec.failureOf = [allFailed = std::move(allFailed)](const ToolBatchTally& tally) -> std::optional<QString> {
        if (tally.failure) {
            return tally.failure;
        }
        if (tally.processedCount == 0 || tally.successCount > 0) {
            return std::nullopt;
        }
        // A blank reason is told as the generic failure text when the run ends.
        return allFailed ? allFailed(tally) : QString();
    };
    return spec;
}

QString shortFailedItems(const QStringList& items, int shown)
{
    const QString joined = TranslatedTexts::join(items.mid(0, shown), QStringLiteral(", "));
    return items.size() > shown ? TranslatedTexts::join({joined, QStringLiteral("...")}, QString()) : joined;
}

QString failedItemText(const QString& name, const QString& reason)
{
    return TranslatedTexts::join({name, reason}, QStringLiteral(": "));
}

}  // namespace tolvane
