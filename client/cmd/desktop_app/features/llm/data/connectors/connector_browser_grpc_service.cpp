/*
 * Defines the connector calls by expanding the header's call table, and keeps one shared service,
 * built on first use over the node agent connector.
 */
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

#define TOLVANE_DEFINE_CONNECTOR_BROWSER_CALL(...) TOLVANE_LLM_DEFINE_CALL(ConnectorBrowserGrpcService, method, __VA_ARGS__)
// The startConnectorAction row, for example, becomes a callRequiring on
// method("StartConnectorAction") that checks has_action and uses kDefaultTimeout unless the caller
// gives a timeout.
TOLVANE_CONNECTOR_BROWSER_CALLS(TOLVANE_DEFINE_CONNECTOR_BROWSER_CALL)
#undef TOLVANE_DEFINE_CONNECTOR_BROWSER_CALL

} // namespace tolvane
