#pragma once

// Run control of the agent service client: starting a run for a user message, regenerating an
// answer, resuming the observation of a run, cancelling it, uploading an attachment first and
// asking which skill secrets a regeneration needs. A start stays pending for its thread until its
// outcome is known (RunStartRecovery); the caller's skill secrets are zeroed on every way out.
//
//   RunStart start{.threadId = thread, .message = text, .requestId = newRequestId(), ...};
//   RunStreamSession session = co_await service.control().startRunStream(start, secrets);

#include "features/chat/engine/run_start.h"
#include "features/chat/engine/run_skill_secret_input.h"
#include "features/chat/engine/run_stream_session.h"

#include "features/llm/data/runs/run_start_requests.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

class LLMGrpcService;

class LLMControlService {
public:
    explicit LLMControlService(LLMGrpcService& service) : service_(service) {}

    // `secrets` are the caller's buffers: every value is zeroed before this returns or throws,
    // so they must outlive the task. Throws LlmRequestError for an invalid input binding,
    // RunStartUnconfirmed while the thread has an unconfirmed start or when this one stays
    // unconfirmed, the public failure of a refused reply, GrpcError for any other transport failure.
    QCoro::Task<RunStreamSession> startRunStream(RunStart start, std::vector<RunSkillSecretInput>& secrets);
    QCoro::Task<RunStreamSession> regenerateRunStream(std::string requestId,
        std::vector<RunSkillSecretInput>& secrets, std::string sourceRunId, std::string threadId,
        std::string sourceMessage);
    // The run's whole history first, then its live events; makes no call until listened to.
    RunStreamSession resumeRunStream(const std::string& runId);

    std::optional<PendingRunStart> pendingRunStart(const std::string& threadId) const;
    // False when nothing was pending; else whether the node agent prevented the start.
    QCoro::Task<bool> reconcilePendingRunStart(std::string threadId);

    QCoro::Task<void> cancelRun(std::string runId);
    QCoro::Task<llm::Attachment> uploadRunAttachment(llm::AttachmentKind kind, std::string mimeType,
        std::string name, QString path, std::string projectId, std::int64_t sizeBytes);
    QCoro::Task<std::vector<SkillSecretInputRequirement>> getRunSkillSecretRequirements(std::string sourceRunId);

private:
    template <class Request, class Attempt>
    QCoro::Task<RunStreamSession> submit(PendingRunStart record, Request& request,
        std::vector<RunSkillSecretInput>& secrets, Attempt attempt);

    LLMGrpcService& service_;
};

} // namespace tolvane
