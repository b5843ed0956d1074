#pragma once

// The fields titles and the diagnostic report read, taken from the list's message record.
//
//   titles.autoGenerateThreadTitle(toConversationMessages(list.messages()), projectId, threadId);

#include "features/chat/state/chat_message.h"
#include "features/chat/support/conversation_message.h"

#include <QList>

#include <vector>

namespace tolvane {

ConversationMessage toConversationMessage(const ChatMessage& message);
std::vector<ConversationMessage> toConversationMessages(const QList<ChatMessage>& messages);

} // namespace tolvane
