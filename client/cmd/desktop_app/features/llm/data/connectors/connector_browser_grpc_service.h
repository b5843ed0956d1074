#pragma once

// The node agent's service for accounts, capabilities and actions of connected integrations.
// Each method makes one call with the caller's deadline (15 s for the two listings and 30 s for
// start and cancel when none is given); failed calls throw GrpcPublicFailure and failed replies
// CommonPublicFailure, also a start or cancellation reply without its action. Requests are built by
// ConnectorActionRules with the idempotence keys of ConnectorRequestIds.

#include "features/llm/data/common/agent_facade_service.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/llm/connectors.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// The calls that send the request and check the reply, nothing more: one row each
// (see TOLVANE_LLM_DECLARE_CALL).
#define TOLVANE_CONNECTOR_BROWSER_CALLS(CALL)                                                                                                              \
    CALL(listConnectorCapabilities, ListConnectorCapabilities, ListConnectorCapabilitiesRequest, ListConnectorCapabilitiesResponse, kListTimeout, Checked) \
    CALL(startConnectorAction, StartConnectorAction, StartConnectorActionRequest, ConnectorActionResponse, kDefaultTimeout, Requiring, has_action)         \
    CALL(cancelConnectorAction, CancelConnectorAction, CancelConnectorActionRequest, ConnectorActionResponse, kDefaultTimeout, Requiring, has_action)      \
    CALL(listConnectorActions, ListConnectorActions, ListConnectorActionsRequest, ListConnectorActionsResponse, kListTimeout, Checked)

class ConnectorBrowserGrpcService : public AgentFacadeService {
public:
    static ConnectorBrowserGrpcService& instance();
    using AgentFacadeService::AgentFacadeService;

    using Timeout = std::optional<std::chrono::milliseconds>;
    static constexpr std::chrono::seconds kListTimeout{15};

    TOLVANE_CONNECTOR_BROWSER_CALLS(TOLVANE_LLM_DECLARE_CALL)

protected:
    QString serviceName() const override { return QStringLiteral("ConnectorBrowserGrpcService"); }
};

} // namespace tolvane
