/*
 * Turns a run start or regeneration into a request, submits it through the run start recovery and
 * returns a session that watches the resulting run. Both starts build their own request, then
 * share submit, which waits for the run id and wipes the secrets before it opens the stream. The
 * other methods work on existing runs, pending starts and attachments. The coroutines deliver
 * their exceptions when the task is awaited, while resumeRunStream is a plain function and throws
 * directly.
 */
#include "features/chat/engine/llm_control_service.h"

#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/engine/llm_watch_service.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/attachment_upload_frames.h"
#include "features/llm/data/skills/skill_secrets.h"

#include <openssl/crypto.h>

namespace tolvane {

namespace {

// Automatic has no wire value of its own and goes out as UNSPECIFIED. With no default label, a
// compiler can warn about an enumerator that lacks a case.
llm::ReasoningEffort wireEffort(RunReasoningEffort effort)
{
    switch (effort) {
    case RunReasoningEffort::disabled:
        return llm::REASONING_EFFORT_DISABLED;
    case RunReasoningEffort::low:
        return llm::REASONING_EFFORT_LOW;
    case RunReasoningEffort::medium:
        return llm::REASONING_EFFORT_MEDIUM;
    case RunReasoningEffort::high:
        return llm::REASONING_EFFORT_HIGH;
    case RunReasoningEffort::automatic:
        break;
    }
    return llm::REASONING_EFFORT_UNSPECIFIED;
}

// Execute goes out as the wire's DEFAULT mode, through the same fallback as a value outside the
// enum.
llm::CollaborationMode wireMode(RunCollaborationMode mode)
{
    switch (mode) {
    case RunCollaborationMode::plan:
        return llm::COLLABORATION_MODE_PLAN;
    case RunCollaborationMode::review:
        return llm::COLLABORATION_MODE_REVIEW;
    case RunCollaborationMode::execute:
        break;
    }
    return llm::COLLABORATION_MODE_DEFAULT;
}

llm::ChatRequest chatRequestOf(const RunStart& start)
{
    llm::ChatRequest chat;
    chat.set_thread_id(start.threadId);
    chat.set_user_message(start.message);
    for (const auto& attachment : start.attachments)
        *chat.add_attachments() = attachment;
    // An empty override counts as none and leaves the field unset.
    if (start.providerIdOverride && !start.providerIdOverride->empty())
        chat.set_provider_id_override(*start.providerIdOverride);
    for (const auto& id : start.selectedToolIds)
        chat.add_selected_tool_ids(id);
    for (const auto& id : start.selectedSkillIds)
        chat.add_selected_skill_ids(id);
    chat.set_reasoning_effort(wireEffort(start.reasoningEffort));
    chat.set_collaboration_mode(wireMode(start.collaborationMode));
    // The mode message is created only when search is on; otherwise the request carries none.
    if (start.webSearchEnabled)
        chat.mutable_web_search_mode()->set_enabled(true);
    return chat;
}

// Serves both kinds of start request. set_value copies the secret, so from here on each value has
// two buffers to wipe: the request's and the caller's.
template <class Request>
void addSecrets(Request& request, const std::vector<RunSkillSecretInput>& secrets)
{
    for (const auto& secret : secrets) {
        auto* input = request.add_skill_secret_inputs();
        input->set_skill_id(secret.skillId);
        input->set_dependency_id(secret.dependencyId);
        input->set_consumer_sha256(secret.consumerSha256);
        input->set_value(secret.value);
    }
}

// Zeroes the request's copies and the caller's buffers on every way out of a start.
template <class Request>
struct SecretWipe {
    // Held by reference, so a wipe must be declared after its request in order to be destroyed
    // before it.
    Request& request;
    std::vector<RunSkillSecretInput>& secrets;
    ~SecretWipe()
    {
        wipeSkillSecretInputs(*request.mutable_skill_secret_inputs());
        // OPENSSL_cleanse is not optimised away, as a plain memset of a buffer that is not read
        // again may be. The string keeps its length: a 12-byte secret becomes 12 zero bytes.
        for (auto& secret : secrets)
            OPENSSL_cleanse(secret.value.data(), secret.value.size());
    }
};

} // namespace

template <class Request, class Attempt>
QCoro::Task<RunStreamSession> LLMControlService::submit(PendingRunStart record, Request& request,
    std::vector<RunSkillSecretInput>& secrets, Attempt attempt)
{
    std::string runId;
    {
        // The inner block ends the wipe's life once the reply is in, before the stream is opened.
        // runId is declared outside because it must survive that block.
        SecretWipe<Request> wipe{request, secrets};
        auto& runs = service_.runs();
        auto lookup = [&runs, record]() { return runs.findStartedRun(record); };
        auto submitting = service_.runStartRecovery().submit(record, lookup, attempt);
        const auto reply = co_await submitting;
        // Replies without a run were refused by the run service already.
        if (!reply.success() || !reply.has_run() || reply.run().run_id().empty())
            service_.throwFailureOf(reply);
        runId = reply.run().run_id();
    }
    // The flag is false here and true in resumeRunStream, which asks for the run's history first.
    co_return RunStreamSession{runId, service_.watch().watchRunEvents(runId, false)};
}

QCoro::Task<RunStreamSession> LLMControlService::startRunStream(RunStart start,
    std::vector<RunSkillSecretInput>& secrets)
{
    llm::StartRunRequest request;
    // Declared before the first check, so that a missing channel or an invalid binding also wipes
    // the caller's secrets.
    SecretWipe<llm::StartRunRequest> wipe{request, secrets};
    service_.initialize();
    if (!start.inputBinding.isValid())
        throw LlmRequestError("inputBinding");
    // Assigns into the object that the wipe refers to. The secrets are added afterwards because
    // the assignment replaces all earlier content.
    request = RunStartRequests::startRun(chatRequestOf(start), start.requestId,
        mapRunInputContext(start.inputBinding), start.goal);
    addSecrets(request, secrets);
    // The third field is the source run: empty for a new message, filled by a regeneration.
    PendingRunStart record{start.requestId, start.threadId, "", start.message};
    auto& runs = service_.runs();
    // The request is captured by reference; it lives in this coroutine's frame, which lasts until
    // the awaited submit is done. A repeated attempt would send this same request.
    auto attempt = [&runs, &request]() { return runs.startRun(request); };
    co_return co_await submit(std::move(record), request, secrets, attempt);
}

QCoro::Task<RunStreamSession> LLMControlService::regenerateRunStream(std::string requestId,
    std::vector<RunSkillSecretInput>& secrets, std::string sourceRunId, std::string threadId,
    std::string sourceMessage)
{
    llm::RegenerateRunRequest request;
    SecretWipe<llm::RegenerateRunRequest> wipe{request, secrets};
    service_.initialize();
    requireNotBlank(sourceRunId, "sourceRunId");
    requireNotBlank(requestId, "requestId");
    request = RunStartRequests::regenerateRun(sourceRunId, requestId);
    addSecrets(request, secrets);
    // sourceRunId is moved only now, after the check and the request have read it.
    PendingRunStart record{requestId, std::move(threadId), std::move(sourceRunId), std::move(sourceMessage)};
    auto& runs = service_.runs();
    auto attempt = [&runs, &request]() { return runs.regenerateRun(request); };
    co_return co_await submit(std::move(record), request, secrets, attempt);
}

RunStreamSession LLMControlService::resumeRunStream(const std::string& runId)
{
    service_.initialize();
    requireNotBlank(runId, "runId");
    return RunStreamSession{runId, service_.watch().watchRunEvents(runId, true)};
}

std::optional<PendingRunStart> LLMControlService::pendingRunStart(const std::string& threadId) const
{
    return service_.runStartRecovery().pending(threadId);
}

QCoro::Task<bool> LLMControlService::reconcilePendingRunStart(std::string threadId)
{
    auto& recovery = service_.runStartRecovery();
    // Comes before initialize, so a thread with nothing pending gets false even without a channel.
    if (!recovery.hasPending(threadId))
        co_return false;
    service_.initialize();
    auto& runs = service_.runs();
    co_return co_await recovery.resolve(std::move(threadId),
        [&runs](PendingRunStart start) { return runs.resolveRunStart(std::move(start)); });
}

QCoro::Task<void> LLMControlService::cancelRun(std::string runId)
{
    service_.initialize();
    co_await service_.runs().cancelRun(std::move(runId));
}

QCoro::Task<llm::Attachment> LLMControlService::uploadRunAttachment(llm::AttachmentKind kind,
    std::string mimeType, std::string name, QString path, std::string projectId, std::int64_t sizeBytes)
{
    service_.initialize();
    requireNotBlank(projectId, "projectId");
    // The size is the caller's figure and is not measured here: 0 is refused, 1 passes.
    if (path.isEmpty() || name.empty() || sizeBytes <= 0)
        throw LlmRequestError("Attachment path, name and positive size are required");
    co_return co_await service_.runs().uploadRunAttachment(
        {std::move(projectId), std::move(name), kind, std::move(mimeType), std::move(path), sizeBytes});
}

QCoro::Task<std::vector<SkillSecretInputRequirement>> LLMControlService::getRunSkillSecretRequirements(
    std::string sourceRunId)
{
    service_.initialize();
    requireNotBlank(sourceRunId, "sourceRunId");
    const auto reply = co_await service_.runs().getRunSkillSecretRequirements(std::move(sourceRunId));
    std::vector<SkillSecretInputRequirement> requirements;
    for (const auto& r : reply.requirements()) {
        // Filled by position, so the order must match the struct's fields; two swapped strings
        // would still compile.
        requirements.push_back({r.skill_id(), r.skill_title(), r.dependency_id(), r.key(), r.environment_name(),
            r.script_relative_path(), r.consumer_sha256(), r.optional()});
    }
    co_return requirements;
}

} // namespace tolvane
