/*
 * Sends requests about MCP servers, MCP tools, web search and the reranker to the node agent over
 * gRPC, one remote call per method. A method takes its request by value, joins the RPC name to the
 * service path with method(), and hands both to callChecked with the caller's timeout; the
 * response or the exception then passes straight to whoever awaits the task. The methods carry
 * nothing over between calls, so the order among them is up to the caller.
 */
#include "features/llm/data/feature_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

// Builds the full gRPC path, so method("ListMCPTools") gives
// "/brivanta.facade.llm.FeatureService/ListMCPTools". The unnamed namespace is needed because the
// goal service's source defines a function with the same name and signature in tolvane, and with
// external linkage the two would clash at link time.
std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.FeatureService/") + name;
}

} // namespace

FeatureGrpcService& FeatureGrpcService::instance()
{
    // A function-local static is initialised once, even when several threads arrive together, and
    // lives until program exit. That lifetime matters because a suspended call still uses this
    // object through its this pointer.
    static FeatureGrpcService service(NodeAgentConnector::instance());
    return service;
}

// The request is a by-value parameter so that it lives in the coroutine frame. A reference could
// dangle once the coroutine suspends and the caller's statement ends; keep new methods to the same
// form.
QCoro::Task<llm::ListMCPServersResponse> FeatureGrpcService::listMCPServers(
    llm::ListMCPServersRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListMCPServersRequest, llm::ListMCPServersResponse>(
        method("ListMCPServers"), std::move(request), timeout);
}

QCoro::Task<llm::AddMCPServerResponse> FeatureGrpcService::addMCPServer(
    llm::AddMCPServerRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::AddMCPServerRequest, llm::AddMCPServerResponse>(
        method("AddMCPServer"), std::move(request), timeout);
}

QCoro::Task<llm::UpdateMCPServerResponse> FeatureGrpcService::updateMCPServer(
    llm::UpdateMCPServerRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::UpdateMCPServerRequest, llm::UpdateMCPServerResponse>(
        method("UpdateMCPServer"), std::move(request), timeout);
}

QCoro::Task<llm::RemoveMCPServerResponse> FeatureGrpcService::removeMCPServer(
    llm::RemoveMCPServerRequest request, Timeout timeout) const
{
    // The request is given up with std::move, so code added after the call must not read it, for
    // example to log which server was meant; take such values beforehand.
    co_return co_await callChecked<llm::RemoveMCPServerRequest, llm::RemoveMCPServerResponse>(
        method("RemoveMCPServer"), std::move(request), timeout);
}

QCoro::Task<llm::RefreshMCPToolsResponse> FeatureGrpcService::refreshMCPTools(
    llm::RefreshMCPToolsRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::RefreshMCPToolsRequest, llm::RefreshMCPToolsResponse>(
        method("RefreshMCPTools"), std::move(request), timeout);
}

QCoro::Task<llm::ListMCPToolsResponse> FeatureGrpcService::listMCPTools(
    llm::ListMCPToolsRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListMCPToolsRequest, llm::ListMCPToolsResponse>(
        method("ListMCPTools"), std::move(request), timeout);
}

QCoro::Task<llm::SetMCPToolEnabledResponse> FeatureGrpcService::setMCPToolEnabled(
    llm::SetMCPToolEnabledRequest request, Timeout timeout) const
{
    // The RPC name is plain text and the two template arguments are chosen by hand, so the
    // compiler cannot tell when they belong to different RPCs. When copying a method, change the
    // name and both types together.
    co_return co_await callChecked<llm::SetMCPToolEnabledRequest, llm::SetMCPToolEnabledResponse>(
        method("SetMCPToolEnabled"), std::move(request), timeout);
}

QCoro::Task<llm::InstallMCPServerResponse> FeatureGrpcService::installMCPServer(
    llm::InstallMCPServerRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::InstallMCPServerRequest, llm::InstallMCPServerResponse>(
        method("InstallMCPServer"), std::move(request), timeout);
}

QCoro::Task<llm::ListMCPMarketEntriesResponse> FeatureGrpcService::listMCPMarketEntries(
    llm::ListMCPMarketEntriesRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListMCPMarketEntriesRequest, llm::ListMCPMarketEntriesResponse>(
        method("ListMCPMarketEntries"), std::move(request), timeout);
}

QCoro::Task<llm::PrepareMCPServerInstallResponse> FeatureGrpcService::prepareMCPServerInstall(
    llm::PrepareMCPServerInstallRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::PrepareMCPServerInstallRequest, llm::PrepareMCPServerInstallResponse>(
        method("PrepareMCPServerInstall"), std::move(request), timeout);
}

QCoro::Task<llm::PrepareMCPServerUpgradeResponse> FeatureGrpcService::prepareMCPServerUpgrade(
    llm::PrepareMCPServerUpgradeRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::PrepareMCPServerUpgradeRequest, llm::PrepareMCPServerUpgradeResponse>(
        method("PrepareMCPServerUpgrade"), std::move(request), timeout);
}

QCoro::Task<llm::UpgradeMCPServerResponse> FeatureGrpcService::upgradeMCPServer(
    llm::UpgradeMCPServerRequest request, Timeout timeout) const
{
    // Nothing is carried over here from prepareMCPServerUpgrade, so whatever links an upgrade to
    // its plan has to be in the request the caller passes.
    co_return co_await callChecked<llm::UpgradeMCPServerRequest, llm::UpgradeMCPServerResponse>(
        method("UpgradeMCPServer"), std::move(request), timeout);
}

QCoro::Task<llm::CancelMCPServerUpgradeResponse> FeatureGrpcService::cancelMCPServerUpgrade(
    llm::CancelMCPServerUpgradeRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::CancelMCPServerUpgradeRequest, llm::CancelMCPServerUpgradeResponse>(
        method("CancelMCPServerUpgrade"), std::move(request), timeout);
}

QCoro::Task<llm::ListMCPInstallAuditsResponse> FeatureGrpcService::listMCPInstallAudits(
    llm::ListMCPInstallAuditsRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListMCPInstallAuditsRequest, llm::ListMCPInstallAuditsResponse>(
        method("ListMCPInstallAudits"), std::move(request), timeout);
}

QCoro::Task<llm::GetWebSearchConfigResponse> FeatureGrpcService::getWebSearchConfig(
    llm::GetWebSearchConfigRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::GetWebSearchConfigRequest, llm::GetWebSearchConfigResponse>(
        method("GetWebSearchConfig"), std::move(request), timeout);
}

QCoro::Task<llm::SetWebSearchConfigResponse> FeatureGrpcService::setWebSearchConfig(
    llm::SetWebSearchConfigRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::SetWebSearchConfigRequest, llm::SetWebSearchConfigResponse>(
        method("SetWebSearchConfig"), std::move(request), timeout);
}

QCoro::Task<llm::GetRerankerConfigResponse> FeatureGrpcService::getRerankerConfig(
    llm::GetRerankerConfigRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::GetRerankerConfigRequest, llm::GetRerankerConfigResponse>(
        method("GetRerankerConfig"), std::move(request), timeout);
}

QCoro::Task<llm::SetRerankerConfigResponse> FeatureGrpcService::setRerankerConfig(
    llm::SetRerankerConfigRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::SetRerankerConfigRequest, llm::SetRerankerConfigResponse>(
        method("SetRerankerConfig"), std::move(request), timeout);
}

} // namespace tolvane
