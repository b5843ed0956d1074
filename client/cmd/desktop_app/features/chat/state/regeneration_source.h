#pragma once

// Which turn a regeneration answers again: the assistant answer with the given id and the
// nearest user message before it.
//
//   if (auto source = resolveRegenerationSource(list.messages(), answerId))
//       regenerate(source->answer, source->prompt);

#include "features/chat/state/chat_message.h"

#include <QList>

#include <optional>

namespace tolvane {

struct RegenerationSource {
    ChatMessage answer;
    ChatMessage prompt;
};

// None when the id names no assistant answer or no user message precedes it.
std::optional<RegenerationSource> resolveRegenerationSource(const QList<ChatMessage>& messages, const QString& messageId);

} // namespace tolvane
