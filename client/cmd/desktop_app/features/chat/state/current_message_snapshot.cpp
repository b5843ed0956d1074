/*
 * Takes a copy of the message list once it is loaded and bound to the scope on screen, then
 * answers questions from that copy. Both queries use the same test for a finished answer, so the
 * check and the export agree on what counts.
 */
#include "features/chat/state/current_message_snapshot.h"

#include "features/chat/state/message_list_notifier.h"

#include <algorithm>

namespace tolvane {

std::optional<CurrentMessageSnapshot> CurrentMessageSnapshot::of(
    const MessageListNotifier& list, const std::optional<MessageListScope>& currentScope)
{
    const auto& state = list.state();
    if (state.isLoading() || state.hasError() || !state.hasValue() || !currentScope
        || currentScope->projectId.isEmpty())
        return std::nullopt;
    if (list.boundScope() != currentScope)
        return std::nullopt;
    return CurrentMessageSnapshot{currentScope->projectId, list.messages()};
}

bool CurrentMessageSnapshot::hasCompletedAssistantAnswer() const
{
    return std::any_of(messages.cbegin(), messages.cend(), isCompletedVisibleAssistantAnswer);
}

QList<ChatMessage> CurrentMessageSnapshot::exportableMessages() const
{
    QList<ChatMessage> exportable;
    // User messages pass whatever their status; a streaming, stopped or empty answer is dropped.
    for (const ChatMessage& message : messages)
        if (message.role == MessageRole::user || isCompletedVisibleAssistantAnswer(message))
            exportable.append(message);
    return exportable;
}

} // namespace tolvane
