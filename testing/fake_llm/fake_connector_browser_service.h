/*
 * Stands in for ConnectorBrowserService in tests by passing every RPC to its own ScriptedCall,
 * which supplies both the filled response and the returned status. A test scripts the public
 * member whose name is the RPC's with a small first letter, lets the client call, then reads the
 * recorded requests from the same member. The overrides hold no logic or state of their own, so
 * queueing and recording behave as ScriptedCall defines them.
 */
#pragma once

// The node agent's connector capabilities and actions, scripted per test: each method answers from
// its queue in order and keeps the requests it received (ScriptedCall).

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/llm/connectors.grpc.pb.h"

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// gRPC keeps only a pointer to a registered service, so the object must outlive the server it is
// added to.
class FakeConnectorBrowserService final : public llm::ConnectorBrowserService::Service {
public:
    ScriptedCall<llm::ListConnectorCapabilitiesRequest, llm::ListConnectorCapabilitiesResponse> listConnectorCapabilities;
    // Starting and cancelling share a response type but not a queue: a reply pushed here is never
    // used for a cancel.
    ScriptedCall<llm::StartConnectorActionRequest, llm::ConnectorActionResponse> startConnectorAction;
    ScriptedCall<llm::CancelConnectorActionRequest, llm::ConnectorActionResponse> cancelConnectorAction;
    ScriptedCall<llm::ListConnectorActionsRequest, llm::ListConnectorActionsResponse> listConnectorActions;

    grpc::Status ListConnectorCapabilities(grpc::ServerContext* context, const llm::ListConnectorCapabilitiesRequest* request,
        llm::ListConnectorCapabilitiesResponse* response) override
    {
        return listConnectorCapabilities.serve(context, request, response);
    }
    grpc::Status StartConnectorAction(grpc::ServerContext* context, const llm::StartConnectorActionRequest* request,
        llm::ConnectorActionResponse* response) override
    {
        return startConnectorAction.serve(context, request, response);
    }
    grpc::Status CancelConnectorAction(grpc::ServerContext* context, const llm::CancelConnectorActionRequest* request,
        llm::ConnectorActionResponse* response) override
    {
        return cancelConnectorAction.serve(context, request, response);
    }
    grpc::Status ListConnectorActions(grpc::ServerContext* context, const llm::ListConnectorActionsRequest* request,
        llm::ListConnectorActionsResponse* response) override
    {
        return listConnectorActions.serve(context, request, response);
    }
};

} // namespace tolvane::test
