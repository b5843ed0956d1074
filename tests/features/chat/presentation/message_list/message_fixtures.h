/*
 * Builds chat messages on one fixed thread and puts whole lists of them into a state holder, ready
 * for views that read loaded data. The single-message builders feed conversation(), and publish()
 * wraps whatever list it is given as a loaded value.
 */
#pragma once

// Messages and a list source for the view tests.

#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "features/chat/state/message_list_notifier.h"

#include <memory>

namespace tolvane::test {

inline ChatMessage userMessage(const QString& id, const QString& text)
{
    ChatMessage message;
    message.id = id;
    message.threadId = QStringLiteral("thread-1");
    message.role = MessageRole::user;
    message.content = text;
    return message;
}

inline ChatMessage answer(const QString& id, const QString& text, MessageStatus status = MessageStatus::completed)
{
    ChatMessage message;
    message.id = id;
    message.threadId = QStringLiteral("thread-1");
    message.role = MessageRole::assistant;
    message.content = text;
    message.status = status;
    message.isStreaming = status == MessageStatus::streaming;
    // The phase goes with isStreaming, so a message built here has both or neither. The explicit
    // std::optional gives the conditional a type that std::nullopt can convert to.
    message.currentPhase = status == MessageStatus::streaming ? std::optional(StreamPhase::llmDelta) : std::nullopt;
    return message;
}

// A conversation of `turns` question and answer pairs.
inline QList<ChatMessage> conversation(int turns)
{
    QList<ChatMessage> messages;
    for (int i = 0; i < turns; ++i) {
        messages.append(userMessage(QStringLiteral("u%1").arg(i), QStringLiteral("Question %1").arg(i)));
        messages.append(answer(QStringLiteral("a%1").arg(i), QStringLiteral("Answer %1, in a sentence or two.").arg(i)));
    }
    return messages;
}

using ListSource = StateHolder<AsyncValue<MessageListValue>>;

// Each call moves the list into a fresh shared const list, so an earlier published value is not
// changed.
inline void publish(ListSource& source, QList<ChatMessage> messages)
{
    source.setState(AsyncValue<MessageListValue>::data(std::make_shared<const QList<ChatMessage>>(std::move(messages))));
}

}  // namespace tolvane::test
