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
#include <utility>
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

// A regeneration found running when the thread opens streams in under the answer it replaces (at
// the end when that one is gone): both came from the node agent's history.
inline void insertAfterReplaced(QList<ChatMessage>& list, const QString& replacedAnswerId, const ChatMessage& answer)
{
    const auto replaced = std::find_if(list.cbegin(), list.cend(),
        [&](const ChatMessage& message) { return message.id == replacedAnswerId; });
    list.insert(replaced == list.cend() ? list.size() : replaced - list.cbegin() + 1, answer);
}

// A regeneration started here streams in the place of the answer it replaces (at the end when that
// one is gone). Returns the answer taken out, to put back should the new one not complete.
inline std::optional<ChatMessage> takeReplacedPlace(
    QList<ChatMessage>& list, const QString& replacedAnswerId, const ChatMessage& answer)
{
    const auto replaced = std::find_if(
        list.begin(), list.end(), [&](const ChatMessage& message) { return message.id == replacedAnswerId; });
    if (replaced == list.end()) {
        list.append(answer);
        return std::nullopt;
    }
    std::optional<ChatMessage> taken(std::exchange(*replaced, answer));
    return taken;
}

// A regeneration that did not complete leaves the old answer where it stood, before the new one.
// False when there is nothing to put back: the new answer left the list (a reload), it carries the
// old one's id, or the old one is listed again.
inline bool restoreReplaced(QList<ChatMessage>& list, const ChatMessage& replaced, const QString& newAnswerId)
{
    if (replaced.id == newAnswerId)
        return false;
    if (std::any_of(list.cbegin(), list.cend(), [&](const ChatMessage& message) { return message.id == replaced.id; }))
        return false;
    const auto answer = std::find_if(
        list.cbegin(), list.cend(), [&](const ChatMessage& message) { return message.id == newAnswerId; });
    if (answer == list.cend())
        return false;
    list.insert(answer - list.cbegin(), replaced);
    return true;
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
