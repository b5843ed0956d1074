/*
 * Maps the two states of an error to three translated lines, each with a Chinese fallback text.
 * The data state picks the first line; the retry state picks both the second and the third. The
 * text is looked up on each call and nothing is kept.
 */
#include "core/feedback/feedback_guidance.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

QString dataLine(AppFeedbackDataState state)
{
    switch (state) {
    case AppFeedbackDataState::unchanged:
        return tr(QStringLiteral("common.error_guidance.data.unchanged"),
                  QStringLiteral("数据状态：本次操作未修改原有数据。"));
    case AppFeedbackDataState::existingResultsPreserved:
        return tr(QStringLiteral("common.error_guidance.data.preserved"),
                  QStringLiteral("数据状态：失败前已完成的结果仍会保留。"));
    case AppFeedbackDataState::completionUnknown:
        // The unknown state shares the return below the switch, so a value without a case of its
        // own also gets the cautious line.
        break;
    }
    return tr(QStringLiteral("common.error_guidance.data.unknown"),
              QStringLiteral("数据状态：结果暂时无法确认，请以刷新后的状态为准。"));
}

QString retryLine(AppFeedbackRetryState state)
{
    switch (state) {
    case AppFeedbackRetryState::automatic:
        return tr(QStringLiteral("common.error_guidance.retry.automatic"),
                  QStringLiteral("自动重试：系统正在重试同一操作，不会创建新的请求。"));
    case AppFeedbackRetryState::userRetryAvailable:
        return tr(QStringLiteral("common.error_guidance.retry.user"),
                  QStringLiteral("自动重试：未启用；确认当前状态后可以手动重试。"));
    case AppFeedbackRetryState::notAutomatic:
        break;
    }
    return tr(QStringLiteral("common.error_guidance.retry.not_automatic"),
              QStringLiteral("自动重试：不会自动重复提交本次操作。"));
}

QString nextLine(AppFeedbackRetryState state)
{
    // Only an automatic retry advises waiting; the other two states share the advice to refresh
    // first.
    if (state == AppFeedbackRetryState::automatic) {
        return tr(QStringLiteral("common.error_guidance.next.wait"),
                  QStringLiteral("下一步：等待自动重试；长时间无变化时刷新状态或联系支持。"));
    }
    return tr(QStringLiteral("common.error_guidance.next.refresh"),
              QStringLiteral("下一步：先刷新状态，再决定是否重试或联系支持。"));
}

}  // namespace

QStringList feedbackGuidanceLines(const AppFeedbackErrorGuidance& guidance)
{
    // For unchanged with userRetryAvailable this gives the "unchanged", "user" and "refresh"
    // texts, in that order.
    return {dataLine(guidance.dataState), retryLine(guidance.retryState), nextLine(guidance.retryState)};
}

}  // namespace tolvane
