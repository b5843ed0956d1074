/*
 * Turns stored protobuf messages into the chat's own message type. mapProjectMessage first decides
 * whether a message is shown at all, then copies its fields, and hands a voice part to
 * mapNativeAudioMessage, whose exceptions pass through to the caller. Message text and transcripts
 * go through the caller's content filter, and the test for an empty answer looks at the filtered
 * text.
 */
#include "features/chat/state/project_message_mapping.h"

#include "core/async/clock.h"
#include "features/chat/domain/agent_plan_mapping.h"
#include "features/chat/domain/proto_text.h"
#include "features/chat/domain/run_event_mapping.h"
#include "features/chat/domain/stream_payload_mapping.h"

#include <stdexcept>

namespace tolvane {

namespace {

namespace llm = brivanta::facade::llm;
using ProtoText::text;
using StreamPayloadMapping::artifact;
using StreamPayloadMapping::referenceChunk;
using StreamPayloadMapping::subAgentInfo;

QString visible(const VisibleContentFilter& filter, const QString& text)
{
    // An empty filter is allowed and leaves the text as it is; calling it would throw.
    return filter ? filter(text) : text;
}

MessageRole roleOf(llm::MessageRole role)
{
    switch (role) {
    case llm::MESSAGE_ROLE_SYSTEM: return MessageRole::system;
    case llm::MESSAGE_ROLE_ASSISTANT: return MessageRole::assistant;
    case llm::MESSAGE_ROLE_TOOL: return MessageRole::tool;
    // A role not listed above, such as an unspecified one, is shown as the user's.
    default: return MessageRole::user;
    }
}

MessageStatus statusOf(llm::ChatMessageStatus status)
{
    switch (status) {
    case llm::CHAT_MESSAGE_STATUS_PENDING: return MessageStatus::pending;
    case llm::CHAT_MESSAGE_STATUS_STREAMING: return MessageStatus::streaming;
    case llm::CHAT_MESSAGE_STATUS_COMPLETED: return MessageStatus::completed;
    case llm::CHAT_MESSAGE_STATUS_CANCELLED: return MessageStatus::cancelled;
    // An unknown status counts as an error, so the message is kept even when blank and is given a
    // failure below.
    default: return MessageStatus::error;
    }
}

// A stopped answer is kept whatever it had come to: its notice says why it ended (the loader
// drops one that has nothing to show once its run is known).
bool hasVisibleAssistantHistoryPayload(const QString& content, const llm::Message& message, MessageStatus status)
{
    return !content.trimmed().isEmpty() || message.references_size() > 0 || message.artifacts_size() > 0
        || status == MessageStatus::error || status == MessageStatus::cancelled;
}

} // namespace

NativeAudioMessage mapNativeAudioMessage(const llm::NativeAudioMessage& message, const VisibleContentFilter& visibleContent)
{
    NativeAudioMessage audio{.mediaSessionId = text(message.media_session_id()),
        .mediaSessionGeneration = text(message.media_session_generation()),
        .inputTurnId = text(message.input_turn_id())};
    // All three ids are required; a voice part lacking one is rejected, not shown half identified.
    if (audio.mediaSessionId.isEmpty() || audio.mediaSessionGeneration.isEmpty() || audio.inputTurnId.isEmpty())
        throw std::runtime_error("原生音频消息身份缺失");
    switch (message.transcript_state()) {
    case llm::NATIVE_AUDIO_TRANSCRIPT_STATE_PENDING: audio.transcriptState = NativeAudioTranscript::pending; break;
    case llm::NATIVE_AUDIO_TRANSCRIPT_STATE_AVAILABLE: audio.transcriptState = NativeAudioTranscript::available; break;
    case llm::NATIVE_AUDIO_TRANSCRIPT_STATE_UNAVAILABLE:
        audio.transcriptState = NativeAudioTranscript::unavailable;
        break;
    default: throw std::runtime_error("原生音频字幕状态未知");
    }
    const QString transcript = text(message.transcript());
    // Throws when both sides agree: "available" with a blank transcript, or "pending" with the
    // text "hi". The raw transcript is tested, so a filter that empties it does not cause an
    // error.
    if ((audio.transcriptState == NativeAudioTranscript::available) == transcript.trimmed().isEmpty())
        throw std::runtime_error("原生音频字幕状态与正文矛盾");
    audio.transcript = visible(visibleContent, transcript);
    return audio;
}

std::optional<ChatMessage> mapProjectMessage(const llm::Message& message, const VisibleContentFilter& visibleContent)
{
    const MessageRole role = roleOf(message.role());
    // Tool messages leave before their voice part is read, so an inconsistent one there does not
    // throw.
    if (role == MessageRole::tool)
        return std::nullopt;
    std::optional<NativeAudioMessage> audio;
    if (message.has_native_audio())
        audio = mapNativeAudioMessage(message.native_audio(), visibleContent);
    const QString content = visible(visibleContent, text(message.content()));
    const MessageStatus status = statusOf(message.status());
    // A voice turn is kept even without text, since its transcript may still be pending.
    if (role == MessageRole::assistant && !audio && !hasVisibleAssistantHistoryPayload(content, message, status))
        return std::nullopt;

    ChatMessage mapped;
    mapped.id = text(message.message_id());
    mapped.threadId = text(message.thread_id());
    mapped.role = role;
    mapped.content = content;
    mapped.nativeAudio = audio;
    mapped.providerId = text(message.provider_id());
    mapped.status = status;
    mapped.promptTokens = message.prompt_tokens();
    mapped.completionTokens = message.completion_tokens();
    // Usage stays unset without a positive total, though the two token counts above are copied in
    // any case.
    if (message.total_tokens() >= 1)
        mapped.usage = UsageInfo{message.prompt_tokens(), message.completion_tokens(), message.total_tokens()};
    if (message.references_size() > 0) {
        RAGResultInfo references;
        for (const auto& reference : message.references())
            references.references.append(referenceChunk(reference));
        mapped.ragResult = references;
    }
    if (message.attachments_size() > 0) {
        QStringList names;
        for (const auto& attachment : message.attachments())
            names.append(text(attachment.name()));
        mapped.attachmentNames = names;
    }
    // Zero stands for no rating, so the field is left unset.
    if (message.rating() != 0)
        mapped.rating = message.rating();
    if (!message.feedback().empty())
        mapped.feedback = text(message.feedback());
    for (const auto& stored : message.artifacts())
        mapped.artifacts.append(artifact(stored));
    for (const auto& trace : message.sub_agent_traces())
        mapped.subAgentTraces.append(subAgentInfo(trace));
    if (message.has_agent_plan())
        mapped.agentPlan = mapAgentPlan(message.agent_plan());
    mapped.thinkingContent = text(message.reasoning_content());
    if (status == MessageStatus::error) {
        // A message with error status leaves here with a failure in every case: the mapped one, or
        // the default when the mapping gives none.
        mapped.failure = mapStreamFailure(message.failure(), message.has_failure());
        if (!mapped.failure)
            mapped.failure = AgentFailureInfo{};   // internal error, orchestration, contact support
    }
    // Seconds and nanoseconds are joined to milliseconds: 12 s and 345,678,901 ns give 12,345 ms,
    // the rest being cut off. A message without a creation time gets the current time.
    mapped.timestamp = message.has_created_at()
        ? QDateTime::fromMSecsSinceEpoch(
              message.created_at().seconds() * 1000 + message.created_at().nanos() / 1'000'000, Qt::UTC)
              .toLocalTime()
        : clock().nowUtc().toLocalTime();
    // False even for a stored status of streaming, because no stream feeds this copy. Code that
    // asks whether a stored message is unfinished must look at its status too, as
    // mergeNativeAudioHistory does.
    mapped.isStreaming = false;
    return mapped;
}

} // namespace tolvane
