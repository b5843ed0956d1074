/*
 * Finds the assistant message by id, then walks back towards the start of the list for the closest
 * user message, and returns copies of both.
 */
#include "features/chat/state/regeneration_source.h"

#include <algorithm>

namespace tolvane {

std::optional<RegenerationSource> resolveRegenerationSource(const QList<ChatMessage>& messages, const QString& messageId)
{
    const auto answer = std::find_if(messages.cbegin(), messages.cend(), [&](const ChatMessage& message) {
        return message.id == messageId && message.role == MessageRole::assistant;
    });
    if (answer == messages.cend())
        return std::nullopt;
    // A reverse iterator made from answer points one message before it, so the answer itself is
    // not visited.
    for (auto it = std::make_reverse_iterator(answer); it != messages.crend(); ++it) {
        if (it->role == MessageRole::user)
            return RegenerationSource{*answer, *it};
    }
    return std::nullopt;
}

} // namespace tolvane
