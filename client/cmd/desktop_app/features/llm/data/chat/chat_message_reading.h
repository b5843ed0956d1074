#pragma once

// How the app reads a stored chat message and the run payloads that carry tool calls and plan
// steps: which messages are shown, when token usage is shown, the failure an erroneous message
// stands for, and the failure code of a tool call.

#include "brivanta/facade/llm/chat.pb.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ChatMessageReading {
public:
    // Tool messages are the model's plumbing: never shown.
    static bool isShown(const llm::Message& message);
    // The three token counts are shown only when the total is 1 or more.
    static bool showsUsage(const llm::Message& message);
    // The message's own creation time, else the time it was received.
    static QDateTime createdAt(const llm::Message& message, const QDateTime& receivedAt);
    // The failure of a message in the error status (a default one when it carries none); nothing
    // for any other status, whatever `failure` holds.
    static std::optional<llm::AgentFailure> failure(const llm::Message& message);
    // What the message's attachment list shows.
    static QStringList attachmentNames(const llm::Message& message);

    // A failure record's code as reported: 0, 1 and unknown codes read as an internal error.
    static brivanta::client::common::ErrorCode reportedFailureCode(int code);
    // The failure code of a tool call that carries a failure record (reportedFailureCode).
    // Nothing without a record.
    static std::optional<brivanta::client::common::ErrorCode> toolCallFailureCode(
        const llm::StreamToolCallInfo& info);
    // Step infos that name no plan step (a number below 1) are dropped.
    static bool appliesStepInfo(const llm::AgentStepInfo& info);

    static QDateTime toDateTime(const google::protobuf::Timestamp& time);

    // Two references cite the same evidence when their texts and ids agree and their files are
    // equal apart from the file name and the peers that provide it (or both have none).
    static bool citeSameEvidence(const llm::Reference& a, const llm::Reference& b);
    // The session, generation and input turn are named and the transcript is there exactly when
    // its state says it is available; any other native audio part is refused.
    static bool isValidNativeAudio(const llm::NativeAudioMessage& audio);
};

} // namespace tolvane
