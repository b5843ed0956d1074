#include "features/chat/presentation/message/message_bubble_rules.h"

#include "core/i18n/tr.h"
#include "features/chat/state/llm_message_view_state.h"
#include "features/chat/support/message_sanitizer.h"

namespace tolvane {

MessageBubbleLayout MessageBubbleLayout::of(const ChatMessage& message)
{
    MessageBubbleLayout layout;
    layout.visibleText = MessageSanitizer::visibleContent(message.content);
    const LLMMessageViewState view =
        LLMMessageViewState::fromMessage(message.copyWith({.content = layout.visibleText}));
    layout.user = message.role == MessageRole::user;
    const bool assistant = !layout.user;
    layout.nativeAudio = message.nativeAudio.has_value();
    layout.userText = layout.user && view.hasVisibleText;
    layout.references = assistant && message.hasReferences();
    layout.webResults = assistant && message.hasWebSearchResults();
    layout.fileChanges = assistant && message.hasFileChanges();
    layout.errorBlock = assistant
        && (message.status == MessageStatus::error || message.status == MessageStatus::connectionInterrupted);
    layout.cancellation = assistant && message.status == MessageStatus::cancelled && message.cancellation.has_value();
    const LLMRunLifecycle lifecycle = resolveLifecycle(message);
    if (assistant && lifecycle == LLMRunLifecycle::waitingUserApproval) {
        layout.waiting = MessageWait::approval;
    } else if (assistant && lifecycle == LLMRunLifecycle::waitingUserInput) {
        layout.waiting = MessageWait::userInput;
    }
    layout.answerText = assistant && view.hasVisibleText;
    layout.userActions = layout.user && !message.content.isEmpty();
    layout.assistantActions = assistant && view.canShowActions;
    return layout;
}

bool MessageBubbleLayout::sameBlocks(const MessageBubbleLayout& other) const
{
    return user == other.user && nativeAudio == other.nativeAudio && userText == other.userText
        && references == other.references && webResults == other.webResults && fileChanges == other.fileChanges
        && errorBlock == other.errorBlock && cancellation == other.cancellation && waiting == other.waiting
        && answerText == other.answerText
        && userActions == other.userActions && assistantActions == other.assistantActions;
}

QString messageBubbleKey(const ChatMessage& message)
{
    return message.threadId + QLatin1Char('\n') + message.id;
}

namespace {

bool sameReferences(const std::optional<RAGResultInfo>& a, const std::optional<RAGResultInfo>& b)
{
    if (a.has_value() != b.has_value()) {
        return false;
    }
    if (!a) {
        return true;
    }
    if (a->references.size() != b->references.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a->references.size(); ++i) {
        const ReferenceChunk& x = a->references[i];
        const ReferenceChunk& y = b->references[i];
        if (x.citationId != y.citationId || x.chunkId != y.chunkId || x.title != y.title || x.content != y.content) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool sameBubbleContent(const ChatMessage& a, const ChatMessage& b)
{
    return a.id == b.id && a.threadId == b.threadId && a.role == b.role && a.content == b.content
        && a.nativeAudio == b.nativeAudio && a.status == b.status && a.isStreaming == b.isStreaming
        && a.failure == b.failure && a.currentPhase == b.currentPhase && a.cancellation == b.cancellation
        && a.webSearchResult == b.webSearchResult && a.fileChangeset == b.fileChangeset && a.usage == b.usage
        && a.promptTokens == b.promptTokens && a.completionTokens == b.completionTokens && a.rating == b.rating
        && sameReferences(a.ragResult, b.ragResult);
}

int messageTokenCount(const ChatMessage& message)
{
    if (message.usage) {
        return message.usage->totalTokens;
    }
    return message.promptTokens.value_or(0) + message.completionTokens.value_or(0);
}

bool canRegenerate(const ChatMessage& message)
{
    const bool retryable = message.failure && message.failure->retryableWithoutChanges;
    if (message.nativeAudio) {
        return false;
    }
    if (message.currentPhase == StreamPhase::interrupted && !retryable) {
        return false;
    }
    const bool supportOnly = message.status == MessageStatus::error && message.failure
        && message.failure->recoveryAction == AgentRecoveryAction::contactSupport;
    return !supportOnly || retryable;
}

int ratingAfterLike(std::optional<int> rating)
{
    return rating == 1 ? 0 : 1;
}

int ratingAfterDislike(std::optional<int> rating)
{
    return rating == -1 ? 0 : -1;
}

QString cancellationReasonText(RunCancellationReason reason)
{
    switch (reason) {
    case RunCancellationReason::unspecified: break;
    case RunCancellationReason::userRequested:
        return tolvane::tr(QStringLiteral("llm.run.cancelled.user_requested"), QStringLiteral("Run stopped by the user"));
    case RunCancellationReason::approvalRejected:
        return tolvane::tr(QStringLiteral("llm.run.cancelled.approval_rejected"),
            QStringLiteral("Run stopped because an action was rejected"));
    case RunCancellationReason::approvalCancelled:
        return tolvane::tr(QStringLiteral("llm.run.cancelled.approval_cancelled"),
            QStringLiteral("Run stopped while awaiting approval"));
    case RunCancellationReason::budgetDeclined:
        return tolvane::tr(QStringLiteral("llm.run.cancelled.budget_declined"),
            QStringLiteral("Run stopped because the cost request was declined"));
    case RunCancellationReason::dataProcessingDeclined:
        return tolvane::tr(QStringLiteral("llm.run.cancelled.data_processing_declined"),
            QStringLiteral("Run stopped because remote data processing was declined"));
    case RunCancellationReason::superseded:
        return tolvane::tr(QStringLiteral("llm.run.cancelled.superseded"), QStringLiteral("Run was replaced by a newer request"));
    case RunCancellationReason::voiceSessionEnded:
        return tolvane::tr(QStringLiteral("llm.run.cancelled.voice_session_ended"), QStringLiteral("语音会话已结束"));
    }
    return tolvane::tr(QStringLiteral("llm.run.cancelled.unspecified"), QStringLiteral("Run cancelled"));
}

QString waitingStatusText(MessageWait waiting)
{
    switch (waiting) {
    case MessageWait::none: break;
    case MessageWait::approval:
        return tolvane::tr(QStringLiteral("llm.run_plan.status.waiting_approval"), QStringLiteral("等待批准"));
    case MessageWait::userInput:
        return tolvane::tr(QStringLiteral("llm.run_plan.status.waiting_user"), QStringLiteral("等待用户"));
    }
    return {};
}

}  // namespace tolvane
