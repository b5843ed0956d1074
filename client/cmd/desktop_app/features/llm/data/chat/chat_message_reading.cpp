/*
 * Interprets stored messages and run payloads through stateless functions, putting defaults where
 * a message leaves something out. Failure codes are narrowed to known error values before they are
 * cast, and references and native audio parts are judged by comparing their fields.
 */
#include "features/llm/data/chat/chat_message_reading.h"

#include "core/services/wire_timestamp.h"

#include <google/protobuf/util/message_differencer.h>

#include <QString>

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
    // Presence is tested because an unset timestamp would read as the start of 1970.
    return message.has_created_at() ? toDateTime(message.created_at()) : receivedAt;
}

std::optional<llm::AgentFailure> ChatMessageReading::failure(const llm::Message& message)
{
    if (message.status() != llm::CHAT_MESSAGE_STATUS_ERROR)
        return std::nullopt;
    // The status decides first; a failure record on a message in another status has already been
    // passed over.
    if (message.has_failure())
        return message.failure();
    // Gives callers a complete failure to show even when the message says only that it went wrong.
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
    return reportedFailureCode(info.failure().code());
}

common::ErrorCode ChatMessageReading::reportedFailureCode(int code)
{
    // The number is checked before the cast because protobuf can deliver values this build's
    // enumeration lacks. Unspecified and success are valid values but name no error, so they are
    // replaced too.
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
    return wireTimestampUtc(time);
}

bool ChatMessageReading::citeSameEvidence(const llm::Reference& a, const llm::Reference& b)
{
    // Comparing file presence here means that past this test either both references have a file or
    // neither does.
    if (a.content() != b.content() || a.document_id() != b.document_id() || a.chunk_id() != b.chunk_id()
        || a.source() != b.source() || a.title() != b.title() || a.has_file() != b.has_file())
        return false;
    if (!a.has_file())
        return true;
    // Works on copies, since the references are const and two fields must be blanked before
    // comparing. Files named "a.pdf" and "b.pdf" with the same remaining fields therefore match.
    auto fileA = a.file();
    auto fileB = b.file();
    for (auto* file : {&fileA, &fileB}) {
        file->clear_file_name();
        file->clear_provider_peer_ids();
    }
    return google::protobuf::util::MessageDifferencer::Equals(fileA, fileB);
}

bool ChatMessageReading::isValidNativeAudio(const llm::NativeAudioMessage& audio)
{
    if (audio.media_session_id().empty() || audio.media_session_generation().empty()
        || audio.input_turn_id().empty()
        || audio.transcript_state() == llm::NATIVE_AUDIO_TRANSCRIPT_STATE_UNSPECIFIED)
        return false;
    // Blank text counts as no transcript: "  " marked available is refused, and so is "hello"
    // under a different state.
    const bool hasTranscript = !QString::fromStdString(audio.transcript()).trimmed().isEmpty();
    return hasTranscript == (audio.transcript_state() == llm::NATIVE_AUDIO_TRANSCRIPT_STATE_AVAILABLE);
}

} // namespace tolvane
