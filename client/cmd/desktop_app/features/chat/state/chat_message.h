#pragma once

// One turn of the conversation: the user's text, or an assistant answer with everything its run
// produced. Immutable; every change is a copy.
//
//   ChatMessage answer = ChatMessage::assistantPlaceholder(threadId);
//   answer = answer.copyWith({.content = text, .errorMessage = clearField});
//   if (isCompletedVisibleAssistantAnswer(answer)) ...

#include "features/chat/domain/agent_failure_info.h"
#include "features/chat/domain/agent_plan.h"
#include "features/chat/domain/artifact_info.h"
#include "features/chat/domain/stream_event.h"
#include "features/chat/domain/stream_payloads.h"
#include "features/chat/domain/tool_call_info.h"
#include "features/chat/state/field_change.h"
#include "features/chat/state/native_audio_message.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

enum class MessageRole { system, user, assistant, tool };

enum class MessageStatus {
    pending,
    streaming,
    completed,
    error,
    cancelled,
    awaitingApproval,
    awaitingUserInput,
    connectionInterrupted,
};

// What copyWith may change. The plain optionals keep the field when absent; the FieldChange ones
// also accept an explicit clearField.
struct ChatMessageChanges {
    std::optional<QString> id;
    std::optional<QString> content;
    std::optional<NativeAudioMessage> nativeAudio;
    std::optional<QString> providerId;
    FieldChange<int> promptTokens;
    FieldChange<int> completionTokens;
    FieldChange<int> rating;
    std::optional<bool> isStreaming;
    std::optional<MessageStatus> status;
    FieldChange<QString> errorMessage;
    FieldChange<AgentFailureInfo> failure;
    FieldChange<StreamPhase> currentPhase;
    FieldChange<IntentRouteResult> intentRouteResult;
    FieldChange<RAGResultInfo> ragResult;
    std::optional<QList<ToolCallInfo>> toolCalls;
    std::optional<QList<ArtifactInfo>> artifacts;
    std::optional<QList<SubAgentInfo>> subAgentTraces;
    FieldChange<AgentPlan> agentPlan;
    FieldChange<AgentStepInfo> currentStep;
    std::optional<QList<AgentStepInfo>> agentSteps;
    FieldChange<WebSearchResult> webSearchResult;
    FieldChange<FileChangeset> fileChangeset;
    FieldChange<SubAgentInfo> subAgentInfo;
    FieldChange<UserQuestion> userQuestion;
    FieldChange<OperationalNotice> operationalNotice;
    FieldChange<ToolSourceReadiness> toolSourceReadiness;
    FieldChange<RunCancellation> cancellation;
    FieldChange<UsageInfo> usage;
    std::optional<QString> thinkingContent;
};

struct ChatMessage {
    QString id;
    QString threadId;
    MessageRole role = MessageRole::user;
    QString content;
    std::optional<NativeAudioMessage> nativeAudio;
    QDateTime timestamp;
    QString providerId;
    std::optional<int> promptTokens;
    std::optional<int> completionTokens;
    std::optional<int> rating;
    std::optional<QString> feedback;
    std::optional<QStringList> attachmentNames;
    bool isStreaming = false;
    MessageStatus status = MessageStatus::completed;
    std::optional<QString> errorMessage;
    std::optional<AgentFailureInfo> failure;
    std::optional<StreamPhase> currentPhase;
    std::optional<IntentRouteResult> intentRouteResult;
    std::optional<RAGResultInfo> ragResult;
    QList<ToolCallInfo> toolCalls;
    QList<ArtifactInfo> artifacts;
    QList<SubAgentInfo> subAgentTraces;
    std::optional<AgentPlan> agentPlan;
    std::optional<AgentStepInfo> currentStep;
    QList<AgentStepInfo> agentSteps;
    std::optional<WebSearchResult> webSearchResult;
    std::optional<FileChangeset> fileChangeset;
    std::optional<SubAgentInfo> subAgentInfo;
    std::optional<UserQuestion> userQuestion;
    std::optional<OperationalNotice> operationalNotice;
    std::optional<ToolSourceReadiness> toolSourceReadiness;
    std::optional<RunCancellation> cancellation;
    std::optional<UsageInfo> usage;
    QString thinkingContent;

    // A fresh UUID v4 id, completed, stamped now.
    static ChatMessage userTurn(const QString& threadId, const QString& content,
        std::optional<QStringList> attachmentNames = std::nullopt);
    // Streaming, phase init, stamped now; `id` empty means a fresh UUID v4.
    static ChatMessage assistantPlaceholder(const QString& threadId, const QString& id = {});

    // `threadId`, `role`, `timestamp`, `feedback` and `attachmentNames` never change.
    ChatMessage copyWith(const ChatMessageChanges& changes) const;

    bool hasArtifacts() const { return !artifacts.isEmpty(); }
    bool hasFileChanges() const { return fileChangeset && !fileChangeset->changes.isEmpty(); }
    bool hasWebSearchResults() const { return webSearchResult && !webSearchResult->results.isEmpty(); }
    bool hasReferences() const { return ragResult && !ragResult->references.isEmpty(); }
    bool hasError() const { return status == MessageStatus::error; }
};

// An answer that is finished, not streaming and has text.
bool isCompletedVisibleAssistantAnswer(const ChatMessage& message);

QString newMessageId();

} // namespace tolvane
