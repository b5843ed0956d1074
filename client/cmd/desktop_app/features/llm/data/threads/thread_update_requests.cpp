/*
 * Builds update requests that each change a single thread property. Each public method first
 * checks its own value, then lets `baseRequest` check the thread id and fill in the common fields,
 * and finally sets its property. When both the value and the id are bad, the error about the value
 * is therefore the one thrown.
 */
#include "features/llm/data/threads/thread_update_requests.h"

#include "features/llm/data/permissions/agent_permission_rules.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_start_requests.h"

namespace tolvane {

namespace {

llm::UpdateThreadRequest baseRequest(const std::string& threadId, std::int64_t expectedVersion)
{
    // The trimmed id is also the one sent, so " t1 " goes out as "t1".
    const QString id = QString::fromStdString(threadId).trimmed();
    if (id.isEmpty())
        throw LlmRequestError("thread id is empty");
    llm::UpdateThreadRequest request;
    request.set_thread_id(id.toStdString());
    // Drawn anew on each call, so building the same change twice gives two separate requests. To
    // resend one change under one id, keep the built request.
    request.set_request_id(RunStartRequests::newRequestId());
    // Passed on unchecked; the caller supplies the version it last read.
    request.set_expected_version(expectedVersion);
    return request;
}

} // namespace

llm::UpdateThreadRequest ThreadUpdateRequests::rename(const std::string& threadId,
    std::int64_t expectedVersion, const QString& title)
{
    // The check and the request use the same trimmed title, so a title of blanks alone is refused
    // and "  Plan " is sent as "Plan".
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        throw LlmRequestError("thread title is empty");
    auto request = baseRequest(threadId, expectedVersion);
    request.set_title(trimmed.toStdString());
    return request;
}

llm::UpdateThreadRequest ThreadUpdateRequests::memoryMode(const std::string& threadId,
    std::int64_t expectedVersion, llm::ThreadMemoryMode mode)
{
    // The unspecified value names no mode to switch to, so it is refused before a request is
    // built.
    if (mode == llm::THREAD_MEMORY_MODE_UNSPECIFIED)
        throw LlmRequestError("thread memory mode is unspecified");
    auto request = baseRequest(threadId, expectedVersion);
    request.set_memory_mode(mode);
    return request;
}

llm::UpdateThreadRequest ThreadUpdateRequests::toolApprovalPolicy(const std::string& threadId,
    std::int64_t expectedVersion, llm::ThreadToolApprovalPolicy policy)
{
    if (policy == llm::THREAD_TOOL_APPROVAL_POLICY_UNSPECIFIED)
        throw LlmRequestError("thread tool approval policy is unspecified");
    auto request = baseRequest(threadId, expectedVersion);
    request.set_tool_approval_policy(policy);
    return request;
}

llm::UpdateThreadRequest ThreadUpdateRequests::permissionProfile(const std::string& threadId,
    std::int64_t expectedVersion, const llm::AgentPermissionProfileRef& profile)
{
    // What counts as naming a profile is decided by the permission rules, not here.
    if (!AgentPermissionRules::namesProfile(profile))
        throw LlmRequestError("permission profile reference names no profile");
    auto request = baseRequest(threadId, expectedVersion);
    *request.mutable_permission_profile() = profile;
    return request;
}

} // namespace tolvane
