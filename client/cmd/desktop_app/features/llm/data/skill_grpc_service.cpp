/*
 * Forwards skill, dependency and repository requests to the node agent over gRPC. The unary
 * methods are thin coroutines: they build the full method path, hand the request and timeout to
 * the inherited callChecked and return its reply unaltered. The sync watch instead returns a
 * stream handle at once and reports through the caller's handlers. The methods keep no state of
 * their own between calls.
 */
#include "features/llm/data/skill_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

// gRPC addresses a method as "/package.Service/Method", so "ListSkills" becomes
// "/brivanta.facade.llm.SkillService/ListSkills". The compiler cannot check the name: a misspelt
// one fails when the call is made.
std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.SkillService/") + name;
}

} // namespace

SkillGrpcService& SkillGrpcService::instance()
{
    // Built on the first call; C++ makes this initialisation thread-safe.
    static SkillGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<llm::AnalyzeMCPServerRemovalResponse> SkillGrpcService::analyzeMCPServerRemoval(
    llm::AnalyzeMCPServerRemovalRequest request, Timeout timeout) const
{
    // The request is a by-value parameter, so the coroutine frame owns it; a reference could
    // dangle once the coroutine suspends.
    co_return co_await callChecked<llm::AnalyzeMCPServerRemovalRequest, llm::AnalyzeMCPServerRemovalResponse>(
        method("AnalyzeMCPServerRemoval"), std::move(request), timeout);
}

QCoro::Task<llm::InspectSkillDependenciesResponse> SkillGrpcService::inspectSkillDependencies(
    llm::InspectSkillDependenciesRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::InspectSkillDependenciesRequest, llm::InspectSkillDependenciesResponse>(
        method("InspectSkillDependencies"), std::move(request), timeout);
}

QCoro::Task<llm::InstallSkillDependencyResponse> SkillGrpcService::installSkillDependency(
    llm::InstallSkillDependencyRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::InstallSkillDependencyRequest, llm::InstallSkillDependencyResponse>(
        method("InstallSkillDependency"), std::move(request), timeout);
}

QCoro::Task<llm::ListSkillsResponse> SkillGrpcService::listSkills(
    llm::ListSkillsRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListSkillsRequest, llm::ListSkillsResponse>(
        method("ListSkills"), std::move(request), timeout);
}

QCoro::Task<llm::PrepareSkillDependencyInstallResponse> SkillGrpcService::prepareSkillDependencyInstall(
    llm::PrepareSkillDependencyInstallRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::PrepareSkillDependencyInstallRequest, llm::PrepareSkillDependencyInstallResponse>(
        method("PrepareSkillDependencyInstall"), std::move(request), timeout);
}

QCoro::Task<llm::SyncSkillRepoResponse> SkillGrpcService::syncSkillRepo(
    llm::SyncSkillRepoRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::SyncSkillRepoRequest, llm::SyncSkillRepoResponse>(
        method("SyncSkillRepo"), std::move(request), timeout);
}

StreamCallPtr<llm::WatchSyncStatusRequest, llm::SyncStatusEvent> SkillGrpcService::watchSyncStatus(
    llm::WatchSyncStatusRequest request, StreamHandlers<llm::SyncStatusEvent> handlers) const
{
    // Default options are passed because this method takes no timeout, unlike the unary ones.
    return serverStream<llm::WatchSyncStatusRequest, llm::SyncStatusEvent>(method("WatchSyncStatus"), std::move(request), CallOptions{},
        std::move(handlers));
}

} // namespace tolvane
