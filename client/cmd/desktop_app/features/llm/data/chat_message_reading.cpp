/*
 * Interprets stored messages and run payloads through stateless functions: visibility, usage,
 * time, attachment names and failures. Missing times and failure records get substitutes, so
 * callers need not handle their absence.
 */
#include "features/llm/data/chat_message_reading.h"

namespace tolvane {

namespace common = brivanta::client::common;

bool ChatMessageReading::isShown(const llm::Message& message)
{
    return message.role() != llm::MESSAGE_ROLE_TOOL;
}

bool ChatMessageReading::showsUsage(const llm::Message& message)
{
    return message.total_tokens() >= 1;
}

QDateTime ChatMessageReading::createdAt(const llm::Message& message, const QDateTime& receivedAt)
{
    // An unset timestamp would read as the start of 1970, hence the presence test.
    return message.has_created_at() ? toDateTime(message.created_at()) : receivedAt;
}

std::optional<llm::AgentFailure> ChatMessageReading::failure(const llm::Message& message)
{
    if (message.status() != llm::CHAT_MESSAGE_STATUS_ERROR)
        return std::nullopt;
    if (message.has_failure())
        return message.failure();
    // Reached only for an error status without a record; the substitute says that retrying
    // unchanged will not help.
    llm::AgentFailure standIn;
    standIn.set_code(common::ERROR_CODE_INTERNAL_ERROR);
    standIn.set_origin(llm::AGENT_FAILURE_ORIGIN_ORCHESTRATION);
    standIn.set_recovery_action(llm::AGENT_RECOVERY_ACTION_CONTACT_SUPPORT);
    standIn.set_retryable_without_changes(false);
    return standIn;
}

QStringList ChatMessageReading::attachmentNames(const llm::Message& message)
{
    QStringList names;
    for (const auto& attachment : message.attachments())
        names.append(QString::fromStdString(attachment.name()));
    return names;
}

std::optional<common::ErrorCode> ChatMessageReading::toolCallFailureCode(const llm::StreamToolCallInfo& info)
{
    if (!info.has_failure())
        return std::nullopt;
    const int code = info.failure().code();
    // Tested before the cast, since the number may lie outside the enumeration; unspecified and
    // success are members but describe no failure.
    if (!common::ErrorCode_IsValid(code) || code == common::ERROR_CODE_UNSPECIFIED
        || code == common::ERROR_CODE_SUCCESS)
        return common::ERROR_CODE_INTERNAL_ERROR;
    return static_cast<common::ErrorCode>(code);
}

bool ChatMessageReading::appliesStepInfo(const llm::AgentStepInfo& info)
{
    return info.step_number() >= 1;
}

QDateTime ChatMessageReading::toDateTime(const google::protobuf::Timestamp& time)
{
    // Drops what is finer than a millisecond: 2 seconds and 345,678,901 nanoseconds give 2,345 ms.
    return QDateTime::fromMSecsSinceEpoch(time.seconds() * 1000 + time.nanos() / 1'000'000, Qt::UTC);
}

} // namespace tolvane
