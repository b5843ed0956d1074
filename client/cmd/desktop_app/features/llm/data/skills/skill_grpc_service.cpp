/*
 * Calls the node agent's skill service and checks or normalises replies before callers see them.
 * The unary methods differ in how much they demand: a plain checked call, a call that requires a
 * certain field, or one whose success flag is not examined. Plans are tested further after the
 * reply arrives, and sync statuses go through the same reading in the unary call and in the
 * stream. Install requests carry secrets, which are wiped when the coroutine ends.
 */
#include "features/llm/data/skills/skill_grpc_service.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/mcp/mcp_secret_wipe.h"
#include "features/llm/data/mcp/mcp_server_removal.h"
#include "features/llm/data/mcp/mcp_server_requests.h"
#include "features/llm/data/skills/skill_dependency_install.h"
#include "features/llm/data/skills/skill_dependency_reading.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/grpc/ui_dispatch.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.SkillService/") + name;
}

} // namespace

SkillGrpcService& SkillGrpcService::instance()
{
    static SkillGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<llm::AnalyzeMCPServerRemovalResponse> SkillGrpcService::analyzeMCPServerRemoval(
    llm::AnalyzeMCPServerRemovalRequest request, Timeout timeout) const
{
    // The id is saved before the request is moved into the call, because the reply is compared
    // with it afterwards.
    const std::string serverId = McpServerRemoval::analyze(request.server_id()).server_id();
    auto call = callChecked<llm::AnalyzeMCPServerRemovalRequest, llm::AnalyzeMCPServerRemovalResponse>(
        method("AnalyzeMCPServerRemoval"), std::move(request), timeout);
    auto response = co_await call;
    const auto& plan = response.plan();
    // An absent plan reads as protobuf's empty default, so taking the reference above is harmless.
    // A plan for another server must not be shown as the impact of removing this one.
    if (!response.has_plan() || plan.server_id() != serverId
        || plan.impact_digest().size() != McpServerRequests::kDigestSize)
        throwReplyFailure(response);
    // Runs once the plan is known to belong to the requested server and to have a full digest.
    McpServerRemoval::checkImpacts(plan);
    co_return response;
}

QCoro::Task<llm::InspectSkillDependenciesResponse> SkillGrpcService::inspectSkillDependencies(
    llm::InspectSkillDependenciesRequest request, Timeout timeout) const
{
    if (request.skill_ids_size() == 0) {
        // Nothing to inspect: no call, an empty report.
        llm::InspectSkillDependenciesResponse empty;
        empty.set_success(true);
        co_return empty;
    }
    auto call = callChecked<llm::InspectSkillDependenciesRequest, llm::InspectSkillDependenciesResponse>(
        method("InspectSkillDependencies"), std::move(request), timeout);
    co_return co_await call;
}

QCoro::Task<llm::InstallSkillDependencyResponse> SkillGrpcService::installSkillDependency(
    llm::InstallSkillDependencyRequest request, Timeout timeout) const
{
    // Declared before the call so that it is destroyed after it; the wipe therefore also runs when
    // the call throws or the coroutine is destroyed while suspended.
    WipeOnExit wipe([&request] { wipeMcpInstallSecrets(*request.mutable_secrets()); });
    // The request is passed without std::move, so the secrets stay in the object that the wipe
    // refers to.
    auto call = callRequiring<llm::InstallSkillDependencyRequest, llm::InstallSkillDependencyResponse>(
        method("InstallSkillDependency"), request, &llm::InstallSkillDependencyResponse::has_inspection,
        timeout);
    co_return co_await call;
}

QCoro::Task<llm::ListSkillsResponse> SkillGrpcService::listSkills(
    llm::ListSkillsRequest request, Timeout timeout) const
{
    auto call = callChecked<llm::ListSkillsRequest, llm::ListSkillsResponse>(
        method("ListSkills"), std::move(request), timeout);
    auto response = co_await call;
    // Edits the reply in place, so callers receive the filtered lists.
    for (auto& skill : *response.mutable_skills())
        SkillDependencyReading::dropEmptyDependencies(skill);
    co_return response;
}

QCoro::Task<llm::PrepareSkillDependencyInstallResponse> SkillGrpcService::prepareSkillDependencyInstall(
    llm::PrepareSkillDependencyInstallRequest request, Timeout timeout) const
{
    // The member pointer names the field that the reply must carry, here the plan.
    auto call = callRequiring<llm::PrepareSkillDependencyInstallRequest, llm::PrepareSkillDependencyInstallResponse>(
        method("PrepareSkillDependencyInstall"), std::move(request), &llm::PrepareSkillDependencyInstallResponse::has_plan,
        timeout);
    auto response = co_await call;
    // This order decides the exception: a plan without an MCP part counts as a failed reply, while
    // one with a wrong kind or digest length reaches the LlmReplyError below.
    if (!response.plan().has_mcp_server_plan())
        throwReplyFailure(response);
    if (!SkillDependencyInstall::isAcceptablePlan(response.plan()))
        throw LlmReplyError("Invalid Skill dependency install plan");
    co_return response;
}

QCoro::Task<llm::SyncSkillRepoResponse> SkillGrpcService::syncSkillRepo(
    llm::SyncSkillRepoRequest request, Timeout timeout) const
{
    // Read by its status alone: a failed synchronisation is FAILED with its message.
    auto call = callUnchecked<llm::SyncSkillRepoRequest, llm::SyncSkillRepoResponse>(
        method("SyncSkillRepo"), std::move(request), timeout);
    auto response = co_await call;
    // Writes the reading back, so callers can use the status without testing for unknown values.
    response.set_status(SkillDependencyReading::syncStatus(response.status()));
    co_return response;
}

StreamCallPtr<llm::WatchSyncStatusRequest, llm::SyncStatusEvent> SkillGrpcService::watchSyncStatus(
    llm::WatchSyncStatusRequest request, StreamHandlers<llm::SyncStatusEvent> handlers) const
{
    // An empty handler is left empty; wrapping it would make it look set and then call an empty
    // function on the first event.
    if (handlers.onMessage) {
        // The old handler is moved into the lambda before the lambda replaces it. Events arrive as
        // const, so the status is changed in a copy.
        handlers.onMessage = [onMessage = std::move(handlers.onMessage)](const llm::SyncStatusEvent& event) {
            llm::SyncStatusEvent read = event;
            read.set_status(SkillDependencyReading::syncStatus(event.status()));
            onMessage(read);
        };
    }
    try {
        // Called just for its exception, which tells that there is no channel, before any stream
        // is opened.
        channel();
    } catch (const ChannelNotInitializedError&) {
        // Without a node agent the watch is an empty stream: it ends at once, without events.
        if (handlers.onFinished)
            postToUi([onFinished = std::move(handlers.onFinished)] { onFinished(CallStatus{}); });
        // Callers must allow for a null handle.
        return nullptr;
    }
    return serverStream<llm::WatchSyncStatusRequest, llm::SyncStatusEvent>(method("WatchSyncStatus"),
        std::move(request), createCallOptions(kWatchSyncStatusTimeout), std::move(handlers));
}

} // namespace tolvane
