/*
 * Runs connector listings and actions as coroutines: each method checks the channel, lets
 * ConnectorActionRules build the request and awaits the connector service. Starting and cancelling
 * also hand over the shared requestIds_, and they unwrap the action from the response.
 */
#include "features/chat/operations/llm_connector_gateway.h"

#include "features/chat/operations/operation_calls.h"

#include "features/llm/data/connectors/connector_action_rules.h"


namespace tolvane {


LlmConnectorGateway::LlmConnectorGateway(const ChannelProvider& channels)
    : channels_(channels), connectors_(channels)
{
}

QCoro::Task<llm::ListConnectorCapabilitiesResponse> LlmConnectorGateway::listCapabilities(
    llm::AgentPermissionProfileRef profile)
{
    // Runs inside the coroutine, so an exception thrown here reaches the caller when it awaits the
    // task, not at the call itself.
    requireChannel(channels_);
    co_return co_await connectors_.listConnectorCapabilities(ConnectorActionRules::listCapabilities(profile));
}

QCoro::Task<llm::ListConnectorActionsResponse> LlmConnectorGateway::listActions(std::string runId)
{
    requireChannel(channels_);
    co_return co_await connectors_.listConnectorActions(ConnectorActionRules::listActions(runId));
}

QCoro::Task<llm::ConnectorAction> LlmConnectorGateway::startAction(llm::ConnectorAction action, std::string approvalId)
{
    requireChannel(channels_);
    auto call = connectors_.startConnectorAction(ConnectorActionRules::start(action, approvalId, requestIds_));
    // The action is stored in this coroutine's result before the local task is destroyed.
    co_return (co_await call).action();
}

QCoro::Task<llm::ConnectorAction> LlmConnectorGateway::cancelAction(llm::ConnectorAction action)
{
    requireChannel(channels_);
    auto call = connectors_.cancelConnectorAction(ConnectorActionRules::cancel(action, requestIds_));
    co_return (co_await call).action();
}

} // namespace tolvane
