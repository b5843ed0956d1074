#pragma once

// The conversation's messages, frozen, but only while the list really belongs to the current
// project and thread: the composer, the export and the first-answer check read this.
//
//   if (auto snapshot = CurrentMessageSnapshot::of(list, currentScope)) export(snapshot->exportableMessages());

#include "features/chat/state/chat_message.h"
#include "features/chat/state/message_list_scope.h"

#include <QList>

#include <optional>

namespace tolvane {

class MessageListNotifier;

struct CurrentMessageSnapshot {
    QString projectId;
    QList<ChatMessage> messages;

    // None while the list is loading or failed, without a current project, or while the list is
    // still bound to another conversation.
    static std::optional<CurrentMessageSnapshot> of(
        const MessageListNotifier& list, const std::optional<MessageListScope>& currentScope);

    bool hasCompletedAssistantAnswer() const;
    // Every user message and every finished answer with text, in list order.
    QList<ChatMessage> exportableMessages() const;
};

} // namespace tolvane
