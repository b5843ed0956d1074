/*
 * Copies chat messages into the smaller record that conversation helpers read, so these need not
 * depend on the list's own type. The two enums are translated value by value rather than cast,
 * which keeps the mapping right if either side is reordered. A list is mapped message by message
 * through the same function.
 */
#include "features/chat/controller/conversation_message_mapping.h"

namespace tolvane {

namespace {

ConversationRole roleOf(MessageRole role)
{
    // Without a default case, a compiler that checks enum switches can point out a new role that
    // has no mapping here.
    switch (role) {
    case MessageRole::system: return ConversationRole::system;
    case MessageRole::user: return ConversationRole::user;
    case MessageRole::assistant: return ConversationRole::assistant;
    case MessageRole::tool: return ConversationRole::tool;
    }
    // Reached only for a value outside the listed cases, which then counts as a user message.
    return ConversationRole::user;
}

ConversationStatus statusOf(MessageStatus status)
{
    switch (status) {
    case MessageStatus::pending: return ConversationStatus::pending;
    case MessageStatus::streaming: return ConversationStatus::streaming;
    case MessageStatus::completed: return ConversationStatus::completed;
    case MessageStatus::error: return ConversationStatus::error;
    case MessageStatus::cancelled: return ConversationStatus::cancelled;
    case MessageStatus::awaitingApproval: return ConversationStatus::awaitingApproval;
    case MessageStatus::awaitingUserInput: return ConversationStatus::awaitingUserInput;
    case MessageStatus::connectionInterrupted: return ConversationStatus::connectionInterrupted;
    }
    // A status outside the listed cases counts as completed, so it does not look like a run still
    // in progress.
    return ConversationStatus::completed;
}

} // namespace

ConversationMessage toConversationMessage(const ChatMessage& message)
{
    ConversationMessage mapped;
    mapped.id = message.id;
    mapped.role = roleOf(message.role);
    mapped.status = statusOf(message.status);
    mapped.content = message.content;
    mapped.thinkingContent = message.thinkingContent;
    mapped.providerId = message.providerId;
    mapped.currentPhase = message.currentPhase;
    // The optional counts are copied only when present; otherwise the mapped field keeps its
    // initial value, here and in the two tests below.
    if (message.usage)
        mapped.usageTotalTokens = message.usage->totalTokens;
    if (message.promptTokens)
        mapped.promptTokens = *message.promptTokens;
    if (message.completionTokens)
        mapped.completionTokens = *message.completionTokens;
    mapped.errorMessage = message.errorMessage;
    if (message.ragResult)
        mapped.ragReferenceCount = int(message.ragResult->references.size());
    // Only the name, arguments and result go over, in the order of the calls.
    for (const ToolCallInfo& call : message.toolCalls)
        mapped.toolCalls.push_back({call.name, call.arguments, call.result});
    for (const ArtifactInfo& artifact : message.artifacts)
        mapped.artifacts.push_back({artifact.title, artifact.path, artifact.sizeBytes});
    return mapped;
}

std::vector<ConversationMessage> toConversationMessages(const QList<ChatMessage>& messages)
{
    std::vector<ConversationMessage> mapped;
    // No message is filtered out, so the result has the same length and order as the input.
    mapped.reserve(messages.size());
    for (const ChatMessage& message : messages)
        mapped.push_back(toConversationMessage(message));
    return mapped;
}

} // namespace tolvane
