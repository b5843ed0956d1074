#pragma once

// What the message list's source files share: its log tag, the terminal phases and the outcome
// each one means, the typed look at an error, the wiping of skill secrets and where a regenerated
// answer goes.

#include "core/log/tagged_logger.h"
#include "features/chat/domain/stream_event.h"
#include "features/chat/engine/run_skill_secret_input.h"
#include "features/chat/state/chat_message.h"
#include "features/chat/state/message_send_outcome.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

namespace tolvane::message_list {

inline const TaggedLogger& logger()
{
    static const TaggedLogger logger(QStringLiteral("LLM-Stream"));
    return logger;
}

inline bool isTerminal(StreamPhase phase)
{
    return phase == StreamPhase::completed || phase == StreamPhase::cancelled || phase == StreamPhase::error;
}

inline std::optional<MessageSendOutcome> outcomeOfPhase(StreamPhase phase)
{
    switch (phase) {
    case StreamPhase::completed: return MessageSendOutcome::completed;
    case StreamPhase::cancelled: return MessageSendOutcome::cancelled;
    case StreamPhase::error: return MessageSendOutcome::failed;
    default: return std::nullopt;
    }
}

// Overwrites every secret byte when the send ends, whichever way it ends.
class SecretWiper {
public:
    explicit SecretWiper(std::vector<RunSkillSecretInput>& secrets) : secrets_(secrets) {}
    ~SecretWiper()
    {
        for (RunSkillSecretInput& secret : secrets_)
            std::fill(secret.value.begin(), secret.value.end(), '\0');
    }
    SecretWiper(const SecretWiper&) = delete;
    SecretWiper& operator=(const SecretWiper&) = delete;

private:
    std::vector<RunSkillSecretInput>& secrets_;
};

// A regeneration streams in under the answer it replaces (at the end when that one is gone).
inline void insertAfterReplaced(QList<ChatMessage>& list, const QString& replacedAnswerId, const ChatMessage& answer)
{
    const auto replaced = std::find_if(list.cbegin(), list.cend(),
        [&](const ChatMessage& message) { return message.id == replacedAnswerId; });
    list.insert(replaced == list.cend() ? list.size() : replaced - list.cbegin() + 1, answer);
}

// Once a regeneration completes, the answer it replaced leaves the list. False when nothing was
// removed: the node agent wrote the new answer under the old one's id, or it was never listed.
inline bool removeReplaced(QList<ChatMessage>& list, const QString& replacedAnswerId, const QString& newAnswerId)
{
    if (replacedAnswerId.isEmpty() || replacedAnswerId == newAnswerId)
        return false;
    return list.removeIf([&](const ChatMessage& message) { return message.id == replacedAnswerId; }) > 0;
}

template <class E>
const E* errorAs(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const E& typed) {
        return &typed;
    } catch (...) {
        return nullptr;
    }
}

} // namespace tolvane::message_list
