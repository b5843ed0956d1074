/*
 * Makes the messages of a conversation and derives changed ones from them. A user turn is complete
 * from the start, while an assistant message begins as an empty streaming placeholder that
 * copyWith turns, copy by copy, into the finished answer. The message copied from is never
 * altered.
 */
#include "features/chat/state/chat_message.h"

#include "core/async/clock.h"

#include <QUuid>

namespace tolvane {

namespace {

// Tells "not given" from "given but empty": an empty string passed for the content replaces "abc",
// while nullopt keeps it.
template <class T>
T pick(const std::optional<T>& given, const T& current)
{
    return given ? *given : current;
}

QDateTime nowLocal()
{
    return clock().nowUtc().toLocalTime();
}

} // namespace

QString newMessageId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

ChatMessage ChatMessage::userTurn(
    const QString& threadId, const QString& content, std::optional<QStringList> attachmentNames)
{
    ChatMessage message;
    message.id = newMessageId();
    message.threadId = threadId;
    message.role = MessageRole::user;
    message.content = content;
    message.timestamp = nowLocal();
    message.attachmentNames = std::move(attachmentNames);
    message.status = MessageStatus::completed;
    return message;
}

ChatMessage ChatMessage::assistantPlaceholder(const QString& threadId, const QString& id)
{
    ChatMessage message;
    // A caller that already knows the message's id passes it, so later updates can find the
    // placeholder; an empty one gets a fresh id.
    message.id = id.isEmpty() ? newMessageId() : id;
    message.threadId = threadId;
    message.role = MessageRole::assistant;
    message.timestamp = nowLocal();
    message.status = MessageStatus::streaming;
    message.isStreaming = true;
    message.currentPhase = StreamPhase::init;
    return message;
}

// Thread, role, timestamp and attachment names are carried over and can't be changed here. A field
// added to the changes needs its own line below, or a change to it is silently lost.
ChatMessage ChatMessage::copyWith(const ChatMessageChanges& c) const
{
    ChatMessage copy = *this;
    copy.id = pick(c.id, id);
    copy.content = pick(c.content, content);
    // Leaving the audio out keeps the present one, so a copy can't drop it.
    if (c.nativeAudio)
        copy.nativeAudio = c.nativeAudio;
    copy.providerId = pick(c.providerId, providerId);
    copy.promptTokens = c.promptTokens.applyTo(promptTokens);
    copy.completionTokens = c.completionTokens.applyTo(completionTokens);
    copy.rating = c.rating.applyTo(rating);
    // This flag and the status are set independently, so ending a stream takes both: with only the
    // status moved to completed, isCompletedVisibleAssistantAnswer still says no.
    copy.isStreaming = pick(c.isStreaming, isStreaming);
    copy.status = pick(c.status, status);
    copy.errorMessage = c.errorMessage.applyTo(errorMessage);
    copy.failure = c.failure.applyTo(failure);
    copy.currentPhase = c.currentPhase.applyTo(currentPhase);
    copy.intentRouteResult = c.intentRouteResult.applyTo(intentRouteResult);
    copy.ragResult = c.ragResult.applyTo(ragResult);
    copy.toolCalls = pick(c.toolCalls, toolCalls);
    copy.artifacts = pick(c.artifacts, artifacts);
    copy.subAgentTraces = pick(c.subAgentTraces, subAgentTraces);
    copy.agentPlan = c.agentPlan.applyTo(agentPlan);
    copy.currentStep = c.currentStep.applyTo(currentStep);
    copy.agentSteps = pick(c.agentSteps, agentSteps);
    copy.webSearchResult = c.webSearchResult.applyTo(webSearchResult);
    copy.fileChangeset = c.fileChangeset.applyTo(fileChangeset);
    copy.subAgentInfo = c.subAgentInfo.applyTo(subAgentInfo);
    copy.userQuestion = c.userQuestion.applyTo(userQuestion);
    copy.operationalNotice = c.operationalNotice.applyTo(operationalNotice);
    copy.toolSourceReadiness = c.toolSourceReadiness.applyTo(toolSourceReadiness);
    copy.cancellation = c.cancellation.applyTo(cancellation);
    copy.usage = c.usage.applyTo(usage);
    copy.thinkingContent = pick(c.thinkingContent, thinkingContent);
    return copy;
}

// Content of only spaces or line breaks doesn't count as an answer, even when the message is
// completed.
bool isCompletedVisibleAssistantAnswer(const ChatMessage& message)
{
    return message.role == MessageRole::assistant && message.status == MessageStatus::completed
        && !message.isStreaming && !message.content.trimmed().isEmpty();
}

} // namespace tolvane
