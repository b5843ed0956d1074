#pragma once

// What the message list asks of the node agent: its history, the run-start record of a thread,
// starting, regenerating, cancelling, listing and resuming runs, naming a run's messages and
// rating an answer. The app's implementation forwards to
// LLMGrpcService; tests give a scripted one.

#include "features/chat/domain/run_info.h"
#include "features/chat/engine/run_skill_secret_input.h"
#include "features/chat/engine/run_start.h"
#include "features/chat/engine/run_stream_session.h"
#include "features/chat/state/chat_message.h"
#include "features/chat/state/message_list_scope.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// The node agent's ids for the two messages of a run.
struct RunMessageIds {
    QString threadId;
    QString userMessageId;
    QString assistantMessageId;
};

class MessageListBackend {
public:
    virtual ~MessageListBackend() = default;

    virtual QCoro::Task<QList<ChatMessage>> loadMessages(MessageListScope scope) = 0;
    // A start on the thread whose outcome is not yet known.
    virtual bool hasPendingRunStart(const QString& threadId) const = 0;
    // False when nothing was pending; else whether the node agent prevented the start. Throws
    // while the start still cannot be resolved.
    virtual QCoro::Task<bool> reconcilePendingRunStart(std::string threadId) = 0;
    // Zeroes the secrets' values on its own failures.
    virtual QCoro::Task<RunStreamSession> startRunStream(RunStart start, std::vector<RunSkillSecretInput>& secrets) = 0;
    // A new branch answering `sourceMessage` again; pending for the thread like a start.
    virtual QCoro::Task<RunStreamSession> regenerateRunStream(std::string requestId,
        std::vector<RunSkillSecretInput>& secrets, std::string sourceRunId, std::string threadId,
        std::string sourceMessage) = 0;
    virtual QCoro::Task<std::vector<SkillSecretInputRequirement>> runSkillSecretRequirements(std::string runId) = 0;
    // The thread's runs as records, at most `pageSize`: a regeneration looks up its source run.
    virtual QCoro::Task<std::vector<RunInfo>> listRunInfos(std::string threadId, int pageSize) = 0;
    virtual QCoro::Task<void> rateMessage(std::string messageId, std::int32_t rating, std::string threadId) = 0;
    virtual QCoro::Task<void> cancelRun(std::string runId) = 0;
    virtual QCoro::Task<RunMessageIds> runMessageIds(std::string runId) = 0;
    // One run's record: its thread, its two messages and when it was made.
    virtual QCoro::Task<RunInfo> runInfo(std::string runId) = 0;
    // The thread's latest runs, at most 20.
    virtual QCoro::Task<std::vector<brivanta::facade::llm::Run>> listRuns(std::string threadId) = 0;
    // The run's stored events first, then its live ones.
    virtual RunStreamSession resumeRunStream(const std::string& runId) = 0;
};

} // namespace tolvane
