/*
 * Declares the gateway that forwards connector calls to the gRPC service and keeps the request id
 * state shared by starting and cancelling actions.
 */
#pragma once

// The engine's connector gateway over the connector browser service; one per process.

#include "features/chat/operations/connector_gateway.h"

#include "features/llm/data/connectors/connector_browser_grpc_service.h"
#include "features/llm/data/connectors/connector_request_ids.h"

namespace tolvane {

class LlmConnectorGateway : public ConnectorGateway {
public:
    explicit LlmConnectorGateway(const ChannelProvider& channels);

    // Arguments are taken by value because a coroutine may outlive the caller's variables.
    QCoro::Task<llm::ListConnectorCapabilitiesResponse> listCapabilities(llm::AgentPermissionProfileRef profile) override;
    QCoro::Task<llm::ListConnectorActionsResponse> listActions(std::string runId) override;
    QCoro::Task<llm::ConnectorAction> startAction(llm::ConnectorAction action, std::string approvalId) override;
    QCoro::Task<llm::ConnectorAction> cancelAction(llm::ConnectorAction action) override;

private:
    // Held by reference, so the provider must outlive this object.
    const ChannelProvider& channels_;
    ConnectorBrowserGrpcService connectors_;
    ConnectorRequestIds requestIds_;
};

} // namespace tolvane
