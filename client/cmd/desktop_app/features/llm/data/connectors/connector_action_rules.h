#pragma once

// The connector browser's requests and the rules by which the app reads actions: which can be
// started or cancelled, how targets and audit events are labelled.

#include "features/llm/data/connectors/connector_request_ids.h"

#include "brivanta/facade/llm/connectors.pb.h"

#include <QString>

#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ConnectorActionRules {
public:
    static constexpr int kActionPageSize = 100;

    // `profile` is copied whole.
    static llm::ListConnectorCapabilitiesRequest listCapabilities(const llm::AgentPermissionProfileRef& profile);
    // Throws LlmRequestError for a blank run id: without a current run nothing is asked.
    static llm::ListConnectorActionsRequest listActions(const std::string& runId);
    // Every field filled; the request id is the action's start id in `ids`.
    static llm::StartConnectorActionRequest start(const llm::ConnectorAction& action,
        const std::string& approvalId, ConnectorRequestIds& ids);
    static llm::CancelConnectorActionRequest cancel(const llm::ConnectorAction& action,
        ConnectorRequestIds& ids);
    // The action that a resolved run approval with connector details stands for.
    static llm::ConnectorAction actionOfApproval(const std::string& actionId,
        const std::string& actionSha256, const std::string& approvalId);

    static bool canStart(const llm::ConnectorActionAuditRecord& record);
    static bool canCancel(const llm::ConnectorActionAuditRecord& record);
    // WAITING_APPROVAL with an approved approval: approved but not started.
    static bool isApprovedNotStarted(const llm::ConnectorActionAuditRecord& record);

    // The origin for browser targets, the resource id otherwise.
    static QString targetLabel(const llm::ConnectorActionTarget& target);
    // The accepted cancellation id, else the accepted start id, else the action's request id.
    static QString eventRequestId(const llm::ConnectorActionAuditEvent& event);
};

} // namespace tolvane
