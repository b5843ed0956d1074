#pragma once

// The fields of a conversation message that titles and the diagnostic report read. The message
// list state owns the full message record; it hands these fields over when it calls in here
// (the names differ from that record's so that both can be included together).
//
//   ConversationMessage message{.id = id, .role = ConversationRole::user, .content = text};

#include "features/chat/domain/stream_event.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane {

enum class ConversationRole { system, user, assistant, tool };

enum class ConversationStatus {
    pending,
    streaming,
    completed,
    error,
    cancelled,
    awaitingApproval,
    awaitingUserInput,
    connectionInterrupted,
};

struct ConversationToolCall {
    QString name;
    QString arguments;
    QString result;
};

struct ConversationArtifact {
    QString title;
    QString path;
    std::int64_t sizeBytes = 0;
};

struct ConversationMessage {
    QString id;
    ConversationRole role = ConversationRole::user;
    ConversationStatus status = ConversationStatus::completed;
    QString content;
    QString thinkingContent;
    QString providerId;
    std::optional<StreamPhase> currentPhase;
    std::optional<std::int64_t> usageTotalTokens;   // present when the message carries usage
    std::optional<std::int64_t> promptTokens;
    std::optional<std::int64_t> completionTokens;
    std::optional<QString> errorMessage;
    std::optional<int> ragReferenceCount;           // present when a retrieval result is attached
    std::vector<ConversationToolCall> toolCalls;
    std::vector<ConversationArtifact> artifacts;
};

} // namespace tolvane
