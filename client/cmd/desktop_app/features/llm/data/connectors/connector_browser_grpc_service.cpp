#include "features/llm/data/connectors/connector_browser_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.ConnectorBrowserService/") + name;
}

} // namespace

ConnectorBrowserGrpcService& ConnectorBrowserGrpcService::instance()
{
    static ConnectorBrowserGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<llm::ListConnectorCapabilitiesResponse> ConnectorBrowserGrpcService::listConnectorCapabilities(
    llm::ListConnectorCapabilitiesRequest request, Timeout timeout) const
{
    auto call = callChecked<llm::ListConnectorCapabilitiesRequest, llm::ListConnectorCapabilitiesResponse>(
        method("ListConnectorCapabilities"), std::move(request), timeout.value_or(kListTimeout));
    co_return co_await call;
}

QCoro::Task<llm::ConnectorActionResponse> ConnectorBrowserGrpcService::startConnectorAction(
    llm::StartConnectorActionRequest request, Timeout timeout) const
{
    auto call = callRequiring<llm::StartConnectorActionRequest, llm::ConnectorActionResponse>(
        method("StartConnectorAction"), std::move(request), &llm::ConnectorActionResponse::has_action,
        timeout);
    co_return co_await call;
}

QCoro::Task<llm::ConnectorActionResponse> ConnectorBrowserGrpcService::cancelConnectorAction(
    llm::CancelConnectorActionRequest request, Timeout timeout) const
{
    auto call = callRequiring<llm::CancelConnectorActionRequest, llm::ConnectorActionResponse>(
        method("CancelConnectorAction"), std::move(request), &llm::ConnectorActionResponse::has_action,
        timeout);
    co_return co_await call;
}

QCoro::Task<llm::ListConnectorActionsResponse> ConnectorBrowserGrpcService::listConnectorActions(
    llm::ListConnectorActionsRequest request, Timeout timeout) const
{
    auto call = callChecked<llm::ListConnectorActionsRequest, llm::ListConnectorActionsResponse>(
        method("ListConnectorActions"), std::move(request), timeout.value_or(kListTimeout));
    co_return co_await call;
}

} // namespace tolvane
