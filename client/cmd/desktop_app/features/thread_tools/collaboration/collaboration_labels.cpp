/*
 * Turns protobuf enum values of agent messages into translated words by mapping each to a key
 * suffix and appending that to a fixed prefix. Kinds without a suffix are reported as absent or
 * replaced by a fallback, depending on the caller's need, while unmatched statuses read as
 * unknown. A separate predicate tells which messages count as still executing.
 */
#include "features/thread_tools/collaboration/collaboration_labels.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace {

// Both kind functions build their keys from this one table, so a new kind needs a case here and a
// translation under the same suffix. Unspecified kinds and values added later to the enum fall to
// the default.
std::optional<QString> kindSuffix(llm::AgentMessageKind kind)
{
    switch (kind) {
    case llm::AGENT_MESSAGE_KIND_DELEGATION: return QStringLiteral("delegation");
    case llm::AGENT_MESSAGE_KIND_FOLLOW_UP: return QStringLiteral("follow_up");
    case llm::AGENT_MESSAGE_KIND_PROGRESS: return QStringLiteral("progress");
    case llm::AGENT_MESSAGE_KIND_RESULT: return QStringLiteral("result");
    case llm::AGENT_MESSAGE_KIND_BLOCKED: return QStringLiteral("blocked");
    case llm::AGENT_MESSAGE_KIND_CANCEL_REQUEST: return QStringLiteral("cancel_request");
    case llm::AGENT_MESSAGE_KIND_USER_GUIDANCE: return QStringLiteral("user_guidance");
    default: return std::nullopt;
    }
}

} // namespace

std::optional<QString> agentMessageKindLabel(llm::AgentMessageKind kind)
{
    const std::optional<QString> suffix = kindSuffix(kind);
    if (!suffix)
        return std::nullopt;
    return tolvane::tr(QStringLiteral("llm.collaboration.kind.") + *suffix);
}

QString agentMessageKindChoiceLabel(llm::AgentMessageKind kind)
{
    // A delegation gives the key llm.collaboration.kind.delegation; an unspecified kind gives
    // llm.collaboration.kind.user_guidance, so a choice is not left blank.
    return tolvane::tr(QStringLiteral("llm.collaboration.kind.") + kindSuffix(kind).value_or(QStringLiteral("user_guidance")));
}

QString agentMessageExecutionLabel(llm::AgentMessageExecutionStatus status)
{
    QString suffix;
    switch (status) {
    case llm::AGENT_MESSAGE_EXECUTION_STATUS_PENDING: suffix = QStringLiteral("pending"); break;
    case llm::AGENT_MESSAGE_EXECUTION_STATUS_RUNNING: suffix = QStringLiteral("running"); break;
    case llm::AGENT_MESSAGE_EXECUTION_STATUS_WAITING_USER: suffix = QStringLiteral("waiting_user"); break;
    case llm::AGENT_MESSAGE_EXECUTION_STATUS_COMPLETED: suffix = QStringLiteral("completed"); break;
    case llm::AGENT_MESSAGE_EXECUTION_STATUS_FAILED: suffix = QStringLiteral("failed"); break;
    case llm::AGENT_MESSAGE_EXECUTION_STATUS_CANCELLED: suffix = QStringLiteral("cancelled"); break;
    // Unspecified lands here too. The activity row avoids that by showing the delivery status when
    // no execution status is set.
    default: suffix = QStringLiteral("unknown"); break;
    }
    return tolvane::tr(QStringLiteral("llm.collaboration.execution.") + suffix);
}

QString agentMessageStatusLabel(llm::AgentMessageStatus status)
{
    QString suffix;
    switch (status) {
    case llm::AGENT_MESSAGE_STATUS_PENDING: suffix = QStringLiteral("pending"); break;
    case llm::AGENT_MESSAGE_STATUS_DELIVERED: suffix = QStringLiteral("delivered"); break;
    case llm::AGENT_MESSAGE_STATUS_CONSUMED: suffix = QStringLiteral("consumed"); break;
    case llm::AGENT_MESSAGE_STATUS_REJECTED: suffix = QStringLiteral("rejected"); break;
    default: suffix = QStringLiteral("unknown"); break;
    }
    return tolvane::tr(QStringLiteral("llm.collaboration.status.") + suffix);
}

// Waiting for the user does not count as active, so such a message alone does not keep the
// activity polling; neither do the finished states.
bool hasActiveExecution(const llm::AgentMessage& message)
{
    return message.execution_status() == llm::AGENT_MESSAGE_EXECUTION_STATUS_PENDING
        || message.execution_status() == llm::AGENT_MESSAGE_EXECUTION_STATUS_RUNNING;
}

} // namespace tolvane
