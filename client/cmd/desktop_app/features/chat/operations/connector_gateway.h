#pragma once

// The connector capabilities a permission profile allows and the connector actions of a run,
// for the connector settings and the run workspace. Repeating a start or cancel of one action
// repeats its request id, so the node agent treats the repeat as the same request.

#include "brivanta/facade/llm/connectors.pb.h"

#include <QCoro/QCoroTask>

#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ConnectorGateway {
public:
    virtual ~ConnectorGateway() = default;

    virtual QCoro::Task<llm::ListConnectorCapabilitiesResponse> listCapabilities(
        llm::AgentPermissionProfileRef profile) = 0;
    virtual QCoro::Task<llm::ListConnectorActionsResponse> listActions(std::string runId) = 0;
    // The action as it stands after the start or cancellation.
    virtual QCoro::Task<llm::ConnectorAction> startAction(llm::ConnectorAction action, std::string approvalId) = 0;
    virtual QCoro::Task<llm::ConnectorAction> cancelAction(llm::ConnectorAction action) = 0;
};

} // namespace tolvane
