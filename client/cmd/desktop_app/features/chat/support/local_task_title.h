#pragma once

// The rules of local thread titles: which request names a conversation, how its text becomes a
// title, and which threads may still be named automatically. No model is asked.
//
//   if (auto source = completedTitleSource(messages))
//       title = buildLocalTaskTitle(source->content);   // empty: nothing to name

#include "features/chat/support/conversation_message.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

// The user request before the last completed answer, when there is one.
std::optional<ConversationMessage> completedTitleSource(const std::vector<ConversationMessage>& messages);

// One line without list markers or surrounding quotes, at most 30 code points ("…" marks a cut).
QString buildLocalTaskTitle(const QString& text);

// An active root user thread of these ids that still carries a placeholder title.
bool canAutoNameThread(const brivanta::facade::llm::Thread& thread, const QString& projectId, const QString& threadId);

} // namespace tolvane
